#pragma once
#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/terminal/terminal_port.h"

namespace test {

// A terminal in memory with a clock of its own: input arrives at given times, and
// waiting for it moves the clock on; output and the session are recorded.
class FakeTerminalPort : public pc::TerminalPort {
 public:
  // Bytes that arrive at atMs.
  void arrive(int64_t atMs, std::string bytes) { input_.emplace_back(atMs, std::move(bytes)); }
  // After the arrivals so far, the input ends (hang-up, end of file).
  void endInput() { inputEnds_ = true; }
  void setSize(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0) {
    size_ = {columns, rows, pixelWidth, pixelHeight};
  }
  void requestRedraw() { redrawRequested_ = true; }
  // A resize (SIGWINCH) at atMs, to the given size: a wait for input ends there.
  void resizeAt(int64_t atMs, int columns, int rows, int pixelWidth = 0, int pixelHeight = 0) {
    resize_ = {atMs, {columns, rows, pixelWidth, pixelHeight}};
  }
  void setNow(int64_t ms) { now_ = ms; }
  // The next write fails after taking half of its bytes, as on a terminal that stalled.
  void failNextWrite() { failNextWrite_ = true; }

  const std::string& output() const { return output_; }
  const pc::SessionBytes& prepared() const { return prepared_; }
  bool inSession() const { return inSession_; }

  int64_t nowMs() const override { return now_; }
  pc::TerminalSize size() const override { return size_; }

  int read(char* buffer, int capacity, int timeoutMs) override {
    if (input_.empty() && inputEnds_) return -1;
    const int64_t next = input_.empty() ? std::numeric_limits<int64_t>::max() : input_.front().first;
    if (resize_ && resize_->first <= std::min(next, timeoutMs < 0 ? next : now_ + timeoutMs)) {
      now_ = std::max(now_, resize_->first);
      size_ = resize_->second;
      redrawRequested_ = true;
      resize_.reset();
      return 0;
    }
    if (next > now_) {
      const int64_t limit = timeoutMs < 0 ? next : now_ + timeoutMs;
      if (next > limit) {
        if (timeoutMs < 0) return -1;  // nothing would ever come
        now_ = limit;
        return 0;
      }
      now_ = next;
    }
    std::string& bytes = input_.front().second;
    const size_t n = std::min(bytes.size(), static_cast<size_t>(capacity));
    bytes.copy(buffer, n);
    bytes.erase(0, n);
    if (bytes.empty()) input_.pop_front();
    return static_cast<int>(n);
  }

  bool write(std::string_view bytes) override {
    if (failNextWrite_) {
      failNextWrite_ = false;
      output_ += bytes.substr(0, bytes.size() / 2);
      return false;
    }
    output_ += bytes;
    return true;
  }

  void beginSession(const pc::SessionBytes& bytes) override {
    inSession_ = true;
    prepared_ = bytes;
    output_ += bytes.enter;
  }
  void prepare(const pc::SessionBytes& bytes) override { prepared_ = bytes; }
  void endSession() override {
    if (!inSession_) return;
    inSession_ = false;
    output_ += prepared_.leave + prepared_.picture;
  }
  bool takeRedrawRequest() override { return std::exchange(redrawRequested_, false); }
  bool redrawPending() const override { return redrawRequested_; }

 private:
  int64_t now_ = 0;
  pc::TerminalSize size_{80, 25};
  std::deque<std::pair<int64_t, std::string>> input_;
  bool inputEnds_ = false;
  bool redrawRequested_ = false;
  std::optional<std::pair<int64_t, pc::TerminalSize>> resize_;
  bool failNextWrite_ = false;
  bool inSession_ = false;
  std::string output_;
  pc::SessionBytes prepared_;
};

}  // namespace test

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

enum class PictureProtocol : uint8_t { None, Sixel, Kitty };

// What a terminal told about showing pictures.
struct PictureSupport {
  PictureProtocol protocol = PictureProtocol::None;
  bool pixelPointer = false;  // SGR pixel mouse reports (DECSET 1016) are known
  int pixelWidth = 0;         // the text area in pixels, from XTWINOPS; 0: unknown
  int pixelHeight = 0;
  bool answered = false;      // the device attributes came back: every reply is in
};

// Reads a terminal's replies to queries(): a kitty graphics query, a mode request for
// pixel mouse reports, the text area's pixel size, then the primary device attributes,
// which every terminal answers and so ends the replies. A pure parser fed bytes and
// times; it gives up kTimeoutMs after it started. Bytes that are no reply are dropped.
class PictureProtocolDetector {
 public:
  static constexpr int kTimeoutMs = 200;
  static std::string_view queries();

  explicit PictureProtocolDetector(int64_t startMs) : deadline_(startMs + kTimeoutMs) {}

  bool done() const { return support_.answered || timedOut_; }
  int64_t deadline() const { return deadline_; }
  const PictureSupport& support() const { return support_; }

  void feed(std::string_view bytes, int64_t nowMs);
  void expire(int64_t nowMs) { timedOut_ = timedOut_ || nowMs >= deadline_; }

 private:
  enum class State : uint8_t { Ground, Escape, Csi, Apc, ApcEscape };
  static constexpr int kMaxParameters = 4;
  static constexpr int kMaxReplyLength = 256;

  void step(uint8_t byte);
  void controlSequence(uint8_t byte);
  void endParameter();
  void finishControlSequence(uint8_t final);
  void applicationString(uint8_t byte);

  int64_t deadline_;
  bool timedOut_ = false;
  PictureSupport support_;
  State state_ = State::Ground;
  int parameters_[kMaxParameters] = {};
  int parameterCount_ = 0;  // all of them, also those past kMaxParameters
  int value_ = 0;           // the parameter under way
  bool listsSixel_ = false; // a parameter after the first was 4
  uint8_t privateMarker_ = 0;
  uint8_t intermediate_ = 0;
  int length_ = 0;
  std::string apc_;  // the start of an application string, enough to tell the answer
};

}  // namespace pc

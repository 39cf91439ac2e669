#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/input_script.h"
#include "platform/input_replay.h"

namespace pc {

// Video in memory, input from a script (VPC_INPUT) or from tests. Its clock is
// virtual: delays and idle waits return at once. A program that only sleeps and polls
// once its script has run out ends too, after 10 s of virtual sleep with no input.
// Once a script has run out its input has ended, as if the terminal had gone away.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(bool pointingDevice, bool endWhenScriptDone);

  void start() override {}
  bool hasPointingDevice() const override { return pointingDevice_; }
  bool echoesConsoleText() const override { return true; }
  bool waitsWithoutTimer() const override { return true; }
  // A virtual clock that each read moves on by longer than the machine holds a step of
  // pointer input: the script alone paces it, one step a read.
  int64_t nowMs() const override { return reads_ * kReadMs; }
  // One step of the script a read.
  InputStatus readInput(int timeoutMs, std::vector<InputEvent>& events) override;
  InputStatus delay(unsigned ms, std::vector<InputEvent>& events) override;
  void presentText(const TextScreen& screen) override;
  bool showsGraphics() const override { return true; }
  void presentGraphics(const GraphicsScreen& screen) override;
  void bell() override { ++bells_; }
  void finish(const TextScreen&) override {}

  bool queueScript(std::string_view script, std::string* error);
  bool scriptDone() const { return steps_.empty(); }
  int bells() const { return bells_; }
  int presents() const { return presents_; }
  std::string lastDump() const;
  // The graphics screen as last presented, cursor included: colour numbers, row by row.
  const std::vector<uint8_t>& lastPicture() const { return picture_; }
  int graphicsPresents() const { return graphicsPresents_; }

 private:
  static void append(const InputStep& step, std::vector<InputEvent>& events);

  bool pointingDevice_;
  bool endWhenScriptDone_;
  std::deque<InputStep> steps_;
  static constexpr int64_t kReadMs = 2 * InputReplay::kStepMs;
  int64_t reads_ = 0;
  int bells_ = 0;
  int presents_ = 0;
  int fruitlessWaits_ = 0;
  unsigned sleptSinceInputMs_ = 0;
  std::array<uint8_t, 4000> lastCells_{};
  bool monochrome_ = false;
  std::vector<uint8_t> picture_;
  int graphicsPresents_ = 0;
};

}  // namespace pc

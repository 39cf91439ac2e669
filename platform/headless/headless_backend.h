#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/input_script.h"

namespace pc {

// How a headless machine is set up: whether it has a mouse, and whether the program
// ends once its script has run out (a scripted run) or keeps waiting (a test feeding it).
struct HeadlessSetup {
  bool pointingDevice = true;
  bool endWhenScriptDone = false;
};

// Video in memory, input from a script (VPC_INPUT) or from tests. Its clock is
// virtual: delays and waits return at once, moving it on by their time; each read of
// the input takes one step of the script. A program that only sleeps and polls once its
// script has run out ends too, after 10 s of virtual sleep with no input. Once a script
// has run out its input has ended, as if the terminal had gone away.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(const HeadlessSetup& setup);

  void start() override {}
  bool hasPointingDevice() const override { return pointingDevice_; }
  bool echoesConsoleText() const override { return true; }
  // Each read moves the clock on by 10 ms; a wait that finds nothing, by its time-out.
  int64_t nowMs() const override { return clockMs_; }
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
  InputStatus scriptRunOut(int timeoutMs);
  // A read that waited and found nothing took its time-out.
  void waitOut(int timeoutMs);
  // Whether the wait or settle step in front is over at this read (moving the clock
  // on by what the read waits for it).
  bool waitIsOver(int timeoutMs);
  bool settled(int timeoutMs);

  bool pointingDevice_;
  bool endWhenScriptDone_;
  std::deque<InputStep> steps_;
  static constexpr int64_t kReadMs = 10;
  // A program whose screen keeps changing (a counter counting) settles after this long.
  static constexpr int64_t kLongestSettleMs = 10000;
  int64_t clockMs_ = 0;
  int64_t stepSinceMs_ = -1;  // when the wait or settle step in front began; -1 before
  int presentsAtLastWait_ = -1;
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

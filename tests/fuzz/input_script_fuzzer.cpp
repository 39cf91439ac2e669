// Input script text of any kind through the parser, then, when it parses, through the
// headless back end read by reads of every kind. A bad script is refused whole with the
// number of its bad line; a good one gives only steps the back end can take, and the
// back end takes at most one of them a read, on a clock that never runs backwards.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/input_script.h"

namespace {

using pc::InputStep;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "input script: %s\n", what);
  std::abort();
}

void checkRefusal(const std::string& text, const std::deque<InputStep>& steps, const std::string& error) {
  if (steps.size() != 1) fail("a refused script queued steps");
  if (error.rfind("line ", 0) != 0) fail("an error that names no line");
  const long line = std::strtol(error.c_str() + 5, nullptr, 10);
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (line < 1 || line > lines) fail("an error that names a line the script does not have");
}

void checkStep(const InputStep& step) {
  switch (step.kind) {
    case InputStep::Key:
      if (step.key == 0) fail("a key step without a key");
      break;
    case InputStep::Move:
      if (step.x < -32768 || step.x > 32767 || step.y < -32768 || step.y > 32767) fail("a move out of range");
      break;
    case InputStep::Press:
    case InputStep::Release:
      if (step.button < 0 || step.button > 2) fail("a button that is none");
      break;
    case InputStep::Idle:
    case InputStep::Wait:
      if (step.count < 1 || step.count > pc::kMaxStepCount) fail("a count out of range");
      break;
    case InputStep::Settle: break;
  }
}

// Reads as a program does, each with a time-out the input chooses, until the script
// has run out or the reads are spent.
void readThrough(const std::string& text, FuzzedDataProvider& reads) {
  pc::HeadlessBackend backend(pc::HeadlessSetup{.endWhenScriptDone = true});
  std::string error;
  if (!backend.queueScript(text, &error)) fail("the back end refuses what the parser takes");
  int64_t clock = backend.nowMs();
  for (int n = 0; n < 20000; ++n) {
    static constexpr int kTimeouts[] = {0, 0, 0, 1, 100, 1000, pc::Backend::kNoTimeout};
    std::vector<pc::InputEvent> events;
    const int timeout = kTimeouts[reads.ConsumeIntegralInRange<size_t>(0, std::size(kTimeouts) - 1)];
    const pc::InputStatus status = backend.readInput(timeout, events);
    if (events.size() > 1) fail("more than one step at a read");
    if (backend.nowMs() < clock) fail("the clock ran backwards");
    clock = backend.nowMs();
    if (status == pc::InputStatus::Ended) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string text = input.ConsumeRandomLengthString(size);
  std::deque<InputStep> steps(1);  // what was queued before: a refused script leaves it
  std::string error;
  if (!pc::parseInputScript(text, steps, error)) {
    checkRefusal(text, steps, error);
    return 0;
  }
  for (const InputStep& step : steps) checkStep(step);
  readThrough(text, input);
  return 0;
}

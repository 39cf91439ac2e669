// picturebench: runs a graphics program in a pseudo-terminal that answers as a sixel (or,
// with --kitty, a kitty) terminal of 120 x 40 cells of 6 x 13 pixels, the picture at
// scale 1, and prints what it costs: start-up to a settled first frame and its bytes,
// CPU and wake-ups while idle, peak memory, and for each step of an interaction script
// the bytes sent and the time to the frame's last byte.
//
//   picturebench [--kitty] [--name NAME] [--script FILE] [--runs N] [--idle SECONDS] [--quiet MS]
//                [--tsv] -- PROGRAM
// Scripts are interaction scripts (bench/interaction_script.h) whose pointer positions
// are pixels of the 640 x 480 picture; wait is not available.
// --tsv prints rows for bench/run-all:
//   program NAME STARTUP_MS IDLE_CPU_PERCENT WAKEUPS_PER_S PEAK_KB
//   step NAME STEP BYTES SETTLE_MS    (medians; the first frame is the step "first frame")
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/interaction_script.h"
#include "bench/process_stats.h"
#include "tests/support/picture_pty.h"

namespace {

using bench::Clock;
using bench::median;
using bench::milliseconds;

constexpr const char* kTool = "picturebench";
const std::string kSixelReply = "\x1b[?1016;2$y\x1b[?63;1;2;4;6;9;15;22c";
const std::string kKittyReply = "\x1b_Gi=31;OK\x1b\\\x1b[?1016;2$y\x1b[?62;22c";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "picturebench: %s\n", what.c_str());
  std::exit(1);
}

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
int modifierParameter(VTermModifier mod) {
  return 1 + ((mod & VTERM_MOD_SHIFT) ? 1 : 0) + ((mod & VTERM_MOD_ALT) ? 2 : 0) + ((mod & VTERM_MOD_CTRL) ? 4 : 0);
}

std::string keyBytes(VTermKey key, VTermModifier mod) {
  const char* cursor = nullptr;
  switch (key) {
    case VTERM_KEY_UP: cursor = "A"; break;
    case VTERM_KEY_DOWN: cursor = "B"; break;
    case VTERM_KEY_RIGHT: cursor = "C"; break;
    case VTERM_KEY_LEFT: cursor = "D"; break;
    case VTERM_KEY_HOME: cursor = "H"; break;
    case VTERM_KEY_END: cursor = "F"; break;
    case VTERM_KEY_ENTER: return "\r";
    case VTERM_KEY_ESCAPE: return "\x1b";
    case VTERM_KEY_TAB: return (mod & VTERM_MOD_SHIFT) ? "\x1b[Z" : "\t";
    case VTERM_KEY_BACKSPACE: return "\x7f";
    default: fail("a picture script takes arrows, Home, End, Enter, Esc, Tab, Backspace and characters");
  }
  if (mod == VTERM_MOD_NONE) return std::string("\x1b[") + cursor;
  return "\x1b[1;" + std::to_string(modifierParameter(mod)) + cursor;
}

// Script actions as a terminal with SGR pixel mouse reports sends them.
class PictureInput {
 public:
  explicit PictureInput(PicturePty& terminal) : terminal_(&terminal) {}

  void apply(const std::vector<bench::Action>& actions) {
    for (const bench::Action& a : actions) {
      switch (a.kind) {
        case bench::Action::Key: terminal_->send(keyBytes(a.key, a.mod)); break;
        case bench::Action::Char:
          terminal_->send(((a.mod & VTERM_MOD_ALT) ? "\x1b" : "") + std::string(1, static_cast<char>(a.ch)));
          break;
        case bench::Action::Text: terminal_->send(a.text); break;
        case bench::Action::Raw: terminal_->send(a.text); break;
        case bench::Action::Move:
          x_ = a.relativeColumn ? x_ + a.column : a.column;
          y_ = a.relativeRow ? y_ + a.row : a.row;
          report(held_ ? 32 : 35, 'M');
          break;
        case bench::Action::Press: held_ = true, report(0, 'M'); break;
        case bench::Action::Release: held_ = false, report(0, 'm'); break;
        case bench::Action::Click:
          report(0, 'M');
          report(0, 'm');
          break;
        case bench::Action::Wait: fail("a picture script cannot wait for text");
      }
    }
  }

 private:
  void report(int button, char final) {
    terminal_->send("\x1b[<" + std::to_string(button) + ';' + std::to_string(x_ + 1) + ';' + std::to_string(y_ + 1) +
                    final);
  }

  PicturePty* terminal_;
  int x_ = 0;
  int y_ = 0;
  bool held_ = false;
};

struct StepResult {
  std::string name;
  std::vector<double> bytes;
  std::vector<double> settleMs;
};

struct Figures {
  std::vector<double> startupMs;
  std::vector<double> firstFrameBytes;
  double idleCpuPercent = -1;
  double wakeupsPerSecond = -1;
  double idleBytes = 0;
  uint64_t peakKb = 0;
  std::vector<StepResult> steps;
};

Figures measure(const bench::BenchSettings& s, const std::string& reply, bench::InteractionScript& script) {
  Figures f;
  std::unique_ptr<PicturePty> terminal;
  for (int run = 0; run < s.runs; ++run) {
    const Clock::time_point start = Clock::now();
    terminal.reset();
    terminal = std::make_unique<PicturePty>(s.command[0], PicturePty::Options{.reply = reply, .env = {}});
    if (!terminal->waitFor([&] { return terminal->screen().images() > 0; }, 10000)) fail("no first frame");
    terminal->settle(s.quietMs);
    f.startupMs.push_back(milliseconds(terminal->lastOutputTime() - start));
    f.firstFrameBytes.push_back(static_cast<double>(terminal->output().size()));
  }
  PictureInput input(*terminal);
  input.apply(script.preparation());
  terminal->settle(s.quietMs);
  if (s.idleSeconds > 0) {
    const bench::ProcessStats before = bench::ProcessStats::read(terminal->pid());
    const size_t bytesBefore = terminal->output().size();
    const Clock::time_point from = Clock::now();
    terminal->waitFor([] { return false; }, s.idleSeconds * 1000);
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    const bench::ProcessStats after = bench::ProcessStats::read(terminal->pid());
    if (!before.valid || !after.valid) fail("the program ended while idle");
    f.idleCpuPercent = static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / seconds * 100;
    f.wakeupsPerSecond = static_cast<double>(after.contextSwitches - before.contextSwitches) / seconds;
    f.idleBytes = static_cast<double>(terminal->output().size() - bytesBefore);
  }
  for (const bench::Step& step : script.steps()) {
    StepResult result{step.name, {}, {}};
    for (int n = 0; n < step.times; ++n) {
      const size_t bytesBefore = terminal->output().size();
      const Clock::time_point sent = Clock::now();
      input.apply(step.actions);
      terminal->settle(s.quietMs);
      result.bytes.push_back(static_cast<double>(terminal->output().size() - bytesBefore));
      result.settleMs.push_back(terminal->lastOutputTime() > sent ? milliseconds(terminal->lastOutputTime() - sent)
                                                                  : 0.0);
    }
    f.steps.push_back(std::move(result));
  }
  f.peakKb = bench::ProcessStats::read(terminal->pid()).peakResidentKb;
  if (f.peakKb == 0) fail("the program ended during the script");
  return f;
}

void print(const bench::BenchSettings& s, bool kitty, const Figures& f) {
  std::printf("%s  (%s terminal, 120 x 40 cells of 6 x 13 pixels)\n", s.name.c_str(), kitty ? "kitty" : "sixel");
  std::printf("  %-36s %8.2f ms   (%zu runs)\n", "start-up to a settled first frame", median(f.startupMs),
              f.startupMs.size());
  std::printf("  %-36s %8.0f\n", "bytes of the first frame", median(f.firstFrameBytes));
  if (f.idleCpuPercent >= 0) {
    std::printf("  %-36s %8.3f %%    of one core over %d s\n", "idle CPU", f.idleCpuPercent, s.idleSeconds);
    std::printf("  %-36s %8.1f /s\n", "idle wake-ups", f.wakeupsPerSecond);
    std::printf("  %-36s %8.0f\n", "bytes sent while idle", f.idleBytes);
  }
  std::printf("  %-36s %8.2f MB\n", "peak memory (VmHWM)", static_cast<double>(f.peakKb) / 1024);
  std::printf("  %-36s %6s %10s %10s %12s\n", "interaction", "times", "bytes", "max bytes", "to last byte ms");
  for (const StepResult& r : f.steps)
    std::printf("  %-36s %6zu %10.0f %10.0f %12.2f\n", r.name.c_str(), r.bytes.size(), median(r.bytes),
                *std::max_element(r.bytes.begin(), r.bytes.end()), median(r.settleMs));
}

void printTsv(const bench::BenchSettings& s, const Figures& f) {
  std::printf("program\t%s\t%.2f\t%.3f\t%.1f\t%llu\n", s.name.c_str(), median(f.startupMs), f.idleCpuPercent,
              f.wakeupsPerSecond, static_cast<unsigned long long>(f.peakKb));
  std::printf("step\t%s\tfirst frame\t%.0f\t%.2f\n", s.name.c_str(), median(f.firstFrameBytes), median(f.startupMs));
  for (const StepResult& r : f.steps)
    std::printf("step\t%s\t%s\t%.0f\t%.2f\n", s.name.c_str(), r.name.c_str(), median(r.bytes), median(r.settleMs));
}

}  // namespace

int main(int argc, char** argv) {
  const bool kitty = argc > 1 && std::strcmp(argv[1], "--kitty") == 0;
  if (kitty) {
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  const bench::BenchSettings settings = bench::parseBenchSettings(kTool, argc, argv);
  bench::InteractionScript script = bench::loadScript(kTool, settings.scriptPath);
  const Figures figures = measure(settings, kitty ? kKittyReply : kSixelReply, script);
  if (settings.tsv) {
    printTsv(settings, figures);
  } else {
    print(settings, kitty, figures);
  }
  return 0;
}

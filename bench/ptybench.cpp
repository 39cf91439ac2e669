// ptybench: runs a text program in a pseudo-terminal and prints what it costs:
// start-up to a settled first screen, CPU and wake-ups while idle, peak memory, and
// bytes and settling time of its typical interactions (bench/interaction_script.h).
//
//   ptybench [--name NAME] [--script FILE] [--term TERM] [--size 80x25] [--env NAME=VALUE]...
//            [--runs N] [--idle SECONDS] [--quiet MS] [--tsv] [--screen] -- PROGRAM [ARGS...]
// --screen prints the last screen to standard error (for writing scripts).
// --tsv prints the figures as tab-separated rows for bench/run-all:
//   program NAME STARTUP_MS IDLE_CPU_PERCENT WAKEUPS_PER_S PEAK_KB
//   step NAME STEP BYTES SETTLE_MS MINIMAL    (medians)
// MINIMAL is what the step's change of the screen costs at the least: for each run of
// changed cells a cursor address, a colour sequence where a colour changes, the glyphs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/interaction_script.h"
#include "bench/process_stats.h"
#include "tests/support/terminal/vterm_terminal.h"

namespace {

using Clock = test::VtermTerminal::Clock;
using bench::median;
using bench::milliseconds;

// Runs a program in a test terminal and works out its costs from counters and screen snapshots
// taken before and after each phase. parseArguments fills Settings, measure turns them into
// Figures, and one of two printers writes those out. Each start-up run gets its own terminal; the
// last one is kept for preparation, idle period and steps, so their order decides the state in
// which each is measured. Bad arguments or an unreadable script exit with status 2 before any
// program starts, a failed measurement with status 1 and the terminal's description.
struct Settings {
  std::string name;
  std::string scriptPath;
  test::VtermTerminal::Options terminal;
  int runs = 5;
  int idleSeconds = 10;
  int quietMs = 100;
  bool tsv = false;
  bool showScreen = false;
  std::string program;
  std::vector<std::string> args;
};

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr,
               "ptybench: %s\nusage: ptybench [--name NAME] [--script FILE] [--term TERM] [--size COLSxROWS]\n"
               "                [--env NAME=VALUE]... [--runs N] [--idle SECONDS] [--quiet MS] [--tsv] [--screen]\n"
               "                -- PROGRAM [ARGS...]\n",
               why.c_str());
  std::exit(2);
}

// Accepts whole decimal numbers from 0 to 1000000. The upper limit also keeps idleSeconds * 1000
// within an int, at 1,000,000,000 at the most.
int number(const char* text, const char* option) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // An empty text needs its own test, since strtol then leaves end at the terminating zero as if
  // all had been read. "10s" fails because end stops at the s, and a value too large for long is
  // clamped and fails the range.
  if (*text == '\0' || *end != '\0' || value < 0 || value > 1000000) usage(std::string(option) + " takes a number");
  return static_cast<int>(value);
}

Settings parseArguments(int argc, char** argv) {
  Settings s;
  int i = 1;
  // Stops at "--", so options of the measured program are not taken for options of the benchmark.
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    const std::string option = argv[i];
    // The two flags take no value and must be handled before the next argument is consumed as one.
    if (option == "--tsv" || option == "--screen") {
      (option == "--tsv" ? s.tsv : s.showScreen) = true;
      continue;
    }
    if (i + 1 >= argc) usage(option + " needs a value");
    const char* value = argv[++i];
    if (option == "--name") s.name = value;
    else if (option == "--script") s.scriptPath = value;
    else if (option == "--term") s.terminal.term = value;
    else if (option == "--runs") s.runs = std::max(1, number(value, "--runs"));
    else if (option == "--idle") s.idleSeconds = number(value, "--idle");
    else if (option == "--quiet") s.quietMs = std::max(1, number(value, "--quiet"));
    else if (option == "--size") {
      if (std::sscanf(value, "%dx%d", &s.terminal.columns, &s.terminal.rows) != 2 || s.terminal.columns < 1 ||
          s.terminal.rows < 1)
        usage("--size takes COLSxROWS");
    } else if (option == "--env") {
      const std::string pair = value;
      // The first equals sign splits the pair, so "A=b=c" sets A to "b=c" and "A=" sets A to an
      // empty value; an empty name is refused.
      const size_t equals = pair.find('=');
      if (equals == std::string::npos || equals == 0) usage("--env takes NAME=VALUE");
      s.terminal.env.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    } else {
      usage("unknown option " + option);
    }
  }
  // i stands on "--", or at argc if there was none; after the step past it, both a missing
  // separator and a missing program end here.
  if (++i >= argc) usage("no program given");
  s.program = argv[i];
  s.args.assign(argv + i + 1, argv + argc);
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name. For
  // "/usr/bin/top" the last slash is at 8, so the name is "top".
  if (s.name.empty()) s.name = s.program.substr(s.program.rfind('/') + 1);
  return s;
}

// The three vectors grow together, one entry per repetition.
struct StepResult {
  std::string name;
  std::vector<uint64_t> bytes;
  std::vector<double> settleMs;
  std::vector<uint64_t> minimalBytes;
};

using Screen = std::vector<test::TerminalCell>;

// Cells are stored row by row, so the cell at column, row has index row * columns + column;
// minimalBytes relies on this to get the position back.
Screen snapshot(const test::VtermTerminal& term) {
  Screen screen;
  for (int row = 0; row < term.rows(); ++row)
    for (int column = 0; column < term.columns(); ++column) screen.push_back(term.cell(column, row));
  return screen;
}

// The limits are those of UTF-8: U+007F takes one byte, U+07FF two, U+2588 three and U+1F600 four.
size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// ESC [ 3x m or ESC [ 9x m for a foreground, ESC [ 4x m or ESC [ 10x m for a background.
size_t colourBytes(int colour, bool background) { return background && colour >= 8 ? 6 : 5; }

// Expects two snapshots of the same size, with columns the width they were taken at. As an
// example, a single changed cell in the top left corner holding "A" with a background below 8
// costs 6 for the address, 5 for each colour and 1 for the glyph, 17 in all.
uint64_t minimalBytes(const Screen& before, const Screen& after, int columns) {
  uint64_t bytes = 0;
  // -1 stands for no colour sent yet, so the first changed cell pays for its colours.
  int fg = -1, bg = -1;
  bool inRun = false;
  for (size_t i = 0; i < after.size(); ++i) {
    const test::TerminalCell& a = after[i];
    const test::TerminalCell& b = before[i];
    // A run does not carry over the end of a row; the next changed cell needs a new address.
    if (i % columns == 0) inRun = false;
    // Glyph and the two colours decide whether a cell changed; a difference in any other attribute
    // costs nothing here.
    if (a.ch == b.ch && a.pcForeground == b.pcForeground && a.pcBackground == b.pcBackground) {
      inRun = false;
      continue;
    }
    // The 4 are ESC, [, ; and H; the rest are the digits of row and column, counted from 1. Index
    // 165 at 80 columns is row 3, column 6, so 6 bytes.
    if (!inRun) bytes += 4 + std::to_string(i / columns + 1).size() + std::to_string(i % columns + 1).size();
    inRun = true;
    if (a.pcForeground != fg) bytes += colourBytes(a.pcForeground, false);
    if (a.pcBackground != bg) bytes += colourBytes(a.pcBackground, true);
    // The colours are kept across runs, as a terminal keeps them when the cursor moves, so a later
    // run in the same colours pays just for address and glyphs.
    fg = a.pcForeground;
    bg = a.pcBackground;
    bytes += utf8Length(a.ch);
  }
  return bytes;
}

struct Figures {
  std::vector<double> startupMs;
  // Negative until measured, which print uses to leave out the idle lines; printTsv writes the -1.
  double idleCpuPercent = -1;
  double wakeupsPerSecond = -1;
  uint64_t idleBytes = 0;
  uint64_t peakKb = 0;
  std::vector<StepResult> steps;
};

[[noreturn]] void fail(const test::VtermTerminal& term, const std::string& what) {
  std::fprintf(stderr, "ptybench: %s\n%s", what.c_str(), term.describe().c_str());
  std::exit(1);
}

void waitFirstScreen(test::VtermTerminal& term, const Settings& s) {
  // Waits for the first byte before looking for quiet, because a slow starter is silent too and
  // would seem settled. A program that has ended also stops the wait, and is then refused even if
  // it wrote something.
  if (!term.waitFor([&] { return term.bytesReceived() > 0 || !term.running(); }, 10000) || !term.running())
    fail(term, "no first screen from " + s.program);
  if (!term.waitSettled(s.quietMs, 10000)) fail(term, "the first screen never settles");
}

void measureIdle(test::VtermTerminal& term, const Settings& s, Figures& f) {
  const bench::ProcessStats before = bench::ProcessStats::read(term.pid());
  const uint64_t bytesBefore = term.bytesReceived();
  const auto from = Clock::now();
  // The condition is the program's end, so output does not cut the period short and is counted in
  // idleBytes instead.
  term.waitFor([&] { return !term.running(); }, s.idleSeconds * 1000);
  const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
  const bench::ProcessStats after = bench::ProcessStats::read(term.pid());
  if (!before.valid || !after.valid) fail(term, "the program ended while idle");
  // CPU time as a share of one core: 20,000,000 ns over 10 s gives 0.2 %. Several busy threads can
  // bring it above 100.
  f.idleCpuPercent = static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / seconds * 100;
  f.wakeupsPerSecond = static_cast<double>(after.contextSwitches - before.contextSwitches) / seconds;
  f.idleBytes = term.bytesReceived() - bytesBefore;
}

void measureSteps(test::VtermTerminal& term, const Settings& s, bench::InteractionScript& script, Figures& f) {
  for (const bench::Step& step : script.steps()) {
    StepResult result{step.name, {}, {}, {}};
    for (int n = 0; n < step.times; ++n) {
      // The snapshot must precede the input, as minimalBytes prices the difference between the
      // settled screens on either side of the step.
      const Screen before = snapshot(term);
      const uint64_t bytesBefore = term.bytesReceived();
      const auto sent = Clock::now();
      if (!script.apply(step.actions, term)) fail(term, "a wait of step \"" + step.name + "\" timed out");
      if (!term.waitSettled(s.quietMs, 10000)) fail(term, "step \"" + step.name + "\" never settles");
      // An ended program can leave a quiet screen behind, so settling alone does not prove that
      // the step worked.
      if (!term.running()) fail(term, "the program ended during step \"" + step.name + "\"");
      result.bytes.push_back(term.bytesReceived() - bytesBefore);
      // The last output marks the end of the step, which leaves the quiet period out. If nothing
      // came after the input, the time is 0.
      result.settleMs.push_back(term.lastOutputTime() > sent ? milliseconds(term.lastOutputTime() - sent) : 0.0);
      result.minimalBytes.push_back(minimalBytes(before, snapshot(term), term.columns()));
    }
    f.steps.push_back(std::move(result));
  }
}

Figures measure(const Settings& s, bench::InteractionScript& script) {
  Figures f;
  std::unique_ptr<test::VtermTerminal> term;
  for (int run = 0; run < s.runs; ++run) {
    // A new terminal for each run, so no screen content or byte count carries over from the one
    // before.
    term = std::make_unique<test::VtermTerminal>();
    if (!term->start(s.program, s.args, s.terminal)) fail(*term, "cannot start " + s.program);
    waitFirstScreen(*term, s);
    f.startupMs.push_back(milliseconds(term->lastOutputTime() - term->startTime()));
  }
  // The preparation comes first, so that idle is measured in the state the script sets
  // up (a hover counter counting, a menu open).
  if (!script.apply(script.preparation(), *term)) fail(*term, "a wait of the preparation timed out");
  // The result is not checked: a prepared state that keeps drawing is allowed, and the wait then
  // ends after 10 s.
  term->waitSettled(s.quietMs, 10000);
  if (s.idleSeconds > 0) measureIdle(*term, s, f);
  measureSteps(*term, s, script, f);
  f.peakKb = bench::ProcessStats::read(term->pid()).peakResidentKb;
  // Goes to standard error so that the figures on standard output can still be parsed.
  if (s.showScreen) std::fprintf(stderr, "%s\n", term->screenText().c_str());
  return f;
}

void print(const Settings& s, const Figures& f) {
  std::printf("%s  (%s, %dx%d)\n", s.name.c_str(), s.terminal.term.c_str(), s.terminal.columns, s.terminal.rows);
  // The iterators are dereferenced below, which needs at least one run; parseArguments raises
  // --runs to 1 or more.
  const auto [lowest, highest] = std::minmax_element(f.startupMs.begin(), f.startupMs.end());
  std::printf("  %-36s %8.2f ms   (%zu runs, %.2f to %.2f)\n", "start-up to a settled first screen",
              median(f.startupMs), f.startupMs.size(), *lowest, *highest);
  if (f.idleCpuPercent >= 0) {
    std::printf("  %-36s %8.3f %%    of one core over %d s\n", "idle CPU", f.idleCpuPercent, s.idleSeconds);
    std::printf("  %-36s %8.1f /s\n", "idle wake-ups", f.wakeupsPerSecond);
    std::printf("  %-36s %8llu\n", "bytes sent while idle", static_cast<unsigned long long>(f.idleBytes));
  }
  std::printf("  %-36s %8.2f MB\n", "peak memory (VmHWM)", static_cast<double>(f.peakKb) / 1024);
  if (f.steps.empty()) return;
  std::printf("  %-30s %6s %10s %10s %10s %12s %12s\n", "interaction", "times", "bytes", "max bytes", "minimal",
              "settle ms", "max settle");
  for (const StepResult& r : f.steps) {
    std::printf("  %-30s %6zu %10llu %10llu %10llu %12.2f %12.2f\n", r.name.c_str(), r.bytes.size(),
                static_cast<unsigned long long>(median(r.bytes)),
                static_cast<unsigned long long>(*std::max_element(r.bytes.begin(), r.bytes.end())),
                static_cast<unsigned long long>(median(r.minimalBytes)), median(r.settleMs),
                *std::max_element(r.settleMs.begin(), r.settleMs.end()));
  }
}

// Column order is a contract with the reader of the rows, so a new figure belongs at the end of
// its row.
void printTsv(const Settings& s, const Figures& f) {
  std::printf("program\t%s\t%.2f\t%.3f\t%.1f\t%llu\n", s.name.c_str(), median(f.startupMs), f.idleCpuPercent,
              f.wakeupsPerSecond, static_cast<unsigned long long>(f.peakKb));
  for (const StepResult& r : f.steps)
    std::printf("step\t%s\t%s\t%llu\t%.2f\t%llu\n", s.name.c_str(), r.name.c_str(),
                static_cast<unsigned long long>(median(r.bytes)), median(r.settleMs),
                static_cast<unsigned long long>(median(r.minimalBytes)));
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = parseArguments(argc, argv);
  bench::InteractionScript script;
  if (!settings.scriptPath.empty()) {
    std::ifstream in(settings.scriptPath);
    if (!in) usage("cannot read " + settings.scriptPath);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!script.parse(text.str(), error)) usage(settings.scriptPath + ": " + error);
  }
  const Figures figures = measure(settings, script);
  if (settings.tsv) {
    printTsv(settings, figures);
  } else {
    print(settings, figures);
  }
  return 0;
}

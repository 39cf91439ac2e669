// pipebench: runs a console program with pipes for its standard streams, as a script
// would, and prints what it costs: start-up to its first settled prompt, CPU and
// wake-ups while it waits for input, peak memory, and bytes and time of each step.
//
//   pipebench [--name NAME] [--script FILE] [--runs N] [--idle SECONDS] [--quiet MS] [--tsv]
//             -- PROGRAM [ARGS...]
// The script is an interaction script (bench/interaction_script.h) of which a pipe
// takes text, raw, single-character keys, "key enter" (a line feed) and wait.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "tests/support/process/child_process.h"

namespace {

using bench::Clock;
using bench::median;
using bench::milliseconds;
using Settings = bench::BenchSettings;

// Starts a command once per run with its output and error streams joined on one pipe, and derives
// the figures from when output arrives and how much there is. measure drives the work: each run
// gets a fresh PipedProgram for the start-up time, and the last one goes on through preparation,
// idle period and steps, so each phase begins in the state the previous one left. The pipe is read
// only during a wait, and the text gathered there serves both the byte counts and the searches.
// Figures is filled along the way and printed once at the end.
constexpr const char* kTool = "pipebench";

// The program with its standard input and output (and error) on pipes.
class PipedProgram {
 public:
  // If a pipe cannot be made, pid_ stays -1, which measure reports as a failed start.
  explicit PipedProgram(const std::vector<std::string>& command) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> environment = test::environmentWith({});
    // Taken before the spawn, so the start-up time includes creating the process.
    started_ = Clock::now();
    pid_ = test::spawnProcess(command, std::move(environment), {.input = in[0], .output = out[1], .errors = out[1]});
    // The parent must drop its copies of the child's ends: read reports end of file only once no
    // write end is open, and running() depends on that.
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  // SIGKILL cannot be caught, so the waitpid after it does not depend on the program's
  // cooperation; it also keeps each run from leaving a zombie behind.
  ~PipedProgram() {
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }
  // Judged by the end of the output, not by waitpid, so the process stays unreaped and its pid
  // cannot be reused before the destructor kills it.
  bool running() const { return pid_ > 0 && !outputEnded_; }
  Clock::time_point startTime() const { return started_; }
  Clock::time_point lastOutputTime() const { return lastOutput_; }
  uint64_t bytesReceived() const { return outputText_.size(); }
  bool contains(const std::string& text) const { return outputText_.find(text, searchFrom_) != std::string::npos; }
  // Later waits look only at what comes after the text waited for.
  void consumeUpTo(const std::string& text) { searchFrom_ = outputText_.find(text, searchFrom_) + text.size(); }

  // A failed or partial write gives a message, and the run goes on.
  void send(const std::string& bytes) {
    if (input_ >= 0 && write(input_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::fprintf(stderr, "pipebench: the program did not take its input\n");
  }

  // Reads output until it has been quiet for quietMs (true), or timeoutMs passed.
  bool waitSettled(int quietMs, int timeoutMs) {
    const Clock::time_point from = Clock::now();
    // Quiet is counted from the call at the earliest, so input just sent gets a full quietMs to
    // show an effect. With quietMs 100 and output 30 and 70 ms after the call, the wait ends at
    // about 170 ms.
    Clock::time_point quietSince = from;
    for (;;) {
      const auto now = Clock::now();
      // Tested before the timeout, so a silent program counts as settled even when both limits are
      // equal, as in measureIdle.
      if (now - quietSince >= std::chrono::milliseconds(quietMs)) return true;
      // A program whose output has ended counts as settled, since nothing more can come; a timeout
      // with the output still open gives false.
      if (now - from >= std::chrono::milliseconds(timeoutMs) || !running()) return !running();
      pump(quietMs);
      if (lastOutput_ > quietSince) quietSince = lastOutput_;
    }
  }
  bool waitFor(const std::string& text, int timeoutMs) {
    const Clock::time_point from = Clock::now();
    // Text that arrived during an earlier wait counts too, as long as it lies beyond searchFrom_.
    while (!contains(text)) {
      if (!running() || Clock::now() - from >= std::chrono::milliseconds(timeoutMs)) return false;
      pump(timeoutMs);
    }
    return true;
  }

 private:
  // Reads at most one chunk of 4096 bytes, so larger output takes several calls, each of which
  // moves lastOutput_ on.
  void pump(int timeoutMs) {
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return;
    char chunk[4096];
    const ssize_t n = read(output_, chunk, sizeof chunk);
    // Zero is the end of the output and a negative value an error; both end reading for good.
    if (n <= 0) {
      outputEnded_ = true;
      return;
    }
    outputText_.append(chunk, static_cast<size_t>(n));
    lastOutput_ = Clock::now();
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  bool outputEnded_ = false;
  Clock::time_point started_;
  // Stays at the clock's epoch until the first output, which makes it older than any start of a
  // wait.
  Clock::time_point lastOutput_;
  std::string outputText_;
  size_t searchFrom_ = 0;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "pipebench: %s\n", what.c_str());
  std::exit(1);
}

// Returns false just for a wait that failed; an action a pipe cannot carry ends the benchmark.
bool apply(const std::vector<bench::Action>& actions, PipedProgram& program) {
  for (const bench::Action& a : actions) {
    switch (a.kind) {
      case bench::Action::Text:
      case bench::Action::Raw: program.send(a.text); break;
      case bench::Action::Char: program.send(std::string(1, static_cast<char>(a.ch))); break;
      case bench::Action::Key:
        if (a.key != VTERM_KEY_ENTER) fail("a pipe takes no keys but enter");
        // No terminal driver sits between to turn a carriage return into a line feed, so the line
        // feed is sent directly.
        program.send("\n");
        break;
      case bench::Action::Wait:
        if (!program.waitFor(a.text, 5000)) return false;
        // waitFor has just found the text, so the search in consumeUpTo succeeds. A two-byte text
        // found at offset 10 moves searchFrom_ to 12.
        program.consumeUpTo(a.text);
        break;
      default: fail("a pipe has no pointer");
    }
  }
  return true;
}

// Both vectors get one entry per repetition, and the medians are taken over them.
struct StepResult {
  std::string name;
  std::vector<uint64_t> bytes;
  std::vector<double> settleMs;
};

struct Figures {
  std::vector<double> startupMs;
  // -1 means idle was not measured: print leaves the idle lines out, while printTsv writes the -1
  // so that its columns stay in place.
  double idleCpuPercent = -1;
  double wakeupsPerSecond = -1;
  uint64_t peakKb = 0;
  std::vector<StepResult> steps;
};

void measureIdle(PipedProgram& program, const Settings& s, Figures& f) {
  const bench::ProcessStats before = bench::ProcessStats::read(program.pid());
  const auto from = Clock::now();
  program.waitSettled(s.idleSeconds * 1000, s.idleSeconds * 1000);
  // Output during the wait can stretch it, so the rates use the real time. With 10 s asked and
  // output at 3 s, the wait ends near 13 s.
  const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
  const bench::ProcessStats after = bench::ProcessStats::read(program.pid());
  if (!before.valid || !after.valid) fail("the program ended while idle");
  // The counters run from the start of the process, hence the difference: 50,000,000 ns over 10 s
  // is 0.05 s of CPU, or 0.5 %.
  f.idleCpuPercent = static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / seconds * 100;
  f.wakeupsPerSecond = static_cast<double>(after.contextSwitches - before.contextSwitches) / seconds;
}

void measureSteps(PipedProgram& program, const Settings& s, bench::InteractionScript& script, Figures& f) {
  for (const bench::Step& step : script.steps()) {
    StepResult result{step.name, {}, {}};
    for (int n = 0; n < step.times; ++n) {
      const uint64_t bytesBefore = program.bytesReceived();
      const auto sent = Clock::now();
      if (!apply(step.actions, program)) fail("a wait of step \"" + step.name + "\" timed out");
      if (!program.waitSettled(s.quietMs, 10000)) fail("step \"" + step.name + "\" never settles");
      result.bytes.push_back(program.bytesReceived() - bytesBefore);
      // Measured to the last output, so the quiet period is not part of it; a step that printed
      // nothing has an older last output and counts as 0.
      result.settleMs.push_back(program.lastOutputTime() > sent ? milliseconds(program.lastOutputTime() - sent) : 0.0);
    }
    f.steps.push_back(std::move(result));
  }
}

Figures measure(const Settings& s, bench::InteractionScript& script) {
  Figures f;
  std::unique_ptr<PipedProgram> program;
  for (int run = 0; run < s.runs; ++run) {
    program = std::make_unique<PipedProgram>(s.command);
    if (program->pid() <= 0) fail("cannot start " + s.command[0]);
    // Silence alone also settles, so the byte count is needed to tell a prompt from a program that
    // printed nothing.
    if (!program->waitSettled(s.quietMs, 10000) || program->bytesReceived() == 0)
      fail("no settled first output from " + s.command[0]);
    f.startupMs.push_back(milliseconds(program->lastOutputTime() - program->startTime()));
  }
  if (!apply(script.preparation(), *program)) fail("a wait of the preparation timed out");
  program->waitSettled(s.quietMs, 10000);
  if (s.idleSeconds > 0) measureIdle(*program, s, f);
  measureSteps(*program, s, script, f);
  // Read last because the peak is a high-water mark and should cover the steps too.
  f.peakKb = bench::ProcessStats::read(program->pid()).peakResidentKb;
  return f;
}

void print(const Settings& s, const Figures& f) {
  std::printf("%s  (pipes)\n", s.name.c_str());
  std::printf("  %-36s %8.2f ms   (%zu runs)\n", "start-up to the first settled prompt", median(f.startupMs),
              f.startupMs.size());
  if (f.idleCpuPercent >= 0) {
    std::printf("  %-36s %8.3f %%    of one core over %d s\n", "idle CPU", f.idleCpuPercent, s.idleSeconds);
    std::printf("  %-36s %8.1f /s\n", "idle wake-ups", f.wakeupsPerSecond);
  }
  std::printf("  %-36s %8.2f MB\n", "peak memory (VmHWM)", static_cast<double>(f.peakKb) / 1024);
  for (const StepResult& r : f.steps)
    std::printf("  %-30s %6zu %10llu bytes %10.2f ms\n", r.name.c_str(), r.bytes.size(),
                static_cast<unsigned long long>(median(r.bytes)), median(r.settleMs));
}

void printTsv(const Settings& s, const Figures& f) {
  std::printf("program\t%s\t%.2f\t%.3f\t%.1f\t%llu\n", s.name.c_str(), median(f.startupMs), f.idleCpuPercent,
              f.wakeupsPerSecond, static_cast<unsigned long long>(f.peakKb));
  for (const StepResult& r : f.steps)
    std::printf("step\t%s\t%s\t%llu\t%.2f\n", s.name.c_str(), r.name.c_str(),
                static_cast<unsigned long long>(median(r.bytes)), median(r.settleMs));
}

}  // namespace

int main(int argc, char** argv) {
  // Otherwise writing to a program that has closed its input would end the benchmark by signal
  // instead of giving send an error.
  signal(SIGPIPE, SIG_IGN);
  const Settings settings = bench::parseBenchSettings(kTool, argc, argv);
  bench::InteractionScript script = bench::loadScript(kTool, settings.scriptPath);
  const Figures figures = measure(settings, script);
  if (settings.tsv) {
    printTsv(settings, figures);
  } else {
    print(settings, figures);
  }
  return 0;
}

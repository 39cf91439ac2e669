/*
 * Turns one script into one finished run: script and dump are temporary files sharing a prefix,
 * the child learns both paths from its environment, and its status, output and dump are gathered
 * once it has ended. The dump is then deleted, while the script may stay so that a failing run can
 * be repeated.
 */
#include "tests/support/process/headless_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "tests/support/terminal/vterm_terminal.h"

namespace test {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A fresh path prefix for the files of one run, unique within the test process.
std::string runFilePrefix(std::string_view program) {
  static std::atomic<int> counter{0};
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
  // "demos/trips" gives "trips".
  const std::string_view name = program.substr(program.rfind('/') + 1);
  return testing::TempDir() + "headless_" + std::string(name) + "_" + std::to_string(getpid()) + "_" +
         std::to_string(counter++);
}

// Every inherited VPC_ setting removed, then the run's own.
ChildEnv environmentFor(const std::string& scriptPath, const std::string& dumpPath, const HeadlessOptions& options) {
  ChildEnv env = withoutInheritedVpcSettings();
  env["VPC_DISPLAY"] = "headless";
  env["VPC_INPUT"] = scriptPath;
  env["VPC_DUMP"] = dumpPath;
  // Applied last, so an option can replace even the three settings above.
  for (const auto& [name, value] : options.env) env[name] = value;
  return env;
}

}  // namespace

std::string HeadlessRun::describe() const {
  std::ostringstream out;
  if (status.exited) {
    out << "exited with " << status.code;
  } else {
    out << "killed by signal " << status.signal;
  }
  out << "; script " << scriptPath;
  if (!errors.empty()) out << "\nstandard error:\n" << errors.substr(0, 4000);
  return out.str();
}

void HeadlessRun::removeScript() const { unlink(scriptPath.c_str()); }

HeadlessRun runHeadless(std::string_view program, std::string_view script, const HeadlessOptions& options) {
  HeadlessRun run;
  const std::string prefix = runFilePrefix(program);
  run.scriptPath = prefix + ".script";
  const std::string dumpPath = prefix + ".dump";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the child starts.
  std::ofstream(run.scriptPath, std::ios::binary) << script;
  // A dump left by an earlier process with the same id could otherwise pass for this run's.
  unlink(dumpPath.c_str());

  std::vector<std::string> argv{programPath(program)};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  ChildProcess child(argv, environmentFor(run.scriptPath, dumpPath, options), {.collectErrors = true});
  run.status = child.finish(options.timeoutMs);
  run.output = child.output();
  run.errors = child.errors();
  // With no dump to open, readFile gives an empty string.
  run.dump = readFile(dumpPath);
  run.screen = TextCells::fromDump(run.dump);
  unlink(dumpPath.c_str());
  if (!options.keepScript) run.removeScript();
  return run;
}

}  // namespace test

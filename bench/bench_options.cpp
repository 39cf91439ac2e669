/*
 * Turns a bench tool's command line into settings and loads the script they name. Options are read
 * left to right up to a bare --, and the program with its arguments follows. Whatever is wrong
 * goes through one exit that prints the usage and ends the process, so callers get a complete
 * result or no return.
 */
#include "bench/bench_options.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {

void usage(const char* tool, const std::string& why) {
  std::fprintf(stderr,
               "%s: %s\nusage: %s [--name NAME] [--script FILE] [--runs N] [--idle SECONDS]"
               " [--quiet MS] [--tsv] -- PROGRAM [ARGS...]\n",
               tool, why.c_str(), tool);
  std::exit(2);
}

int parseCount(const char* tool, const char* text, const std::string& option) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // strtol stops at the first character it can't use, so 12x leaves end on the x and is refused. A
  // number too big for long is clamped to its limit, which the range check catches.
  if (*text == '\0' || *end != '\0' || value < 0 || value > 1000000) usage(tool, option + " takes a number");
  return static_cast<int>(value);
}

BenchSettings parseBenchSettings(const char* tool, int argc, char** argv) {
  BenchSettings s;
  int i = 1;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    const std::string option = argv[i];
    if (option == "--tsv") {
      s.tsv = true;
      continue;
    }
    if (i + 1 >= argc) usage(tool, option + " needs a value");
    const char* value = argv[++i];
    if (option == "--name") s.name = value;
    else if (option == "--script") s.scriptPath = value;
    else if (option == "--runs") s.runs = std::max(1, parseCount(tool, value, option));
    else if (option == "--idle") s.idleSeconds = parseCount(tool, value, option);
    else if (option == "--quiet") s.quietMs = std::max(1, parseCount(tool, value, option));
    else usage(tool, "unknown option " + option);
  }
  // Steps past the --; without one, i already equals argc, so both cases end here.
  if (++i >= argc) usage(tool, "no program given");
  s.command.assign(argv + i, argv + argc);
  // With no slash, npos + 1 wraps to 0 and the whole name is kept.
  if (s.name.empty()) s.name = s.command[0].substr(s.command[0].rfind('/') + 1);
  return s;
}

InteractionScript loadScript(const char* tool, const std::string& path) {
  InteractionScript script;
  if (path.empty()) return script;
  std::ifstream in(path);
  if (!in) usage(tool, "cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!script.parse(text.str(), error)) usage(tool, path + ": " + error);
  return script;
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace bench

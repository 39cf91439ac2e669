#pragma once
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/interaction_script.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// What pipebench and windowbench are told on their command line:
//   [--name NAME] [--script FILE] [--runs N] [--idle SECONDS] [--quiet MS] [--tsv] -- PROGRAM [ARGS...]
struct BenchSettings {
  std::string name;  // the program's file name unless --name gives one
  std::string scriptPath;
  int runs = 5;
  int idleSeconds = 10;
  int quietMs = 100;
  bool tsv = false;
  std::vector<std::string> command;
};

// A bad command line prints why, with the tool's usage, and ends with status 2.
[[noreturn]] void usage(const char* tool, const std::string& why);
BenchSettings parseBenchSettings(const char* tool, int argc, char** argv);
// A count from 0 to 1,000,000 given to option; anything else is a usage error.
int parseCount(const char* tool, const char* text, const std::string& option);
// The interaction script at path, or an empty one when path is empty; a file that
// cannot be read or parsed is a usage error.
InteractionScript loadScript(const char* tool, const std::string& path);

double milliseconds(Clock::duration d);

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench

#include "bench/process_stats.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

std::string procPath(pid_t pid, const char* file) { return "/proc/" + std::to_string(pid) + "/" + file; }

// utime and stime, fields 14 and 15 of /proc/<pid>/stat; the name field may hold spaces.
bool cpuFromStat(pid_t pid, uint64_t& nanoseconds) {
  std::ifstream in(procPath(pid, "stat"));
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return false;
  std::istringstream fields(line.substr(nameEnd + 2));
  std::string field;
  uint64_t utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stoull(field);
    if (index == 15) {
      stime = std::stoull(field);
      nanoseconds = (utime + stime) * 1000000000ull / static_cast<uint64_t>(sysconf(_SC_CLK_TCK));
      return true;
    }
  }
  return false;
}

// The first field of /proc/<pid>/schedstat: time on a CPU in nanoseconds, much finer
// than stat's clock ticks of 10 ms.
bool cpuFromSchedstat(pid_t pid, uint64_t& nanoseconds) {
  std::ifstream in(procPath(pid, "schedstat"));
  return static_cast<bool>(in >> nanoseconds);
}

}  // namespace

ProcessStats ProcessStats::read(pid_t pid) {
  ProcessStats stats;
  if (!cpuFromSchedstat(pid, stats.cpuNanoseconds) && !cpuFromStat(pid, stats.cpuNanoseconds)) return stats;
  std::ifstream in(procPath(pid, "status"));
  std::string key;
  uint64_t value = 0;
  while (in >> key) {
    if (key == "VmHWM:" && in >> value) stats.peakResidentKb = value;
    else if ((key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") && in >> value)
      stats.contextSwitches += value;
    in.ignore(1 << 20, '\n');
  }
  stats.valid = true;
  return stats;
}

}  // namespace bench

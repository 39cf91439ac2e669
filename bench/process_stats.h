#pragma once
#include <sys/types.h>

#include <cstdint>

namespace bench {

// What Linux tells about a running process under /proc/<pid>.
struct ProcessStats {
  bool valid = false;
  uint64_t cpuNanoseconds = 0;   // user + system time (schedstat when there, else stat's ticks)
  uint64_t contextSwitches = 0;  // voluntary + involuntary: each is a wake-up or a preemption
  uint64_t peakResidentKb = 0;   // VmHWM

  static ProcessStats read(pid_t pid);
};

}  // namespace bench

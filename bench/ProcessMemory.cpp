/*
 * Turns figures kept by the kernel and the C library's allocator into units of 1 MiB, holding no
 * state of its own.
 */
#include "bench/ProcessMemory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace sp::bench {

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  // statm counts pages, so 25600 resident pages of 4096 bytes give 100.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // Linux counts kilobytes
}

double peakResidentSinceResetMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    if (key == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024;
    }
    // Drops the value and unit after an unwanted key, so the next read starts on a new line's key.
    status.ignore(1 << 10, '\n');
  }
  // Reached when the file can't be read or has no such line.
  return 0;
}

void resetPeakResident() {
  // Linux resets the high-water mark to the resident size on a 5 (proc(5), clear_refs).
  std::ofstream("/proc/self/clear_refs") << "5";
}

double liveHeapMegabytes() {
  struct mallinfo2 info = mallinfo2();
  // uordblks leaves out blocks mapped on their own, which hblkhd counts.
  return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

}  // namespace sp::bench

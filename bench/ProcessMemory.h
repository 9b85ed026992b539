// The benchmark process's memory, in megabytes (Linux).
#pragma once

namespace sp::bench {

// Resident now (/proc/self/statm).
double residentMegabytes();
// The most it has been resident (getrusage).
double peakResidentMegabytes();
// The most it has been resident since the last resetPeakResident (VmHWM in
// /proc/self/status), for the peak of one stretch of a longer run.
double peakResidentSinceResetMegabytes();
void resetPeakResident();
// What the allocator hands out and has not had back, mapped blocks included
// (mallinfo2): the live heap, the GL's buffers included on a software renderer.
double liveHeapMegabytes();

}  // namespace sp::bench

// The benchmark process's memory, in megabytes (Linux).
#pragma once

namespace sp::bench {

// Resident now (/proc/self/statm).
double residentMegabytes();
// The most it has been resident (getrusage).
double peakResidentMegabytes();

}  // namespace sp::bench

/*
 * Rounds numbers and turns them into display text, without shared state.
 */
#include "core/Format.h"

#include <cmath>
#include <cstdio>

namespace sp {

// nearbyint follows the current rounding mode, which is half to even by default.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string formatN0(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return value < 0 ? "-" + out : out;
}

std::string format00(double value) {
  // Rounding first sends 0.125 to 0.13, where "%.2f" alone could print 0.12.
  double rounded = std::round(value * 100.0) / 100.0;
  if (rounded == 0) rounded = 0;  // no "-0.00"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", rounded);
  return buf;
}

}  // namespace sp

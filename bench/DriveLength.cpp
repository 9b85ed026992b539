/*
 * Converts a drive length in minutes from the environment into frames.
 */
#include "bench/DriveLength.h"

#include <cstdlib>

namespace sp::bench {

int driveFrames(int unsetFrames) {
  constexpr long kMostMinutes = 120;
  const char* text = std::getenv("SKIDPAD_DRIVE_MINUTES");
  if (!text) return unsetFrames;
  char* end = nullptr;
  long minutes = std::strtol(text, &end, 10);
  // An empty value leaves end at text and 5x leaves it at the x, so both give 0.
  return end != text && *end == 0 && minutes >= 1 && minutes <= kMostMinutes
             ? static_cast<int>(minutes) * kDriveFramesPerMinute
             : 0;
}

}  // namespace sp::bench

// How long a drive benchmark drives: SKIDPAD_DRIVE_MINUTES (a whole number
// from 1 to 120) for memory over a long run, else the benchmark's own length.
//
//   const int frames = driveFrames(kMinuteFrames);
//   if (frames == 0) { state.SkipWithError(kDriveMinutesError); return; }
#pragma once

namespace sp::bench {

inline constexpr int kDriveFramesPerMinute = 60 * 60;
inline constexpr const char* kDriveMinutesError =
    "SKIDPAD_DRIVE_MINUTES takes a whole number of minutes from 1 to 120";

// Frames at 60 a second: `unsetFrames` when the variable is unset, 0 when it
// holds anything but a whole number of minutes from 1 to 120.
int driveFrames(int unsetFrames);

}  // namespace sp::bench

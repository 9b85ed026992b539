// Frame time, the time scale, real time since launch and today's date.
#pragma once

#include <cstdint>

namespace sp {

struct Date {
  int year = 2026, month = 1, day = 15;
  // Days since 1970-01-01 in the proleptic Gregorian calendar.
  int64_t dayNumber() const;
  static Date fromDayNumber(int64_t days);
  friend bool operator==(Date, Date) = default;
};

struct Clock {
  float timeScale = 1;
  float deltaTime = 0;          // this frame's game time: real frame time x time scale
  float unscaledDeltaTime = 0;  // this frame's real time
  double time = 0;              // game time since launch; stands still at time scale 0
  double realtimeSinceStartup = 0;
  Date today;
  uint64_t frameCount = 0;

  void advance(float realSeconds) {
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    time += deltaTime;
    realtimeSinceStartup += realSeconds;
    ++frameCount;
  }
};

}  // namespace sp

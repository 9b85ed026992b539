// The seeded random source. The same seed gives the same draws on every
// machine: the mapping from raw bits to ranges is our own, not the standard
// library's distributions, whose results differ between implementations.
#pragma once

#include <cstdint>
#include <random>

namespace sp {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>((engine_() * span) >> 32));
  }
  // A float in [0, 1).
  float value() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace sp

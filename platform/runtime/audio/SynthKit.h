// The small pieces every synthesised clip is built from: a loop buffer,
// noise, oscillators and filters that wrap around it.
//
// A loop buffer is circular: a note that rings past its end goes on at its
// start, and the filters run round it twice so their state at the start is
// the state the end leaves. A clip made from loop buffers therefore joins its
// end to its start without a click. Everything here is deterministic: the
// same calls give the same samples on every run.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sp::runtime::synth {

inline constexpr int kRate = 44100;
inline constexpr double kTau = 6.283185307179586;

// xorshift32: the same noise on every machine, unlike <random>'s distributions.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  uint32_t state_;
};

// sin(2 pi phase) from a table, for phase in [0, 1] (a little either side
// wraps): the voices call it per sample, so it is inline and free of a guard
// on first use.
inline constexpr int kSineSteps = 4096;
extern const std::array<float, kSineSteps + 1> kSineTable;
inline float sine(double phase) {
  const double at = phase * kSineSteps;
  const int whole = static_cast<int>(at);
  const float f = static_cast<float>(at - whole);
  const int i = whole & (kSineSteps - 1);
  return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}

// The naive saw's step, smoothed over one sample on each side (polyBLEP).
inline float blep(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    return static_cast<float>(t + t - t * t - 1);
  }
  if (phase > 1 - step) {
    double t = (phase - 1) / step;
    return static_cast<float>(t * t + t + t + 1);
  }
  return 0;
}
inline float saw(double phase, double step) {
  return static_cast<float>(2 * phase - 1) - blep(phase, step);
}
inline float square(double phase, double step) {
  double half = phase + 0.5 >= 1 ? phase - 0.5 : phase + 0.5;
  return (phase < 0.5 ? 1.0f : -1.0f) + blep(phase, step) - blep(half, step);
}
inline float triangle(double phase) {
  return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
}

inline double noteHz(double midi) { return 440.0 * std::exp2((midi - 69) / 12); }
// The one-pole coefficient for a cutoff in Hz.
inline float onePole(double hz) { return static_cast<float>(1 - std::exp(-kTau * hz / kRate)); }

// A circular stereo buffer of `frames` frames.
class LoopBuffer {
 public:
  explicit LoopBuffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
  // Adds `count` frames from `source(i)` (i = 0 .. count-1) at `start`, wrapping round.
  template <class F>
  void add(size_t start, size_t count, float panLeft, float panRight, F&& source) {
    size_t j = start % frames();
    for (size_t i = 0; i < count; ++i) {
      const float v = source(i);
      left[j] += v * panLeft;
      right[j] += v * panRight;
      if (++j == frames()) j = 0;
    }
  }
  void mix(const LoopBuffer& other, float gain);

  std::vector<float> left, right;
};

// Equal-power gains for a pan position from -1 (left) to 1 (right).
struct Pan {
  float left, right;
};
Pan pan(float position);

// Two cascaded one-pole low-passes run round the loop.
void lowpassLoop(std::vector<float>& x, double hz);
// A feedback echo run round the loop.
void echoLoop(std::vector<float>& x, size_t delayFrames, float feedback);
// Scales the loop so its peak sits at `peak` of full scale, as interleaved 16-bit stereo.
std::vector<int16_t> toPcm(const LoopBuffer& buffer, float peak);

}  // namespace sp::runtime::synth

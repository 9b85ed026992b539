// The small pieces every synthesised clip is built from: a loop buffer,
// noise, oscillators and filters that wrap around it.
//
// A loop buffer is circular: a note that rings past its end goes on at its
// start, and the filters run round it twice so their state at the start is
// the state the end leaves. A clip made from loop buffers therefore joins its
// end to its start without a click. Everything here is deterministic: the
// same calls give the same samples on every run.
#pragma once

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

// sin(2 pi phase) for phase in [0, 1), to within 0.1 % of full scale: a
// parabola through the sine's zeros and peaks, refined once. No table and no
// branch, since the voices call it per sample.
inline float sine(float phase) {
  const float q = 2 * phase - 1;
  const float y = 4 * q * (std::abs(q) - 1);
  return 0.225f * (y * std::abs(y) - y) + y;
}
// The phase of the second harmonic.
inline float octave(float phase) { return phase < 0.5f ? 2 * phase : 2 * phase - 1; }

// The naive saw's step, smoothed over one sample on each side (polyBLEP).
inline float blep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}
inline float saw(float phase, float step) { return 2 * phase - 1 - blep(phase, step); }
inline float square(float phase, float step) {
  const float half = phase >= 0.5f ? phase - 0.5f : phase + 0.5f;
  return (phase < 0.5f ? 1.0f : -1.0f) + blep(phase, step) - blep(half, step);
}
inline float triangle(float phase) { return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase; }

inline double noteHz(double midi) { return 440.0 * std::exp2((midi - 69) / 12); }
// The one-pole coefficient for a cutoff in Hz.
inline float onePole(double hz) { return static_cast<float>(1 - std::exp(-kTau * hz / kRate)); }

struct Frame {
  float left = 0, right = 0;
};

// Equal-power gains for a pan position from -1 (left) to 1 (right).
Frame pan(float position);
// pan(0): the middle, at equal power.
inline constexpr Frame kCentre{0.7071f, 0.7071f};

// A circular stereo buffer of `frames` frames.
class LoopBuffer {
 public:
  explicit LoopBuffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
  // Adds `count` frames from `source(i)` (i = 0 .. count-1, returning a Frame)
  // at `start`, wrapping round.
  template <class F>
  void add(size_t start, size_t count, F&& source) {
    const size_t n = frames();
    size_t j = start % n;
    for (size_t i = 0; i < count; ++i) {
      const Frame v = source(i);
      left[j] += v.left;
      right[j] += v.right;
      if (++j == n) j = 0;
    }
  }
  // Adds a one-shot sound at `start`, each side scaled by its gain, wrapping round.
  void add(const LoopBuffer& shot, size_t start, Frame gains);
  // Adds `other` laid end to end over this buffer (a shorter loop repeats).
  void mix(const LoopBuffer& other);

  std::vector<float> left, right;
};

// Two cascaded one-pole low-passes run round the loop.
void lowpassLoop(std::vector<float>& x, double hz);
// Scales the loop so its peak sits at `peak` of full scale, as interleaved
// 16-bit stereo, laid end to end `times` times.
std::vector<int16_t> toPcm(const LoopBuffer& buffer, float peak, size_t times = 1);

}  // namespace sp::runtime::synth

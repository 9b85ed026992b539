#include "platform/runtime/audio/SynthKit.h"

#include <algorithm>

namespace sp::runtime::synth {

namespace {

// Runs a one-pole low-pass round the loop. Its state forgets the past by
// (1 - g) a frame, so a lead-in over the loop's last 16 / g frames settles it
// to the state the end hands the start, to far below a 16-bit step.
void onePoleLoop(std::vector<float>& x, float g) {
  const size_t leadIn = std::min(x.size(), static_cast<size_t>(16 / g) + 1);
  float y = 0;
  for (size_t i = x.size() - leadIn; i < x.size(); ++i) y += g * (x[i] - y);
  for (float& v : x) v = y += g * (v - y);
}

}  // namespace


void LoopBuffer::add(const LoopBuffer& shot, size_t start, Frame gains) {
  // In at most a few straight runs, so the inner loop has no wrap test.
  size_t j = start % frames();
  for (size_t i = 0; i < shot.frames(); j = 0) {
    const size_t run = std::min(shot.frames() - i, frames() - j);
    float* l = &left[j];
    float* r = &right[j];
    const float* sl = &shot.left[i];
    const float* sr = &shot.right[i];
    for (size_t k = 0; k < run; ++k) {
      l[k] += sl[k] * gains.left;
      r[k] += sr[k] * gains.right;
    }
    i += run;
  }
}

void LoopBuffer::mix(const LoopBuffer& other) {
  for (size_t at = 0; at < frames(); at += other.frames())
    for (size_t i = 0; i < other.frames() && at + i < frames(); ++i) {
      left[at + i] += other.left[i];
      right[at + i] += other.right[i];
    }
}

Frame pan(float position) {
  const double angle = (std::clamp(position, -1.0f, 1.0f) + 1) * kTau / 8;
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

void lowpassLoop(std::vector<float>& x, double hz) {
  const float g = onePole(hz);
  onePoleLoop(x, g);
  onePoleLoop(x, g);
}

std::vector<int16_t> toPcm(const LoopBuffer& buffer, float peak, size_t times) {
  float highest = 0;
  for (size_t i = 0; i < buffer.frames(); ++i)
    highest = std::max(highest, std::max(std::abs(buffer.left[i]), std::abs(buffer.right[i])));
  const float gain = highest > 0 ? peak * 32767.0f / highest : 0.0f;
  // Rounds half away from zero; the gain keeps every value inside 16 bits.
  const auto sample = [gain](float v) {
    v *= gain;
    return static_cast<int16_t>(v + (v < 0 ? -0.5f : 0.5f));
  };
  const size_t once = buffer.frames() * 2;
  std::vector<int16_t> out(once * times);
  for (size_t i = 0; i < buffer.frames(); ++i) {
    out[2 * i] = sample(buffer.left[i]);
    out[2 * i + 1] = sample(buffer.right[i]);
  }
  for (size_t k = 1; k < times; ++k) std::copy_n(out.begin(), once, out.begin() + k * once);
  return out;
}

}  // namespace sp::runtime::synth

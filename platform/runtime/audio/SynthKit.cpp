#include "platform/runtime/audio/SynthKit.h"

#include <algorithm>
#include <array>

namespace sp::runtime::synth {

namespace {

// Runs a one-pole low-pass round the loop: the first lap only settles its state.
void onePoleLoop(std::vector<float>& x, float g) {
  float y = 0;
  for (float v : x) y += g * (v - y);
  for (float& v : x) v = y += g * (v - y);
}

}  // namespace

const std::array<float, kSineSteps + 1> kSineTable = [] {
  std::array<float, kSineSteps + 1> t{};
  for (int i = 0; i <= kSineSteps; ++i) t[i] = static_cast<float>(std::sin(kTau * i / kSineSteps));
  return t;
}();

void LoopBuffer::mix(const LoopBuffer& other, float gain) {
  for (size_t i = 0; i < frames(); ++i) {
    left[i] += other.left[i] * gain;
    right[i] += other.right[i] * gain;
  }
}

Pan pan(float position) {
  const double angle = (std::clamp(position, -1.0f, 1.0f) + 1) * kTau / 8;
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

void lowpassLoop(std::vector<float>& x, double hz) {
  const float g = onePole(hz);
  onePoleLoop(x, g);
  onePoleLoop(x, g);
}

void echoLoop(std::vector<float>& x, size_t delayFrames, float feedback) {
  if (delayFrames == 0 || delayFrames >= x.size()) return;
  // y[i] = x[i] + feedback * y[i - delay], round the loop: the second lap reads
  // the first lap's tail, whose own echoes have died away by then.
  const std::vector<float> dry = x;
  const size_t n = x.size();
  for (int lap = 0; lap < 2; ++lap) {
    for (size_t i = 0; i < delayFrames; ++i) x[i] = dry[i] + feedback * x[i + n - delayFrames];
    for (size_t i = delayFrames; i < n; ++i) x[i] = dry[i] + feedback * x[i - delayFrames];
  }
}

std::vector<int16_t> toPcm(const LoopBuffer& buffer, float peak) {
  float highest = 0;
  for (size_t i = 0; i < buffer.frames(); ++i)
    highest = std::max({highest, std::abs(buffer.left[i]), std::abs(buffer.right[i])});
  const float gain = highest > 0 ? peak * 32767.0f / highest : 0.0f;
  // Rounds half away from zero; the gain keeps every value inside 16 bits.
  const auto sample = [gain](float v) {
    v *= gain;
    return static_cast<int16_t>(v + (v < 0 ? -0.5f : 0.5f));
  };
  std::vector<int16_t> out(buffer.frames() * 2);
  for (size_t i = 0; i < buffer.frames(); ++i) {
    out[2 * i] = sample(buffer.left[i]);
    out[2 * i + 1] = sample(buffer.right[i]);
  }
  return out;
}

}  // namespace sp::runtime::synth

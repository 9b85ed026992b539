#include "platform/runtime/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/audio/Instruments.h"

namespace sp::runtime::synth {

namespace {

constexpr Pan kCentre{0.7071f, 0.7071f};
constexpr float kPeak = 0.8f;

size_t at(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

// Whole cycles of about `hz` over the clip, so the partial repeats with it.
double cyclesNear(double hz, size_t frames) {
  return std::max(1.0, std::round(hz * static_cast<double>(frames) / kRate));
}

// A sine partial making `cycles` whole turns over the loop.
void partial(LoopBuffer& out, double cycles, float gain, double phase) {
  const double step = cycles / static_cast<double>(out.frames());
  out.add(0, out.frames(), kCentre.left, kCentre.right, [&](size_t) {
    const float v = sine(phase) * gain;
    phase += step;
    if (phase >= 1) phase -= 1;
    return v;
  });
}

// Noise between two cutoffs, round the loop.
std::vector<float> bandNoise(size_t frames, double lowHz, double highHz, uint32_t seed) {
  Noise noise(seed);
  std::vector<float> high(frames);
  for (float& v : high) v = noise.next();
  std::vector<float> low = high;
  lowpassLoop(high, highHz);
  lowpassLoop(low, lowHz);
  for (size_t i = 0; i < frames; ++i) high[i] -= low[i];
  return high;
}

void addMono(LoopBuffer& out, const std::vector<float>& mono, float gain) {
  out.add(0, mono.size(), kCentre.left * gain, kCentre.right * gain,
          [&](size_t i) { return mono[i]; });
}

std::vector<int16_t> engine(size_t frames) {
  LoopBuffer out(frames);
  // A four-stroke's firing gives strong even orders over a weaker half-order
  // ladder; the game's pitch slides the whole ladder with the revs.
  const double half = cyclesNear(27.5, frames);
  Noise phases(0xE2C1u);
  for (int n = 1; n <= 24; ++n) {
    const float gain = n % 2 == 0 ? 1.0f / std::pow(n / 2.0f, 0.75f) : 0.3f / std::pow(n, 0.9f);
    partial(out, half * n, gain, (phases.next() + 1) / 2);
  }
  addMono(out, bandNoise(frames, 40, 400, 0xE2C2u), 2.0f);
  // A little saturation for grit; it keeps the loop a loop.
  for (size_t i = 0; i < frames; ++i) {
    out.left[i] = std::tanh(out.left[i] * 0.6f);
    out.right[i] = std::tanh(out.right[i] * 0.6f);
  }
  return toPcm(out, kPeak);
}

std::vector<int16_t> skid(size_t frames) {
  LoopBuffer out(frames);
  const double n = static_cast<double>(frames);
  const double carrier = cyclesNear(950, frames);
  const double vibrato = cyclesNear(6, frames), wobble = cyclesNear(2.5, frames);
  // Over whole vibrato turns the frequency swing sums to nothing, so the
  // carrier still makes whole turns over the clip.
  double phase = 0;
  out.add(0, frames, kCentre.left, kCentre.right, [&](size_t i) {
    const double t = static_cast<double>(i) / n;
    const double swing = 40.0 / kRate * std::sin(kTau * vibrato * t);
    double second = phase * 2;
    if (second >= 1) second -= 1;
    const float v = (0.5f * sine(phase) + 0.2f * sine(second)) *
                    (1.0f + 0.3f * static_cast<float>(std::sin(kTau * wobble * t)));
    phase += carrier / n + swing;
    phase -= std::floor(phase);
    return v;
  });
  addMono(out, bandNoise(frames, 600, 3500, 0x5C1Du), 1.5f);
  return toPcm(out, kPeak);
}

// One-shots render with room for their tails, then end in a short fade.
constexpr double kRoom = 1.0;

std::vector<int16_t> finish(LoopBuffer& out, size_t frames) {
  out.left.resize(frames);
  out.right.resize(frames);
  const size_t fade = std::min(frames, at(0.01));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    out.left[frames - 1 - i] *= g;
    out.right[frames - 1 - i] *= g;
  }
  return toPcm(out, kPeak);
}

std::vector<int16_t> hit(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0x417u);
  kick(out, 0, 1.0f, 40);
  for (size_t k = 0; k < 3; ++k) snare(out, at(0.004 * k), 0.5f, noise);
  for (double hz : {320.0, 475.0, 610.0})
    plucked(out, at(0.005), at(0.3), {hz, Wave::Triangle, 0.15f, pan(hz > 400 ? 0.3f : -0.3f)},
            0.09);
  return finish(out, frames);
}

std::vector<int16_t> checkpoint(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  plucked(out, 0, at(0.6), {noteHz(88), Wave::Bell, 0.5f, pan(-0.2f)}, 0.3);
  plucked(out, at(0.09), at(0.7), {noteHz(95), Wave::Bell, 0.5f, pan(0.2f)}, 0.35);
  return finish(out, frames);
}

std::vector<int16_t> star(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0x57A2u);
  const int notes[] = {84, 88, 91, 96};
  for (size_t k = 0; k < 4; ++k) {
    const float p = -0.45f + 0.3f * static_cast<float>(k);
    plucked(out, at(0.06 * k), at(0.4), {noteHz(notes[k]), Wave::Triangle, 0.4f, pan(p)}, 0.2);
    hat(out, at(0.06 * k + 0.03), 0.15f, pan(-p), noise);
  }
  return finish(out, frames);
}

std::vector<int16_t> cash(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0xCA54u);
  hat(out, 0, 0.5f, kCentre, noise);
  kick(out, 0, 0.25f, 70);
  plucked(out, at(0.05), at(0.8), {noteHz(96), Wave::Bell, 0.45f, pan(-0.25f)}, 0.4);
  plucked(out, at(0.05), at(0.8), {noteHz(100), Wave::Bell, 0.4f, pan(0.25f)}, 0.45);
  return finish(out, frames);
}

std::vector<int16_t> click(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0xC11Cu);
  plucked(out, 0, at(0.03), {1800, Wave::Triangle, 0.6f, kCentre}, 0.012);
  hat(out, 0, 0.2f, kCentre, noise);
  return finish(out, frames);
}

struct Recipe {
  std::string_view name;
  std::vector<int16_t> (*make)(size_t frames);
};
constexpr Recipe kRecipes[] = {{"engine", engine},       {"skid", skid}, {"hit", hit},
                               {"checkpoint", checkpoint}, {"star", star}, {"cash", cash},
                               {"click", click}};

const Recipe* find(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

bool isSound(std::string_view name) { return find(name) != nullptr; }

std::vector<int16_t> makeSound(std::string_view name, size_t frames) {
  const Recipe* r = find(name);
  return r ? r->make(frames) : std::vector<int16_t>();
}

}  // namespace sp::runtime::synth

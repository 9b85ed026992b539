#include "platform/runtime/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/audio/Instruments.h"

namespace sp::runtime::synth {

namespace {

constexpr float kPeak = 0.8f;

size_t at(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

// Whole cycles of about `hz` over the clip, so the partial repeats with it.
double cyclesNear(double hz, size_t frames) {
  return std::max(1.0, std::round(hz * static_cast<double>(frames) / kRate));
}

Frame centred(float v) { return {v * kCentre.left, v * kCentre.right}; }

// A sine partial making `cycles` whole turns over the loop. The phase runs in
// double precision: in float its rounding would add up over a long clip and
// the last turn would miss the first.
void partial(LoopBuffer& out, double cycles, float gain, double phase) {
  const double step = cycles / static_cast<double>(out.frames());
  out.add(0, out.frames(), [&](size_t) {
    const float v = sine(static_cast<float>(phase)) * gain;
    phase += step;
    if (phase >= 1) phase -= 1;
    return centred(v);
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
  out.add(0, mono.size(), [&](size_t i) { return centred(mono[i] * gain); });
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
  out.add(0, frames, [&](size_t i) {
    const double t = static_cast<double>(i) / n;
    const double swing = 40.0 / kRate * std::sin(kTau * vibrato * t);
    const auto p = static_cast<float>(phase);
    const float v = (0.5f * sine(p) + 0.2f * sine(octave(p))) *
                    (1.0f + 0.3f * static_cast<float>(std::sin(kTau * wobble * t)));
    phase += carrier / n + swing;
    phase -= std::floor(phase);
    return centred(v);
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

constexpr Frame kWhole{1, 1};

std::vector<int16_t> hit(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0x417u);
  out.add(kick(40), 0, kWhole);
  for (size_t k = 0; k < 3; ++k) out.add(snare(noise), at(0.004 * k), {0.5f, 0.5f});
  const Voice clank[] = {
      {320, 0.15f, pan(-0.3f)}, {475, 0.15f, pan(0.3f)}, {610, 0.15f, pan(0.3f)}};
  out.add(plucked(at(0.3), Wave::Triangle, clank, 0.09), at(0.005), kWhole);
  return finish(out, frames);
}

std::vector<int16_t> checkpoint(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  const Voice low[] = {{noteHz(88), 0.5f, pan(-0.2f)}};
  const Voice high[] = {{noteHz(95), 0.5f, pan(0.2f)}};
  out.add(plucked(at(0.6), Wave::Bell, low, 0.3), 0, kWhole);
  out.add(plucked(at(0.7), Wave::Bell, high, 0.35), at(0.09), kWhole);
  return finish(out, frames);
}

std::vector<int16_t> star(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0x57A2u);
  const int notes[] = {84, 88, 91, 96};
  for (size_t k = 0; k < 4; ++k) {
    const float p = -0.45f + 0.3f * static_cast<float>(k);
    const Voice note[] = {{noteHz(notes[k]), 0.4f, pan(p)}};
    out.add(plucked(at(0.4), Wave::Triangle, note, 0.2), at(0.06 * k), kWhole);
    const Frame side = pan(-p);
    out.add(hat(noise), at(0.06 * k + 0.03), {0.2f * side.left, 0.2f * side.right});
  }
  return finish(out, frames);
}

std::vector<int16_t> cash(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0xCA54u);
  out.add(hat(noise), 0, {0.5f, 0.5f});
  out.add(kick(70), 0, {0.25f, 0.25f});
  const Voice ching[] = {{noteHz(96), 0.45f, pan(-0.25f)}, {noteHz(100), 0.4f, pan(0.25f)}};
  out.add(plucked(at(0.8), Wave::Bell, ching, 0.4), at(0.05), kWhole);
  return finish(out, frames);
}

std::vector<int16_t> click(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  Noise noise(0xC11Cu);
  const Voice tick[] = {{1800, 0.6f, kCentre}};
  out.add(plucked(at(0.03), Wave::Triangle, tick, 0.012), 0, kWhole);
  out.add(hat(noise), 0, {0.2f, 0.2f});
  return finish(out, frames);
}

// The countdown's end: a bright fifth over its root, held a little.
std::vector<int16_t> go(size_t frames) {
  LoopBuffer out(frames + at(kRoom));
  const Voice chord[] = {
      {noteHz(84), 0.4f, pan(-0.2f)}, {noteHz(91), 0.35f, pan(0.2f)}, {noteHz(96), 0.3f, kCentre}};
  out.add(plucked(at(0.9), Wave::Bell, chord, 0.6), 0, kWhole);
  return finish(out, frames);
}

struct Recipe {
  std::string_view name;
  std::vector<int16_t> (*make)(size_t frames);
};
constexpr Recipe kRecipes[] = {{"engine", engine},         {"skid", skid}, {"hit", hit},
                               {"checkpoint", checkpoint}, {"star", star}, {"cash", cash},
                               {"click", click},           {"go", go}};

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

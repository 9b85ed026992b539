#include "platform/runtime/audio/Instruments.h"

#include <algorithm>

namespace sp::runtime::synth {

namespace {

constexpr Pan kCentre{0.7071f, 0.7071f};

size_t framesOf(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
float decayPerFrame(double seconds) { return static_cast<float>(std::exp(-1.0 / (seconds * kRate))); }

float wave(Wave w, double phase, double step) {
  switch (w) {
    case Wave::Saw:
      return saw(phase, step);
    case Wave::Square:
      return square(phase, step);
    case Wave::Triangle:
      return triangle(phase);
    case Wave::Bell: {
      double second = phase * 2;
      if (second >= 1) second -= 1;
      return sine(phase) + 0.3f * sine(second);
    }
  }
  return 0;
}

// An oscillator whose phase runs on from call to call.
struct Oscillator {
  Wave shape;
  double step;
  double phase = 0;
  float next() {
    const float v = wave(shape, phase, step);
    phase += step;
    if (phase >= 1) phase -= 1;
    return v;
  }
};

}  // namespace

void held(LoopBuffer& out, size_t start, size_t frames, const Tone& tone, double attack,
          double release) {
  const float attackFrames = static_cast<float>(std::max<size_t>(1, framesOf(attack)));
  const size_t releaseFrames = std::max<size_t>(1, framesOf(release));
  const float fade = 1.0f / static_cast<float>(releaseFrames);
  Oscillator osc{tone.wave, tone.hz / kRate};
  out.add(start, frames + releaseFrames, tone.pan.left, tone.pan.right, [&](size_t i) {
    float env = std::min(1.0f, static_cast<float>(i) / attackFrames);
    if (i >= frames) env *= 1.0f - static_cast<float>(i - frames + 1) * fade;
    return osc.next() * env * tone.gain;
  });
}

void plucked(LoopBuffer& out, size_t start, size_t frames, const Tone& tone, double decay) {
  const size_t attackFrames = framesOf(0.003);
  const size_t fadeFrames = framesOf(0.005);
  const float k = decayPerFrame(decay);
  float env = tone.gain;
  Oscillator osc{tone.wave, tone.hz / kRate};
  out.add(start, frames + fadeFrames, tone.pan.left, tone.pan.right, [&](size_t i) {
    float shape = i < attackFrames ? static_cast<float>(i) / static_cast<float>(attackFrames) : 1;
    if (i >= frames)
      shape *= 1.0f - static_cast<float>(i - frames + 1) / static_cast<float>(fadeFrames);
    env *= k;
    return osc.next() * env * shape;
  });
}

void kick(LoopBuffer& out, size_t start, float gain, double hz) {
  const float sweepDecay = decayPerFrame(0.03);
  const float ampDecay = decayPerFrame(0.2);
  const float attackFrames = static_cast<float>(framesOf(0.002));
  float sweep = 2, amp = gain;
  double phase = 0;
  out.add(start, framesOf(0.45), kCentre.left, kCentre.right, [&](size_t i) {
    const float v = sine(phase) * amp * std::min(1.0f, static_cast<float>(i) / attackFrames);
    phase += hz * (1 + sweep) / kRate;
    if (phase >= 1) phase -= 1;
    sweep *= sweepDecay;
    amp *= ampDecay;
    return v;
  });
}

void snare(LoopBuffer& out, size_t start, float gain, Noise& noise) {
  const float toneDecay = decayPerFrame(0.05);
  const float noiseDecay = decayPerFrame(0.09);
  const size_t frames = framesOf(0.3);
  const float g = onePole(1500);
  float toneAmp = gain * 0.6f, noiseAmp = gain, low = 0;
  double phase = 0;
  out.add(start, frames, kCentre.left, kCentre.right, [&](size_t i) {
    const float n = noise.next();
    low += g * (n - low);
    const float tail = 1.0f - static_cast<float>(i) / static_cast<float>(frames);
    const float v = (sine(phase) * toneAmp + (n - low) * noiseAmp) * std::min(1.0f, i / 40.0f) * tail;
    phase += 185.0 / kRate;
    if (phase >= 1) phase -= 1;
    toneAmp *= toneDecay;
    noiseAmp *= noiseDecay;
    return v;
  });
}

void hat(LoopBuffer& out, size_t start, float gain, Pan pan, Noise& noise) {
  const float decay = decayPerFrame(0.02);
  const size_t frames = framesOf(0.09);
  float amp = gain, previous = 0;
  out.add(start, frames, pan.left, pan.right, [&](size_t i) {
    const float n = noise.next();
    const float v = (n - previous) * amp * std::min(1.0f, i / 20.0f) *
                    (1.0f - static_cast<float>(i) / static_cast<float>(frames));
    previous = n;
    amp *= decay;
    return v;
  });
}

}  // namespace sp::runtime::synth

#include "platform/runtime/audio/Instruments.h"

#include <algorithm>

namespace sp::runtime::synth {

namespace {

constexpr Pan kCentre{0.7071f, 0.7071f};

size_t framesOf(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
float decayPerFrame(double seconds) { return static_cast<float>(std::exp(-1.0 / (seconds * kRate))); }

// A linear ramp from 0 to 1 over `frames` frames, then 1; additions only, per frame.
struct Ramp {
  explicit Ramp(size_t frames) : step(1.0f / static_cast<float>(std::max<size_t>(1, frames))) {}
  float next() {
    const float v = value;
    value = std::min(1.0f, value + step);
    return v;
  }
  float step, value = 0;
};

// An oscillator whose phase runs on from call to call.
struct Oscillator {
  Wave shape;
  double step;
  double phase = 0;
  float next() {
    float v = 0;
    switch (shape) {
      case Wave::Saw:
        v = saw(phase, step);
        break;
      case Wave::Square:
        v = square(phase, step);
        break;
      case Wave::Triangle:
        v = triangle(phase);
        break;
      case Wave::Bell:
        v = sine(phase) + 0.3f * sine(phase * 2);
        break;
    }
    phase += step;
    if (phase >= 1) phase -= 1;
    return v;
  }
};

}  // namespace

void held(LoopBuffer& out, size_t start, size_t frames, const Tone& tone, double attack,
          double release) {
  const size_t releaseFrames = std::max<size_t>(1, framesOf(release));
  const float fade = 1.0f / static_cast<float>(releaseFrames);
  Ramp rise(framesOf(attack));
  float level = 1;
  Oscillator osc{tone.wave, tone.hz / kRate};
  out.add(start, frames + releaseFrames, tone.pan.left, tone.pan.right, [&](size_t i) {
    if (i >= frames) level -= fade;
    return osc.next() * rise.next() * level * tone.gain;
  });
}

void plucked(LoopBuffer& out, size_t start, size_t frames, const Tone& tone, double decay) {
  const size_t fadeFrames = framesOf(0.005);
  const float fade = 1.0f / static_cast<float>(fadeFrames);
  const float k = decayPerFrame(decay);
  float env = tone.gain, level = 1;
  Ramp rise(framesOf(0.003));
  Oscillator osc{tone.wave, tone.hz / kRate};
  out.add(start, frames + fadeFrames, tone.pan.left, tone.pan.right, [&](size_t i) {
    if (i >= frames) level -= fade;
    env *= k;
    return osc.next() * rise.next() * env * level;
  });
}

void kick(LoopBuffer& out, size_t start, float gain, double hz) {
  const float sweepDecay = decayPerFrame(0.03);
  const float ampDecay = decayPerFrame(0.2);
  const double step = hz / kRate;
  Ramp rise(framesOf(0.002));
  float sweep = 2, amp = gain;
  double phase = 0;
  out.add(start, framesOf(0.45), kCentre.left, kCentre.right, [&](size_t) {
    const float v = sine(phase) * amp * rise.next();
    phase += step * (1 + sweep);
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
  const float fade = 1.0f / static_cast<float>(frames);
  const float g = onePole(1500);
  Ramp rise(40);
  float toneAmp = gain * 0.6f, noiseAmp = gain, low = 0, tail = 1;
  double phase = 0;
  out.add(start, frames, kCentre.left, kCentre.right, [&](size_t) {
    const float n = noise.next();
    low += g * (n - low);
    const float v = (sine(phase) * toneAmp + (n - low) * noiseAmp) * rise.next() * tail;
    phase += 185.0 / kRate;
    if (phase >= 1) phase -= 1;
    toneAmp *= toneDecay;
    noiseAmp *= noiseDecay;
    tail -= fade;
    return v;
  });
}

void hat(LoopBuffer& out, size_t start, float gain, Pan pan, Noise& noise) {
  const float decay = decayPerFrame(0.02);
  const size_t frames = framesOf(0.09);
  const float fade = 1.0f / static_cast<float>(frames);
  Ramp rise(20);
  float amp = gain, previous = 0, tail = 1;
  out.add(start, frames, pan.left, pan.right, [&](size_t) {
    const float n = noise.next();
    // The difference of white noise: only the hiss is left.
    const float v = (n - previous) * amp * rise.next() * tail;
    previous = n;
    amp *= decay;
    tail -= fade;
    return v;
  });
}

}  // namespace sp::runtime::synth

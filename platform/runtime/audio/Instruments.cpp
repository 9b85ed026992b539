/*
 * Renders notes and drum hits one frame at a time into buffers returned by value. The two kinds of
 * note share a path: the waveform is picked once, the voices are summed to a stereo frame, and an
 * envelope scales it. The drums build a single mono sample instead and spread it with kCentre. The
 * lambdas passed to LoopBuffer::add carry phase and envelope state between calls, so they count on
 * running once per frame, in order.
 */
#include "platform/runtime/audio/Instruments.h"

#include <algorithm>
#include <array>

namespace sp::runtime::synth {

namespace {

constexpr size_t kMaxVoices = 8;

size_t framesOf(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
// The factor that, applied once per frame, brings a level down to 1/e (about 0.37) after
// `seconds`.
float decayPerFrame(double seconds) {
  return static_cast<float>(std::exp(-1.0 / (seconds * kRate)));
}

// A linear ramp from 0 to 1 over `frames` frames, then 1; additions only, per frame.
struct Ramp {
  // At least one frame, so a zero-length ramp does not divide by zero: it gives 0 once, then 1.
  explicit Ramp(size_t frames) : step(1.0f / static_cast<float>(std::max<size_t>(1, frames))) {}
  float next() {
    const float v = value;
    value = std::min(1.0f, value + step);
    return v;
  }
  float step, value = 0;
};

// Calls `play` with the wave as a function of (phase, step), so that every
// voice loop is compiled once per wave instead of switching per sample.
template <class F>
void withWave(Wave w, F&& play) {
  switch (w) {
    case Wave::Saw:
      return play([](float p, float step) { return saw(p, step); });
    case Wave::Square:
      return play([](float p, float step) { return square(p, step); });
    case Wave::Triangle:
      return play([](float p, float) { return triangle(p); });
    case Wave::Bell:
      return play([](float p, float) { return sine(p) + 0.3f * sine(octave(p)); });
  }
}

// Up to kMaxVoices oscillators of one wave, summed to a stereo frame per call.
struct Chorus {
  // Voices past the first kMaxVoices are left out, which keeps the fixed arrays in bounds.
  explicit Chorus(std::span<const Voice> voices) : count(std::min(voices.size(), kMaxVoices)) {
    for (size_t v = 0; v < count; ++v) {
      step[v] = static_cast<float>(voices[v].hz / kRate);
      left[v] = voices[v].gain * voices[v].pan.left;
      right[v] = voices[v].gain * voices[v].pan.right;
    }
  }
  template <class W>
  Frame next(W wave) {
    Frame f;
    for (size_t v = 0; v < count; ++v) {
      const float s = wave(phase[v], step[v]);
      f.left += s * left[v];
      f.right += s * right[v];
      phase[v] += step[v];
      // One subtraction is enough while the step is below 1, that is, for pitches under kRate.
      if (phase[v] >= 1) phase[v] -= 1;
    }
    return f;
  }
  size_t count;
  std::array<float, kMaxVoices> step{}, phase{}, left{}, right{};
};

Frame scaled(Frame f, float g) { return {f.left * g, f.right * g}; }

}  // namespace

LoopBuffer held(size_t frames, Wave wave, std::span<const Voice> voices, double attack,
                double release) {
  // The release is added after `frames`, so the buffer outlasts the note. With 4 release frames
  // the level runs 0.75, 0.5, 0.25, 0.
  const size_t releaseFrames = std::max<size_t>(1, framesOf(release));
  const float fade = 1.0f / static_cast<float>(releaseFrames);
  Ramp rise(framesOf(attack));
  float level = 1;
  Chorus chorus(voices);
  LoopBuffer out(frames + releaseFrames);
  withWave(wave, [&](auto shape) {
    out.add(0, out.frames(), [&](size_t i) {
      if (i >= frames) level -= fade;
      return scaled(chorus.next(shape), rise.next() * level);
    });
  });
  return out;
}

LoopBuffer plucked(size_t frames, Wave wave, std::span<const Voice> voices, double decay) {
  // With a decay as long as the note, the envelope is still near 0.37 at the cut; these extra 5 ms
  // take it down to zero without a click.
  const size_t fadeFrames = framesOf(0.005);
  const float fade = 1.0f / static_cast<float>(fadeFrames);
  const float k = decayPerFrame(decay);
  float env = 1, level = 1;
  Ramp rise(framesOf(0.003));
  Chorus chorus(voices);
  LoopBuffer out(frames + fadeFrames);
  withWave(wave, [&](auto shape) {
    out.add(0, out.frames(), [&](size_t i) {
      if (i >= frames) level -= fade;
      env *= k;
      return scaled(chorus.next(shape), rise.next() * env * level);
    });
  });
  return out;
}

LoopBuffer kick(double hz) {
  const float sweepDecay = decayPerFrame(0.03);
  const float ampDecay = decayPerFrame(0.2);
  const auto step = static_cast<float>(hz / kRate);
  Ramp rise(framesOf(0.002));
  // The sweep adds to the base step: at 48 Hz the thump starts at 144 Hz and after 0.03 s, with
  // sweep near 0.74, is at about 83 Hz.
  float sweep = 2, amp = 1, phase = 0;
  LoopBuffer out(framesOf(0.45));
  out.add(0, out.frames(), [&](size_t) {
    const float v = sine(phase) * amp * rise.next();
    phase += step * (1 + sweep);
    if (phase >= 1) phase -= 1;
    sweep *= sweepDecay;
    amp *= ampDecay;
    return scaled(kCentre, v);
  });
  return out;
}

LoopBuffer snare(Noise& noise) {
  const float toneDecay = decayPerFrame(0.05);
  const float noiseDecay = decayPerFrame(0.09);
  LoopBuffer out(framesOf(0.3));
  const float fade = 1.0f / static_cast<float>(out.frames());
  const float g = onePole(1500);
  const float step = 185.0f / kRate;
  Ramp rise(40);
  float toneAmp = 0.6f, noiseAmp = 1, low = 0, tail = 1, phase = 0;
  out.add(0, out.frames(), [&](size_t) {
    const float n = noise.next();
    // `low` tracks the slow part of the noise; subtracting it below leaves the bright part for the
    // rattle over the 185 Hz tone.
    low += g * (n - low);
    const float v = (sine(phase) * toneAmp + (n - low) * noiseAmp) * rise.next() * tail;
    phase += step;
    if (phase >= 1) phase -= 1;
    toneAmp *= toneDecay;
    noiseAmp *= noiseDecay;
    // The decays alone never reach zero, so this straight line across the whole buffer closes the
    // sound at its end.
    tail -= fade;
    return scaled(kCentre, v);
  });
  return out;
}

LoopBuffer hat(Noise& noise) {
  const float decay = decayPerFrame(0.02);
  LoopBuffer out(framesOf(0.09));
  const float fade = 1.0f / static_cast<float>(out.frames());
  Ramp rise(20);
  float amp = 1, previous = 0, tail = 1;
  out.add(0, out.frames(), [&](size_t) {
    // One draw per frame from the caller's generator, so the order in which drums are rendered
    // affects their samples.
    const float n = noise.next();
    // The difference of white noise: only the hiss is left.
    const float v = (n - previous) * amp * rise.next() * tail;
    previous = n;
    amp *= decay;
    tail -= fade;
    return scaled(kCentre, v);
  });
  return out;
}

}  // namespace sp::runtime::synth

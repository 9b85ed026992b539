// The voices the music and the sound effects play into a loop buffer: held
// and plucked tones, and three drums.
//
// Each call adds one note at a frame of the loop (wrapping round its end) and
// costs only the frames the note sounds. Envelopes start and end at zero, so
// no note clicks on or off.
#pragma once

#include <cstddef>

#include "platform/runtime/audio/SynthKit.h"

namespace sp::runtime::synth {

enum class Wave { Saw, Square, Triangle, Bell };

struct Tone {
  double hz = 440;
  Wave wave = Wave::Saw;
  float gain = 1;
  Pan pan{0.7071f, 0.7071f};
};

// Rises over `attack` seconds, holds for `frames`, then fades over `release` seconds.
void held(LoopBuffer& out, size_t start, size_t frames, const Tone& tone, double attack,
          double release);
// Struck: dies away with time constant `decay` seconds, cut after `frames`.
void plucked(LoopBuffer& out, size_t start, size_t frames, const Tone& tone, double decay);

// A sine thump falling from `hz` * 3 to `hz`.
void kick(LoopBuffer& out, size_t start, float gain, double hz = 48);
void snare(LoopBuffer& out, size_t start, float gain, Noise& noise);
void hat(LoopBuffer& out, size_t start, float gain, Pan pan, Noise& noise);

}  // namespace sp::runtime::synth

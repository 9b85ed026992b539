// The voices the music and the sound effects are played with: held and
// plucked notes, and three drums.
//
// Each returns the sound as a one-shot buffer just long enough for it, to be
// added into a loop where it plays (LoopBuffer::add), so a note or a drum hit
// that recurs is rendered once. A note may be a chord: up to eight voices of
// one wave under one envelope, computed in one pass. Envelopes start and end
// at zero, so nothing clicks on or off.
#pragma once

#include <cstddef>
#include <span>

#include "platform/runtime/audio/SynthKit.h"

namespace sp::runtime::synth {

enum class Wave { Saw, Square, Triangle, Bell };

struct Voice {
  double hz = 440;
  float gain = 1;
  Frame pan{0.7071f, 0.7071f};  // gains from synth::pan
};

// Rises over `attack` seconds, holds for `frames`, then fades over `release` seconds.
LoopBuffer held(size_t frames, Wave wave, std::span<const Voice> voices, double attack,
                double release);
// Struck: dies away with time constant `decay` seconds, cut after `frames`.
LoopBuffer plucked(size_t frames, Wave wave, std::span<const Voice> voices, double decay);

// A sine thump falling from `hz` * 3 to `hz`; the drums play at full scale, centred.
LoopBuffer kick(double hz = 48);
LoopBuffer snare(Noise& noise);
LoopBuffer hat(Noise& noise);

}  // namespace sp::runtime::synth

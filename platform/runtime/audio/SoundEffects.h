// The car's and the game's sounds, synthesised by name.
//
//   engine      a loopable engine note; the game bends it with the source's pitch
//   skid        a loopable tyre squeal over road hiss
//   hit         a crash: a thump, crunch and clank
//   checkpoint  a bright two-note chime
//   star        a rising sparkle
//   cash        a till's "ka-ching"
//   click       a short tick for buttons
//   go          a bright held chord when the countdown ends
//
// The loopable ones are built only from partials and noise that repeat over
// the clip, so any length joins up. The others fit their tail into the length
// and fade out before its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sp::runtime::synth {

bool isSound(std::string_view name);
// Interleaved 16-bit stereo, `frames` frames; empty for a name that is no sound.
std::vector<int16_t> makeSound(std::string_view name, size_t frames);

}  // namespace sp::runtime::synth

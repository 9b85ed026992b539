// Plays a music style into a track of an exact length that loops seamlessly.
//
// A track is one pattern of 8, 12 or 16 bars laid end to end a whole number of
// times; the pattern count and bar count are picked so that the tempo comes
// closest to the style's while the track keeps the asked length to the
// sample. The pattern builds up: the first four bars of a long one play the
// drums lighter, the second half adds the arpeggio, the last bar ends on a
// snare fill that leads back to the top. Only the pattern is rendered, into a
// loop buffer, so the cost is that of its bars, not of the whole track.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/audio/MusicStyles.h"

namespace sp::runtime::synth {

// Interleaved 16-bit stereo at kRate, `frames` frames long.
std::vector<int16_t> composeMusic(const MusicStyle& style, size_t frames);

}  // namespace sp::runtime::synth

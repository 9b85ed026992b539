// The five music tracks, written as data: chords, tempo, sounds and the
// rhythm of each part over one bar of sixteen steps.
//
// Step strings read left to right, one character per sixteenth: 'x' a drum
// hit; for the bass a digit (0 the chord's root, 1 its fifth, 2 the octave)
// held until the next one; for the arpeggio a digit naming a chord note
// (0-3, 4-7 the same an octave up); '.' rests.
#pragma once

#include <array>
#include <string_view>

#include "platform/runtime/audio/Instruments.h"

namespace sp::runtime::synth {

struct Chord {
  int bass;                  // MIDI note of the root in the bass
  std::array<int, 4> notes;  // MIDI notes of the pad voicing
};

struct MusicStyle {
  std::string_view name;
  double bpm;
  std::array<Chord, 4> chords;  // one a bar, round and round
  Wave pad;
  double padCutoff;  // Hz
  bool padStabs;     // short off-beat chords instead of held ones
  Wave lead;
  std::string_view arp, bass, kick, snare, hat;
  float swing;  // how far each odd sixteenth is late, in steps
  float echo;   // feedback of the arpeggio's echo; 0 for none
};

// The style of a track by name, or nullptr.
const MusicStyle* findStyle(std::string_view name);

}  // namespace sp::runtime::synth

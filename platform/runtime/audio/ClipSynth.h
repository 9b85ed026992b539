// Every audio clip of the game, synthesised from its name: the game ships no
// sound files.
//
//   ClipSynth clips;
//   const std::vector<int16_t>& pcm = clips.samples({"menu", 96});
//
// Music: "showcase", "menu", "cruise", "nightdrive", "sandstorm" (MusicStyles.h),
// each a loop of chords, bass, drums and an arpeggio. Sounds: "engine",
// "skid", "hit", "checkpoint", "star", "cash", "click" (SoundEffects.h).
// Samples are interleaved 16-bit stereo at 44.1 kHz and exactly as long as the
// clip says (rounded to a frame). Looping clips join end to start without a
// click. A clip is made on first use and kept; the same clip gives the same
// bytes on every run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Audio.h"

namespace sp::runtime {

class ClipSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kMaxSeconds = 600;

  static bool knows(std::string_view name);
  // Throws std::invalid_argument for a name it does not know or a length
  // outside (0, kMaxSeconds]. The reference lives as long as the ClipSynth.
  const std::vector<int16_t>& samples(const AudioClip& clip);

 private:
  std::map<std::pair<std::string, float>, std::vector<int16_t>> made_;
};

}  // namespace sp::runtime

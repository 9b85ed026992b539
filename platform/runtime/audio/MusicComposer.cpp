#include "platform/runtime/audio/MusicComposer.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace sp::runtime::synth {

namespace {

struct Plan {
  int cycles = 2;      // chord cycles (four bars) in the pattern
  size_t repeats = 1;  // patterns in the track
};

// The pattern shape whose tempo misses the style's least, among those that
// cut the track into whole-frame chord cycles.
Plan choosePlan(double bpm, size_t frames) {
  const double seconds = static_cast<double>(frames) / kRate;
  Plan best;
  double bestMiss = std::numeric_limits<double>::infinity();
  for (int cycles : {4, 3, 2})
    for (size_t k = 1; k <= 64; ++k) {
      const size_t allCycles = k * static_cast<size_t>(cycles);
      if (allCycles > frames || frames % allCycles != 0) continue;
      const double tempo = 240.0 * 4 * static_cast<double>(allCycles) / seconds;
      const double miss = std::abs(std::log(tempo / bpm));
      if (miss < bestMiss - 1e-9) {
        best = {cycles, k};
        bestMiss = miss;
      }
    }
  return best;
}

uint32_t seedOf(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// Gains that put a centred one-shot at `position`, scaled by `gain`.
Frame placed(float gain, float position) {
  const Frame p = pan(position);
  return {gain * p.left * 1.41421f, gain * p.right * 1.41421f};
}

// The pads and the bass repeat with the chords, so they are rendered for one
// chord cycle and laid into the pattern; the drums and the arpeggio change
// through the pattern and are added over all of it. Every distinct drum and
// note is rendered once and added wherever it plays.
class Score {
 public:
  Score(const MusicStyle& style, const Plan& plan, size_t cycleFrames)
      : style_(style),
        bars_(plan.cycles * 4),
        step_(static_cast<double>(cycleFrames) / 64),
        cycle_(cycleFrames),
        mix_(cycleFrames * static_cast<size_t>(plan.cycles)),
        noise_(seedOf(style.name)),
        kick_(kick()),
        snare_(snare(noise_)),
        hat_(hat(noise_)) {}

  LoopBuffer render() {
    for (int bar = 0; bar < 4; ++bar) {
      pads(bar, style_.chords[static_cast<size_t>(bar)]);
      bass(bar, style_.chords[static_cast<size_t>(bar)]);
    }
    // A filter round a loop that repeats gives what it would give round the repeats.
    lowpassLoop(cycle_.left, style_.padCutoff);
    lowpassLoop(cycle_.right, style_.padCutoff);
    for (int bar = 0; bar < bars_; ++bar) {
      drums(bar);
      if (bar >= bars_ / 2) arpeggio(bar, style_.chords[static_cast<size_t>(bar) % 4]);
    }
    mix_.mix(cycle_);
    return std::move(mix_);
  }

 private:
  size_t at(int bar, int step) const {
    const double late = step % 2 ? style_.swing : 0;
    return static_cast<size_t>((bar * 16 + step + late) * step_ + 0.5);
  }
  size_t steps(double n) const { return static_cast<size_t>(n * step_); }

  void drums(int bar) {
    const bool intro = bars_ >= 12 && bar < 4;
    const bool fill = bar == bars_ - 1;
    for (int s = 0; s < 16; ++s) {
      if (style_.kick[s] == 'x' && (!intro || s % 8 == 0)) mix_.add(kick_, at(bar, s), placed(0.9f, 0));
      if ((style_.snare[s] == 'x' && !intro) || (fill && s >= 12))
        mix_.add(snare_, at(bar, s), placed(0.4f, 0));
      if (style_.hat[s] == 'x') mix_.add(hat_, at(bar, s), placed(s % 4 == 0 ? 0.16f : 0.1f, 0.3f));
    }
  }

  void pads(int bar, const Chord& chord) {
    if (style_.padStabs) {
      std::array<Voice, 4> stab;
      for (size_t n = 0; n < 4; ++n)
        stab[n] = {noteHz(chord.notes[n]), 0.12f, pan(n % 2 ? 0.3f : -0.3f)};
      const LoopBuffer shot = plucked(steps(1.5), style_.pad, stab, 0.2);
      for (int s : {2, 6, 10, 14}) cycle_.add(shot, at(bar, s), {1, 1});
      return;
    }
    // Synth pads get two voices a few cents apart on each note, one either
    // side; an electric piano stays in tune, spread across by note.
    std::array<Voice, 8> voices;
    size_t count = 0;
    for (size_t n = 0; n < 4; ++n) {
      const int note = chord.notes[n];
      if (style_.pad == Wave::Bell) {
        voices[count++] = {noteHz(note), 0.1f, pan(n % 2 ? 0.3f : -0.3f)};
        continue;
      }
      voices[count++] = {noteHz(note - 0.07), 0.07f, pan(-0.45f)};
      voices[count++] = {noteHz(note + 0.07), 0.07f, pan(0.45f)};
    }
    const double attack = style_.pad == Wave::Bell ? 0.02 : 0.08;
    cycle_.add(held(steps(16), style_.pad, std::span(voices.data(), count), attack, 0.35),
               at(bar, 0), {1, 1});
  }

  enum class Part { Bass, Lead };

  // A centred note of a part, rendered the first time it is asked for.
  const LoopBuffer& note(Part part, int midi, int sixteenths) {
    auto [found, fresh] = notes_.try_emplace({part, midi, sixteenths}, 0);
    if (fresh) {
      const bool bass = part == Part::Bass;
      const Voice v[] = {{noteHz(midi), bass ? 0.3f : 0.13f}};
      found->second = plucked(steps(sixteenths * 0.9), bass ? Wave::Saw : style_.lead, v,
                              bass ? 0.3 : 0.18);
    }
    return found->second;
  }

  void bass(int bar, const Chord& chord) {
    static constexpr int kInterval[] = {0, 7, 12};
    for (int s = 0; s < 16; ++s) {
      const char c = style_.bass[s];
      if (c < '0' || c > '2') continue;
      int length = 1;
      while (s + length < 16 && style_.bass[s + length] == '.') ++length;
      cycle_.add(note(Part::Bass, chord.bass + kInterval[c - '0'], length), at(bar, s), {1, 1});
    }
  }

  // Each note comes back every dotted eighth, softer each time and from the
  // other side: a ping-pong echo.
  void arpeggio(int bar, const Chord& chord) {
    for (int s = 0; s < 16; ++s) {
      const char c = style_.arp[s];
      if (c < '0' || c > '7') continue;
      const int index = c - '0';
      const int midi = chord.notes[static_cast<size_t>(index % 4)] + 12 * (index / 4) + 12;
      const LoopBuffer& shot = note(Part::Lead, midi, 2);
      float gain = 1, side = s % 2 ? 0.35f : -0.35f;
      for (size_t echo = 0; gain > 0.03f; ++echo) {
        mix_.add(shot, at(bar, s) + echo * steps(3), placed(gain, side));
        gain *= style_.echo;
        side = echo == 0 ? -2 * side : -side;
      }
    }
  }

  const MusicStyle& style_;
  int bars_;     // in the pattern
  double step_;  // frames in a sixteenth
  LoopBuffer cycle_;  // pads and bass: four bars
  LoopBuffer mix_;    // the pattern
  Noise noise_;
  LoopBuffer kick_, snare_, hat_;
  std::map<std::tuple<Part, int, int>, LoopBuffer> notes_;  // by (part, MIDI note, sixteenths)
};

}  // namespace

std::vector<int16_t> composeMusic(const MusicStyle& style, size_t frames) {
  const Plan plan = choosePlan(style.bpm, frames);
  const size_t cycleFrames = frames / plan.repeats / static_cast<size_t>(plan.cycles);
  return toPcm(Score(style, plan, cycleFrames).render(), 0.8f, plan.repeats);
}

}  // namespace sp::runtime::synth

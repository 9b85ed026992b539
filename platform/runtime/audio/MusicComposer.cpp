#include "platform/runtime/audio/MusicComposer.h"

#include <cmath>
#include <limits>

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

constexpr Pan kCentre{0.7071f, 0.7071f};

// The pads and the bass repeat with the chords, so they are rendered for one
// chord cycle and laid into the pattern; the drums and the arpeggio change
// through the pattern and are rendered over all of it.
class Score {
 public:
  Score(const MusicStyle& style, const Plan& plan, size_t cycleFrames)
      : style_(style),
        bars_(plan.cycles * 4),
        step_(static_cast<double>(cycleFrames) / 64),
        cycle_(cycleFrames),
        lead_(cycleFrames * static_cast<size_t>(plan.cycles)),
        mix_(cycleFrames * static_cast<size_t>(plan.cycles)),
        noise_(seedOf(style.name)) {}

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
    if (style_.echo > 0) {
      // A dotted eighth, a little longer on the right for width.
      const auto delay = static_cast<size_t>(3 * step_);
      echoLoop(lead_.left, delay, style_.echo);
      echoLoop(lead_.right, delay + delay / 8, style_.echo);
    }
    mix_.mix(lead_, 1);
    for (size_t at = 0; at < mix_.frames(); at += cycle_.frames())
      for (size_t i = 0; i < cycle_.frames(); ++i) {
        mix_.left[at + i] += cycle_.left[i];
        mix_.right[at + i] += cycle_.right[i];
      }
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
      if (style_.kick[s] == 'x' && (!intro || s % 8 == 0)) kick(mix_, at(bar, s), 0.9f);
      if ((style_.snare[s] == 'x' && !intro) || (fill && s >= 12))
        snare(mix_, at(bar, s), 0.4f, noise_);
      if (style_.hat[s] == 'x') hat(mix_, at(bar, s), s % 4 == 0 ? 0.16f : 0.1f, pan(0.3f), noise_);
    }
  }

  void pads(int bar, const Chord& chord) {
    if (style_.padStabs) {
      for (int s : {2, 6, 10, 14})
        for (size_t n = 0; n < 4; ++n)
          plucked(cycle_, at(bar, s), steps(1.5),
                  {noteHz(chord.notes[n]), style_.pad, 0.12f, pan(n % 2 ? 0.3f : -0.3f)}, 0.2);
      return;
    }
    // Two voices a few cents apart on each note, one either side.
    for (int note : chord.notes)
      for (double detune : {-0.07, 0.07})
        held(cycle_, at(bar, 0), steps(16),
             {noteHz(note + detune), style_.pad, 0.07f, pan(detune < 0 ? -0.45f : 0.45f)}, 0.08,
             0.35);
  }

  void bass(int bar, const Chord& chord) {
    static constexpr int kInterval[] = {0, 7, 12};
    for (int s = 0; s < 16; ++s) {
      const char c = style_.bass[s];
      if (c < '0' || c > '2') continue;
      int length = 1;
      while (s + length < 16 && style_.bass[s + length] == '.') ++length;
      plucked(cycle_, at(bar, s), steps(length * 0.9),
              {noteHz(chord.bass + kInterval[c - '0']), Wave::Saw, 0.3f, kCentre}, 0.3);
    }
  }

  void arpeggio(int bar, const Chord& chord) {
    for (int s = 0; s < 16; ++s) {
      const char c = style_.arp[s];
      if (c < '0' || c > '7') continue;
      const int index = c - '0';
      const int note = chord.notes[static_cast<size_t>(index % 4)] + 12 * (index / 4) + 12;
      plucked(lead_, at(bar, s), steps(2),
              {noteHz(note), style_.lead, 0.13f, pan(s % 2 ? 0.35f : -0.35f)}, 0.18);
    }
  }

  const MusicStyle& style_;
  int bars_;     // in the pattern
  double step_;  // frames in a sixteenth
  LoopBuffer cycle_;  // pads and bass: four bars
  LoopBuffer lead_, mix_;  // the pattern
  Noise noise_;
};

}  // namespace

std::vector<int16_t> composeMusic(const MusicStyle& style, size_t frames) {
  const Plan plan = choosePlan(style.bpm, frames);
  const size_t cycleFrames = frames / plan.repeats / static_cast<size_t>(plan.cycles);
  const std::vector<int16_t> pattern = toPcm(Score(style, plan, cycleFrames).render(), 0.8f);
  std::vector<int16_t> track;
  track.reserve(frames * 2);
  for (size_t k = 0; k < plan.repeats; ++k) track.insert(track.end(), pattern.begin(), pattern.end());
  return track;
}

}  // namespace sp::runtime::synth

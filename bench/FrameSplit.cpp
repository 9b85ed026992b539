/*
 * Times a loop's turns phase by phase into one flat array and prints the slowest. A turn opens
 * with begin, each lap stores the time since the previous stamp, and the lap of the last phase
 * appends the turn's total. The number of totals is therefore the index of the running turn, which
 * lap and note both rely on.
 */
#include "bench/FrameSplit.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace sp::bench {
namespace {

double millisecondsBetween(FrameSplit::Clock::time_point from, FrameSplit::Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

FrameSplit::FrameSplit(std::vector<std::string> phases, size_t frames)
    : phases_(std::move(phases)), frames_(frames), phaseMs_(frames * phases_.size()) {
  // Zeroed, not only reserved: pages first touched mid-run would read as the game growing.
  totals_.reserve(frames);
}

void FrameSplit::begin() {
  turnStart_ = lapStart_ = Clock::now();
  phase_ = 0;
}

void FrameSplit::lap() {
  Clock::time_point now = Clock::now();
  size_t turn = totals_.size();
  // Turns past frames_ and laps past the last phase are dropped, which keeps the write inside
  // phaseMs_: with 4 phases, phase 2 of turn 3 goes to 3 * 4 + 2 = 14.
  if (turn < frames_ && phase_ < phases_.size()) {
    phaseMs_[turn * phases_.size() + phase_] = millisecondsBetween(lapStart_, now);
    if (phase_ + 1 == phases_.size()) totals_.push_back(millisecondsBetween(turnStart_, now));
  }
  ++phase_;
  lapStart_ = now;
}

// A note made before the turn's last lap gets that turn's index; one made after it gets the next.
void FrameSplit::note(std::string what) { notes_.emplace_back(totals_.size(), std::move(what)); }

void FrameSplit::printWorst(std::ostream& out, size_t count, size_t from) const {
  if (from >= totals_.size()) return;
  std::vector<size_t> turns(totals_.size() - from);
  std::iota(turns.begin(), turns.end(), from);
  count = std::min(count, turns.size());
  std::partial_sort(turns.begin(), turns.begin() + static_cast<std::ptrdiff_t>(count), turns.end(),
                    [&](size_t a, size_t b) { return totals_[a] > totals_[b]; });
  char line[64];
  out << "median of each phase:";
  for (size_t p = 0; p < phases_.size(); ++p) {
    std::vector<double> ms;
    ms.reserve(turns.size());
    for (size_t t : turns) ms.push_back(phaseMs_[t * phases_.size() + p]);
    // An even count takes the upper of the two middle values: index 2 of 4 turns.
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    std::snprintf(line, sizeof line, " %s %.1f", phases_[p].c_str(), ms[ms.size() / 2]);
    out << line;
  }
  out << "\nthe " << count << " longest turns:\n";
  for (size_t i = 0; i < count; ++i) {
    size_t t = turns[i];
    std::snprintf(line, sizeof line, "  turn %6zu  %7.1f ms:", t, totals_[t]);
    out << line;
    for (size_t p = 0; p < phases_.size(); ++p) {
      std::snprintf(line, sizeof line, " %s %.1f", phases_[p].c_str(),
                    phaseMs_[t * phases_.size() + p]);
      out << line;
    }
    for (const auto& [turn, what] : notes_)
      if (turn == t) out << "  (" << what << ")";
    out << "\n";
  }
  for (const auto& [turn, what] : notes_) out << "  turn " << turn << ": " << what << "\n";
}

}  // namespace sp::bench

// Where each loop turn's time goes, phase by phase, so the slow turns of a
// drive can be told apart: a long game step (a level loading), a long draw or
// a swap waiting on the rasteriser.
//
//   FrameSplit split({"events", "game", "draw", "swap"}, frames);
//   each turn:  split.begin();  ... split.lap();  ... split.lap();  ... split.lap();  ...
//   split.lap(); split.note("retry");        // printed beside this turn split.totals(); // each
//   turn's milliseconds, in order split.printWorst(std::cerr, 10, settleTurns);
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

namespace sp::bench {

class FrameSplit {
 public:
  using Clock = std::chrono::steady_clock;

  // The first `frames` turns are recorded, in room taken at once, so recording allocates nothing.
  FrameSplit(std::vector<std::string> phases, size_t frames);

  void begin();
  // Ends the running phase; the phases run in the order given, and the last lap ends the turn.
  void lap();
  void note(std::string what);

  const std::vector<double>& totals() const { return totals_; }
  // The `count` longest turns from turn `from` on, longest first, each with its phases.
  void printWorst(std::ostream& out, size_t count, size_t from) const;

 private:
  std::vector<std::string> phases_;
  size_t frames_;
  std::vector<double> phaseMs_;  // turn after turn, one figure a phase
  std::vector<double> totals_;
  std::vector<std::pair<size_t, std::string>> notes_;
  Clock::time_point turnStart_, lapStart_;
  size_t phase_ = 0;
};

}  // namespace sp::bench

// Where `--play STATE [LEVEL]` and `--autopilot STATE LEVEL` send the game:
// the keys the menu's career screen would write before it loads a map.
//
//   PlayTarget t = PlayTarget::parse("TimeCity", "3");   // throws CommandLineError
//   t.writeTo(store);  engine.LoadScene(t.scene);
//
// STATE is one of the playable mode-and-map states ("TimeCity", "ParkCity",
// "FreeWF", ...); modes with levels take LEVEL (1 when left out), free mode
// takes none.
#pragma once

#include <optional>
#include <string>

#include "platform/Store.h"

namespace sp {

struct PlayTarget {
  std::string state;  // "TimeCity"
  std::string mode;   // "TimeMode"
  int scene = 1;      // 1 city, 2 waterfront, 3 drift arena
  int level = 1;

  static PlayTarget parse(const std::string& state, const std::optional<std::string>& level);
  void writeTo(Store& store) const;
};

}  // namespace sp

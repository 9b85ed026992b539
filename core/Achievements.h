// The reaching rules every part of the game shares.
//
// An achievement is reached only while its state is "NotFinished". A chain is
// a group tested in order at one occasion: the first whose condition holds and
// which is still open is reached, the rest wait for a later occasion. Rows
// tested "each" are reached independently.
#pragma once

#include <initializer_list>

#include "platform/Store.h"

namespace sp {

class StaticScript;

struct AchievementCheck {
  int number;  // 1 to 51
  bool condition;
};

bool achievementOpen(const Store& store, int number);
void reachChain(StaticScript& statics, const Store& store,
                std::initializer_list<AchievementCheck> chain);
void reachEach(StaticScript& statics, const Store& store,
               std::initializer_list<AchievementCheck> checks);

}  // namespace sp

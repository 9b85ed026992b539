// The tips panel: one tip shown at a time, the first drawn at random (never
// the last tip, which reads best after the others), then stepped forwards
// and backwards with wrap-around at both ends.
#pragma once

#include <vector>

#include "platform/Registry.h"

namespace sp {

class TipManager : public Behaviour {
  SP_BEHAVIOUR(TipManager)

 public:
  std::vector<ObjectRef> tipTexts;
  int tipNum = 0;

  void OpenTipsWithRandomTip();
  void ChangeTip(int x);  // +1 next, -1 previous
};

}  // namespace sp

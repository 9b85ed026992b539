// A panel whose lists open at their start every time it is shown (the
// achievements): each scroll view under it goes back to position 0 when the
// panel becomes active, wherever the player left it.
#pragma once

#include "platform/Registry.h"

namespace sp {

class OpensAtStart : public Behaviour {
  SP_BEHAVIOUR(OpensAtStart)

 public:
  void OnEnable() override;
};

}  // namespace sp

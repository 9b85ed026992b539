// The car showcase (scene 4): the car just bought, presented on its own,
// and the way back to the menu, which then opens on the garage.
#pragma once

#include <vector>

#include "platform/Registry.h"

namespace sp {

class AnimationManagerScript : public Behaviour {
  SP_BEHAVIOUR(AnimationManagerScript)

 public:
  std::vector<ObjectRef> cars;  // entry k - 1 is garage car k; car 0 is never bought

  void Start() override;
  void BackMenuScene();
};

}  // namespace sp

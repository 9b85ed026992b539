// The car showcase (scene 4): the car just bought, presented on its own
// under its name, and the way back to the menu, which then opens on the
// garage.
#pragma once

#include <vector>

#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class AnimationManagerScript : public Behaviour {
  SP_BEHAVIOUR(AnimationManagerScript)

 public:
  std::vector<ObjectRef> cars;  // entry k - 1 is garage car k; car 0 is never bought
  Ref<Label> carName;           // shows the bought car's name (its object's)

  void Start() override;
  void BackMenuScene();
};

}  // namespace sp

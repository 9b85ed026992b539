// The menu's way onto the road until the career screens exist: the city's
// next time-trial level (the first without a star) and, once time mode has
// unlocked it, free roaming in the city. Each button stores the choice as
// the career screen would and loads the map.
#pragma once

#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class QuickPlay : public Behaviour {
  SP_BEHAVIOUR(QuickPlay)

 public:
  Ref<Label> timeTrialButtonText;  // names the level the button starts
  Ref<Button> freeRoamButton;
  Ref<Label> freeRoamButtonText;

  void Start() override;
  void PlayTimeTrial();
  void PlayFreeRoam();

  // The first city time level without a star; the last when all have one.
  int nextTimeLevel() const;
};

}  // namespace sp

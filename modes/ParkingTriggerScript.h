// One trigger volume of the parking bay. Each collider of the player's car
// (tag "Player") that enters it adds `triggerPoint` to the park controller's
// park points, and takes it back when it leaves; the bay's volumes together
// measure how much of the car lies inside the bay.
//
// A collider counted in an earlier level run (the car the next-level step
// replaced) is not taken back from the new run when it leaves.
#pragma once

#include <vector>

#include "platform/Registry.h"

namespace sp {

class ParkModeManager;

class ParkingTriggerScript : public Behaviour {
  SP_BEHAVIOUR(ParkingTriggerScript)

 public:
  Ref<ParkModeManager> parkManager;
  int triggerPoint = 0;

  void OnTriggerEnter(const Contact& other) override;
  void OnTriggerExit(const Contact& other) override;

 private:
  struct Inside {
    ObjectRef object;
    int run;  // the controller's level run it was counted in
  };
  std::vector<Inside> inside_;
};

}  // namespace sp

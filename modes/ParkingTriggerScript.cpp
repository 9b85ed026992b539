/*
 * Keeps the park points in step with the colliders inside one trigger. Each enter adds points and
 * files the collider in inside_ with the current run number; the exit looks that record up to
 * decide whether the points come off again.
 */
#include "modes/ParkingTriggerScript.h"

#include <algorithm>

#include "modes/ParkModeManager.h"

namespace sp {

SP_DESCRIBE(ParkingTriggerScript, 0) {
  c.field("parkManager", &ParkingTriggerScript::parkManager)
      .field("triggerPoint", &ParkingTriggerScript::triggerPoint);
}

void ParkingTriggerScript::OnTriggerEnter(const Contact& other) {
  ParkModeManager* park = parkManager.get();
  if (other.tag != "Player" || !park) return;
  park->IncrementParkPoint(triggerPoint);
  inside_.push_back({other.object, park->levelRun});
}

void ParkingTriggerScript::OnTriggerExit(const Contact& other) {
  ParkModeManager* park = parkManager.get();
  if (other.tag != "Player" || !park) return;
  // One record is kept per enter, so a collider that entered twice needs two exits.
  auto counted = std::find_if(inside_.begin(), inside_.end(),
                              [&](const Inside& i) { return i.object.id() == other.object.id(); });
  if (counted == inside_.end()) {
    // An exit whose enter this trigger never heard (a script's): take it back as the rules say.
    park->IncrementParkPoint(-triggerPoint);
    return;
  }
  // Read before the erase, which invalidates the iterator.
  bool sameRun = counted->run == park->levelRun;
  inside_.erase(counted);
  if (sameRun) park->IncrementParkPoint(-triggerPoint);
}

}  // namespace sp

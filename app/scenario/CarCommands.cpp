/*
 * Lets a script drive the scripted vehicle: speed, direction and drifting are written to shared
 * driving state, while placing, skidding and hitting act on the car object found in the scene at
 * that moment.
 */
#include "app/scenario/CarCommands.h"

#include "app/scenario/ScriptError.h"

namespace sp {

// Looks the car up on each call, since a restart replaces the engine and a kept reference would go
// stale.
ScriptedVehicle& CarCommands::car() const {
  GameObject* o = engine_().Find("PlayerCar");
  ScriptedVehicle* v = o ? o->get<ScriptedVehicle>() : nullptr;
  if (!v) throw ScriptError("there is no player car in the loaded scene");
  return *v;
}

void CarCommands::run(const ExtensionCommand& c) {
  ScriptedDriving& driving = vehicles_.driving;
  if (c.action == "speed") {
    driving.speed = std::get<float>(c.args[0]);
  } else if (c.action == "direction") {
    driving.travelDirection = static_cast<float>(std::get<int>(c.args[0]));
  } else if (c.action == "drifting") {
    driving.drifting = std::get<bool>(c.args[0]);
  } else if (c.action == "position") {
    car().gameObject().setPosition(std::get<Vec3>(c.args[0]));
  } else if (c.action == "rotation") {
    car().gameObject().setRotation(Quat::fromEuler(std::get<Vec3>(c.args[0])));
  } else if (c.action == "skid") {
    car().skid(std::get<int>(c.args[0]));
  } else if (c.action == "hit") {
    car().hit();
  } else {
    throw ScriptError("unknown car command '" + c.action + "'");
  }
}

}  // namespace sp

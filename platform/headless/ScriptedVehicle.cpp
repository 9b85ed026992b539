/*
 * Simulates the player's car without physics. The package wraps a template's build step to add a
 * scripted vehicle to the root, and that vehicle passes collisions and skid marks to the
 * behaviours beside it through the engine's guarded calls.
 */
#include "platform/headless/ScriptedVehicle.h"

namespace sp {

void ScriptedVehicle::hit() {
  Contact contact{ObjectRef(), "Untagged"};
  Engine& e = engine();
  for (Behaviour* b : gameObject().getAll<Behaviour>())
    e.guarded(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(contact); });
  // A second pass, so all enter handlers have run before the first exit handler; the behaviours
  // are looked up afresh.
  for (Behaviour* b : gameObject().getAll<Behaviour>())
    e.guarded(*b, "OnCollisionExit", [&] { b->OnCollisionExit(contact); });
}

// Three segments with two listeners make six calls; zero or a negative count makes none.
void ScriptedVehicle::skid(int segments) {
  Engine& e = engine();
  for (int i = 0; i < segments; ++i)
    for (Behaviour* b : gameObject().getAll<Behaviour>())
      if (auto* listener = dynamic_cast<SkidMarkListener*>(b))
        e.guarded(*b, "OnSkidMark", [&] { listener->OnSkidMark(); });
}

GameObject& ScriptedVehiclePackage::spawnPlayerCar(Engine& engine, const CarTemplate& car,
                                                   Vec3 position, Quat rotation) {
  Prefab withVehicle = [&car, this](Engine& e) -> GameObject& {
    GameObject& root = car.build(e);
    root.setName("PlayerCar");
    root.tag = "Player";
    // The car keeps a reference to the package's driving state, so script changes reach cars
    // already spawned, and the package must outlive them.
    root.add<ScriptedVehicle>(driving);
    return root;
  };
  return engine.instantiate(withVehicle, position, rotation);
}

}  // namespace sp

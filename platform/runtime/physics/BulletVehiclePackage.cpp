/*
 * Builds the player's car from a template: the tuning comes first, then the prefab, then the
 * vehicle component that takes the tuning over, and player_ ends on the newest car.
 */
#include "platform/runtime/physics/BulletVehiclePackage.h"

#include "platform/Engine.h"
#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp::runtime {

GameObject& BulletVehiclePackage::spawnPlayerCar(Engine& engine, const CarTemplate& car,
                                                 Vec3 position, Quat rotation) {
  // Tune first: a template with a broken bar leaves nothing half-built.
  VehicleTuning tuning = VehicleTuning::make(engine.vehicleSettings().handling, car.handling, car.name);
  GameObject& root = engine.instantiate(car.build, position, rotation);
  root.setName("PlayerCar");
  root.tag = "Player";
  BulletVehicle& vehicle = root.add<BulletVehicle>(world_, std::move(tuning));
  // This copies the input, so later changes to input_ need another call.
  vehicle.setInput(input_);
  player_ = &vehicle;
  return root;
}

}  // namespace sp::runtime

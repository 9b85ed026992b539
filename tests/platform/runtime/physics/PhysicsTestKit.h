// Small worlds for the physics tests: a long flat road, walls, a ramp, a test
// car, a behaviour that counts what the physics raises, and a drive that runs
// the runtime loop (engine frame, then physics) at 60 frames a second.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Store.h"
#include "platform/Vehicle.h"
#include "platform/runtime/physics/BulletVehicle.h"
#include "platform/runtime/physics/BulletVehiclePackage.h"
#include "platform/runtime/physics/PhysicsStepper.h"
#include "platform/runtime/physics/PhysicsWorld.h"

namespace sp::runtime::testkit {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

// A grid of squares at height 0 over x in [-halfWidth, halfWidth], z in [zFrom, zTo].
Mesh flatGround(float halfWidth, float zFrom, float zTo, float cell);
// A wedge rising along +Z from `start` to `height` over `length`, then a flat top as long again.
Mesh ramp(Vec3 start, float halfWidth, float length, float height);

// Counts every physics callback on its object.
class Recorder : public Behaviour, public SkidMarkListener {
  SP_BEHAVIOUR(Recorder)

 public:
  int collisionEnters = 0, collisionExits = 0;
  int triggerEnters = 0, triggerExits = 0;
  int skidMarks = 0;
  std::vector<std::string> tags;  // of every contact, in order
  std::vector<ObjectRef> objects;

  void OnCollisionEnter(const Contact& c) override { note(c), ++collisionEnters; }
  void OnCollisionExit(const Contact& c) override { note(c), ++collisionExits; }
  void OnTriggerEnter(const Contact& c) override { note(c), ++triggerEnters; }
  void OnTriggerExit(const Contact& c) override { note(c), ++triggerExits; }
  void OnSkidMark() override { ++skidMarks; }

 private:
  void note(const Contact& c) {
    tags.push_back(c.tag);
    objects.push_back(c.object);
  }
};

// A car template whose prefab is a root with a body and four wheel children.
CarTemplate testCar(CarHandling handling = {});

VehicleInput throttle(float amount, float steer = 0, bool handbrake = false);

// The runtime loop around one engine, with the road (and what a test adds) in the world.
struct Drive {
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Drive(HandlingPreset preset = HandlingPreset::SemiArcade);
  GameObject& spawn(CarHandling handling = {}, Vec3 at = {}, Quat rotation = {});
  void frames(int count, const VehicleInput& input);
  void seconds(float s, const VehicleInput& input) { frames(static_cast<int>(s * 60 + 0.5f), input); }
  BulletVehicle& car() { return *cars.playerCar(); }
  GameObject& root() { return car().gameObject(); }
  // Degrees the car's nose points right of +Z, in (-180, 180].
  float heading();

  Store store;
  Engine engine{store};
  PhysicsWorld world;
  BulletVehiclePackage cars{world};
  PhysicsStepper physics{world, cars};
};

}  // namespace sp::runtime::testkit

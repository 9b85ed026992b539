/*
 * Builds the ground meshes and the test car, and runs the loop that the physics tests share. A
 * Drive registers its vehicle package with the engine and lays the road on construction; spawn()
 * then adds a car and lets it settle. Each frame writes the input first, runs the engine and then
 * the physics, so a step sees what game code did in that same frame.
 */
#include "tests/platform/runtime/physics/PhysicsTestKit.h"

#include <cmath>
#include <numbers>

#include "platform/Render.h"

namespace sp::runtime::testkit {

SP_DESCRIBE(Recorder, 0) {}

Mesh flatGround(float halfWidth, float zFrom, float zTo, float cell) {
  Mesh m;
  // Rounded up, so a cell that doesn't divide the width overshoots the far edge. The road of a
  // Drive comes out at 4 by 44 squares.
  int across = static_cast<int>(std::ceil(2 * halfWidth / cell));
  int along = static_cast<int>(std::ceil((zTo - zFrom) / cell));
  for (int j = 0; j <= along; ++j)
    for (int i = 0; i <= across; ++i)
      m.vertices.push_back(
          {-halfWidth + static_cast<float>(i) * cell, 0, zFrom + static_cast<float>(j) * cell});
  auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (across + 1) + i); };
  for (int j = 0; j < along; ++j)
    for (int i = 0; i < across; ++i)
      m.indices.insert(m.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j),
                                         at(i, j + 1), at(i + 1, j + 1)});
  return m;
}

Mesh ramp(Vec3 s, float w, float length, float height) {
  Mesh m;
  m.vertices = {{s.x - w, s.y, s.z},
                {s.x + w, s.y, s.z},
                {s.x - w, s.y + height, s.z + length},
                {s.x + w, s.y + height, s.z + length},
                {s.x - w, s.y + height, s.z + 2 * length},
                {s.x + w, s.y + height, s.z + 2 * length}};
  // Two triangles for the slope and two for the top, wound like the ground's so that their normals
  // point up.
  m.indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
  return m;
}

CarTemplate testCar(CarHandling handling) {
  CarTemplate car;
  car.name = "Test Coupe";
  car.handling = handling;
  car.build = [](Engine& e) -> GameObject& {
    GameObject& root = e.create("Coupe");
    e.create("Body", &root).add<Renderer>().mesh = "coupe_body";
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
      e.create(wheel, &root).add<Renderer>().mesh = "coupe_wheel";
    return root;
  };
  return car;
}

VehicleInput throttle(float amount, float steer, bool handbrake) {
  VehicleInput in;
  in.throttle = amount;
  in.steer = steer;
  in.handbrake = handbrake;
  return in;
}

Drive::Drive(HandlingPreset preset) {
  engine.vehicleSettings().handling = preset;
  engine.setVehicles(&cars);
  Mesh road = flatGround(200, -400, 4000, 100);
  world.addStaticMesh(road.vertices, road.indices, 1.0f);
}

GameObject& Drive::spawn(CarHandling handling, Vec3 at, Quat rotation) {
  GameObject& root = cars.spawnPlayerCar(engine, testCar(handling), at, rotation);
  // Half a second without input, so tests start from a car at rest.
  frames(30, {});  // settle on the springs
  return root;
}

void Drive::frames(int count, const VehicleInput& input) {
  for (int i = 0; i < count; ++i) {
    cars.input() = input;
    engine.frame(kFrame);
    physics.update(engine, kFrame);
  }
}

float Drive::heading() {
  Vec3 nose = root().rotation() * Vec3{0, 0, 1};
  // With x as the first argument, a nose along +Z gives 0 and one along +X gives 90.
  return std::atan2(nose.x, nose.z) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace sp::runtime::testkit

// The physical world under the loaded scene, shared by the window and the
// headless physics runs.
//
//   DriveWorld world(dataDir);
//   engine.setVehicles(&world.vehicles());
//   each frame: world.vehicles().input() = what the driver asks;
//               engine.frame(dt); world.update(engine, dt);
//
// Each map scene collides with the map built from its table (city-map.table,
// waterfront-map.table, arena-map.table); the menu has no world. The statics
// change when a new scene has loaded, before the first step of its car. The
// last map built is kept, so a retry costs nothing, and another map's scene
// frees it before building its own: a session that visits every map holds
// one map's geometry, not all of them. Once the window has uploaded the
// map's mesh it lets go of it (releaseMapMesh), and the map is then built
// whole again when its scene is entered anew (from the menu: 76 ms for the
// city, 131 for the desert).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/SolidBodies.h"
#include "platform/Engine.h"
#include "platform/runtime/physics/BulletVehiclePackage.h"
#include "platform/runtime/physics/PhysicsStepper.h"
#include "platform/runtime/physics/PhysicsWorld.h"
#include "platform/runtime/render/CityMap.h"

namespace sp {

class DriveWorld {
 public:
  explicit DriveWorld(std::string dataDir);

  const std::string& dataDir() const { return dataDir_; }
  runtime::BulletVehiclePackage& vehicles() { return vehicles_; }
  runtime::PhysicsWorld& physics() { return world_; }
  // Brings the statics in line with the loaded scene, then runs the frame's steps.
  void update(Engine& engine, float frameSeconds);
  // The loaded map scene's geometry; nullptr in the menu.
  const runtime::CityMap* map() const;
  // A map scene's geometry, built unless it is the one kept; nullptr for
  // scenes without one. It stays valid until another map scene's is asked for.
  const runtime::CityMap* mapOf(int scene);
  // Frees the loaded map's render mesh, which the GL now holds a copy of;
  // the rest of the map (collision, roads, bays, props) stays.
  void releaseMapMesh();

 private:
  void enterScene(int scene);

  std::string dataDir_;
  runtime::PhysicsWorld world_;
  runtime::BulletVehiclePackage vehicles_{world_};
  runtime::PhysicsStepper stepper_{world_, vehicles_};
  SolidBodies solids_{world_};  // parked cars and other fixed obstacles of play
  std::unique_ptr<runtime::CityMap> map_;
  int mapScene_ = -1;  // whose map_ is
  bool meshReleased_ = false;
  std::vector<runtime::PhysicsWorld::SurfaceId> statics_;
  int scene_ = -1;
};

}  // namespace sp

#include "app/runtime/DriveWorld.h"

#include "platform/runtime/render/CityMapBuilder.h"

namespace sp {
namespace {

// Grip of a dry road; the ground plane of the maps without geometry is all road.
constexpr float kRoadGrip = 1.0f;
constexpr float kGroundHalfSize = 2000;

}  // namespace

DriveWorld::DriveWorld(std::string dataDir) : dataDir_(std::move(dataDir)) {}

const runtime::CityMap& DriveWorld::city() {
  if (!city_)
    city_ = std::make_unique<runtime::CityMap>(
        runtime::CityMapBuilder::load(dataDir_ + "/city-map.table"));
  return *city_;
}

void DriveWorld::update(Engine& engine, float frameSeconds) {
  if (engine.activeScene().index != scene_) enterScene(engine.activeScene().index);
  stepper_.update(engine, frameSeconds);
}

void DriveWorld::enterScene(int scene) {
  for (runtime::PhysicsWorld::SurfaceId id : statics_) world_.removeStatic(id);
  statics_.clear();
  scene_ = scene;
  if (scene == kCityScene) {
    const runtime::CollisionMesh& ground = city().collision;
    statics_.push_back(world_.addStaticMesh(ground.vertices, ground.indices, kRoadGrip));
  } else if (scene > 0) {
    statics_.push_back(world_.addStaticBox({0, -1, 0}, Quat::identity(),
                                           {kGroundHalfSize, 1, kGroundHalfSize}, kRoadGrip));
  }
}

}  // namespace sp

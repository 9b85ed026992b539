#include "app/runtime/DriveWorld.h"

#include "platform/runtime/render/CityMapBuilder.h"

namespace sp {
namespace {

// Grip of a dry road.
constexpr float kRoadGrip = 1.0f;

// Each map scene's tables' name, by build index: NAME-map.table and its entry in map-looks.table.
const char* mapName(int scene) {
  switch (scene) {
    case 1:
      return "city";
    case 2:
      return "waterfront";
    case 3:
      return "arena";
    default:
      return nullptr;
  }
}

}  // namespace

DriveWorld::DriveWorld(std::string dataDir) : dataDir_(std::move(dataDir)) {}

const runtime::CityMap* DriveWorld::mapOf(int scene) {
  const char* name = mapName(scene);
  if (!name) return nullptr;
  if (mapScene_ != scene) {
    // Freed first: the old map and the new one are not held together.
    map_.reset();
    mapScene_ = -1;
    meshReleased_ = false;
    auto built = std::make_unique<runtime::CityMap>(
        runtime::CityMapBuilder::load(dataDir_ + "/" + name + "-map.table"));
    built->look = runtime::MapLook::load(dataDir_ + "/map-looks.table", name);
    map_ = std::move(built);
    mapScene_ = scene;
  }
  return map_.get();
}

const runtime::CityMap* DriveWorld::map() const {
  return mapScene_ == scene_ ? map_.get() : nullptr;
}

void DriveWorld::update(Engine& engine, float frameSeconds) {
  if (engine.activeScene().index != scene_) enterScene(engine.activeScene().index);
  solids_.update(engine);
  stepper_.update(engine, frameSeconds);
}

void DriveWorld::releaseMapMesh() {
  if (!map_ || mapScene_ != scene_) return;
  map_->mesh = {};
  meshReleased_ = true;
}

void DriveWorld::enterScene(int scene) {
  for (runtime::PhysicsWorld::SurfaceId id : statics_) world_.removeStatic(id);
  statics_.clear();
  // Without its mesh the map could not be drawn again: it is built anew when
  // its scene comes back, and holds nothing while the menu shows.
  if (meshReleased_) {
    map_.reset();
    mapScene_ = -1;
    meshReleased_ = false;
  }
  scene_ = scene;
  if (const runtime::CityMap* map = mapOf(scene))
    statics_.push_back(world_.addStaticMesh(map->collision, kRoadGrip));
}

}  // namespace sp

#include "modes/NavArrowScript.h"

#include "core/Keys.h"
#include "modes/InGameCarSpawnManager.h"
#include "platform/Render.h"

namespace sp {

SP_DESCRIBE(NavArrowScript, 0) {
  using N = NavArrowScript;
  c.field("checkpoint", &N::checkpoint)
      .field("finishCheckpoint", &N::finishCheckpoint)
      .field("parkPlace", &N::parkPlace)
      .field("inGameManager", &N::inGameManager);
  for (size_t k = 0; k < kParkLevels; ++k)
    c.element("arrPosition" + std::to_string(k + 1), &N::arrPosition, k);
  c.field("car", &N::car)
      .field("temp", &N::temp)
      .field("i", &N::i)
      .field("currentlevel", &N::currentlevel)
      .field("targetObject", &N::targetObject);
  c.op("SelectLevel", &N::SelectLevel);
}

void NavArrowScript::SelectLevel() {
  if (currentlevel >= 1 && currentlevel <= kParkLevels)
    temp = arrPosition[static_cast<size_t>(currentlevel - 1)];
}

void NavArrowScript::FollowRoute(int level) {
  currentlevel = level;
  SelectLevel();
  i = 0;
  targetObject = {};
  targetPoint.reset();
  if (!temp.empty()) targetPoint = temp.front();
}

void NavArrowScript::Start() {
  Engine& e = engine();
  currentlevel = e.store().getInt(keys::CurrentLevel);
  std::string mode = e.store().getString(keys::CurrentGameMode);
  if (mode == "TimeMode") {
    targetObject = checkpoint;
  } else if (mode == "ParkMode") {
    SelectLevel();
    if (!temp.empty()) targetPoint = temp.front();
  } else if (mode == "DriftMode" && e.activeScene().index == 1) {
    targetObject = finishCheckpoint;
  }
}

std::optional<Vec3> NavArrowScript::target() const {
  if (GameObject* o = targetObject.get()) return o->position();
  return targetPoint;
}

void NavArrowScript::Update() {
  // A car destroyed this frame (a respawn, the next level) goes only at the
  // frame's end; the arrow already follows its replacement.
  if (GameObject* old = car.get(); !old || old->destroyed()) {
    InGameCarSpawnManager* m = inGameManager.get();
    car = m ? m->car() : nullptr;
  }
  std::optional<Vec3> x = target();
  // Without a target (free rides, drift on the open maps) the arrow keeps its
  // pose and does not follow the car, so it would lie wherever it was made:
  // it is drawn only while it points somewhere.
  if (Renderer* model = gameObject().get<Renderer>()) model->visible = x.has_value();
  if (!x) return;
  GameObject& self = gameObject();
  Vec3 direction = *x - self.position();
  direction.y = 0;
  rotation = Quat::lookRotation(direction) * Quat::fromEuler({75, 180, 0});
  self.setRotation(rotation);
  GameObject* carObject = car.get();
  if (!carObject) return;
  self.setPosition(carObject->position() + Vec3{0, 1.5f, 0});

  if (engine().store().getString(keys::CurrentGameMode) != "ParkMode") return;
  if ((carObject->position() - *x).length() >= 50) return;
  if (static_cast<size_t>(i) + 1 >= temp.size()) {
    targetObject = parkPlace;
    targetPoint.reset();
  } else {
    ++i;
    targetPoint = temp[static_cast<size_t>(i)];
  }
}

}  // namespace sp

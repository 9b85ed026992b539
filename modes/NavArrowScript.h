// The arrow that floats above the player's car and points, in the
// horizontal plane, at the mode's target: time mode's checkpoint, city drift
// mode's finish, or park mode's waypoints and then its bay.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/Registry.h"

namespace sp {

class InGameCarSpawnManager;

class NavArrowScript : public Behaviour {
  SP_BEHAVIOUR(NavArrowScript)

 public:
  static constexpr int kParkLevels = 30;

  ObjectRef checkpoint, finishCheckpoint, parkPlace;
  Ref<InGameCarSpawnManager> inGameManager;
  // arrPositionN for N from 1 to 30: park mode's waypoint route of level N.
  std::array<std::vector<Vec3>, kParkLevels> arrPosition;
  ObjectRef car;
  std::vector<Vec3> temp;  // the route in use
  int i = 0;               // current waypoint of temp
  int currentlevel = 0;
  Quat rotation;

  // The target: an object followed live, or a fixed waypoint.
  ObjectRef targetObject;
  std::optional<Vec3> targetPoint;

  void Start() override;
  void Update() override;
  void SelectLevel();
  // Park mode's next level: that level's route from its first waypoint, as at a scene start.
  void FollowRoute(int level);

 private:
  std::optional<Vec3> target() const;
};

}  // namespace sp

/*
 * Builds park mode's objects and hands them to the ParkModeManager it adds to the in-game
 * manager's park object. Each level's poses become empty marker objects, while the visible arrows
 * and cars come from pools sized by the longest list of any level. There is one bay for all
 * levels, with its triggers and big arrow as children so that they move with it. Pools, win panel,
 * clock and park button start hidden. The in-game manager's park object, navigation arrow and fail
 * screen are read here, so they have to be set before the call.
 */
#include "scenes/ParkScene.h"

#include <algorithm>

#include "modes/InGameCarSpawnManager.h"
#include "modes/NavArrowScript.h"
#include "modes/ParkModeManager.h"
#include "modes/ParkingTriggerScript.h"
#include "platform/Render.h"
#include "platform/SolidBody.h"
#include "scenes/ParkLevels.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

// The bay inside its lines (the "parkBay" model's), metres.
constexpr float kBayHalfWidth = 1.5f, kBayHalfLength = 2.9f;
constexpr float kLineStrip = 1.0f;      // how far past a line its trigger reaches
constexpr float kTriggerHeight = 1.0f;  // half: from the ground to 2 m, body and cabin alike
// Obstacle cars: one garage model per pool object, in plain street colours.
constexpr int kObstacleModels[] = {1, 4, 8, 12, 17, 22, 26, 29};
constexpr Color kObstacleColours[] = {{0.75f, 0.75f, 0.78f, 1}, {0.12f, 0.14f, 0.2f, 1},
                                      {0.55f, 0.08f, 0.08f, 1}, {0.9f, 0.9f, 0.88f, 1},
                                      {0.2f, 0.32f, 0.5f, 1},   {0.3f, 0.3f, 0.3f, 1}};

// The bay's trigger volumes. A car inside the lines is over the bay (10 a
// collider) and over its centre (10 a collider): body and cabin make exactly
// 40. A collider past a line costs 10: a car sticking out is "Perfect" at
// best, and only a car wholly inside is "Fantastic".
void bayTriggers(Engine& e, GameObject& bay, ParkModeManager& park) {
  // Centres are relative to the bay, and `half` holds half extents, so a box spans centre - half
  // to centre + half.
  struct Volume {
    const char* name;
    Vec3 centre, half;
    int points;
  };
  // y serves as both the centre height and the half height, which puts each box from 0 to 2 m. The
  // left strip is centred at -1.5 - 0.5 = -2 with half width 0.5, so it covers x from -2.5 to -1.5
  // and begins exactly at the line. The side strips run on to 2.9 + 1 = 3.9 m along the bay and so
  // cover the corners, which the front and back strips, only as wide as the bay, leave out.
  const float y = kTriggerHeight, strip = kLineStrip / 2;
  const Volume volumes[] = {
      {"bayTrigger", {0, y, 0}, {kBayHalfWidth, y, kBayHalfLength}, 10},
      {"centreTrigger", {0, y, 0}, {0.3f, y, 0.3f}, 10},
      {"leftLine", {-kBayHalfWidth - strip, y, 0}, {strip, y, kBayHalfLength + kLineStrip}, -10},
      {"rightLine", {kBayHalfWidth + strip, y, 0}, {strip, y, kBayHalfLength + kLineStrip}, -10},
      {"frontLine", {0, y, kBayHalfLength + strip}, {kBayHalfWidth, y, strip}, -10},
      {"backLine", {0, y, -kBayHalfLength - strip}, {kBayHalfWidth, y, strip}, -10},
  };
  // The volumes are children of the bay, so placing the bay for a level carries all six along
  // without further work.
  for (const Volume& v : volumes) {
    GameObject& o = e.create(v.name, &bay);
    o.localPosition = v.centre;
    o.add<Trigger>().halfExtents = v.half;
    ParkingTriggerScript& script = o.add<ParkingTriggerScript>();
    script.parkManager = &park;
    script.triggerPoint = v.points;
  }
}

// Fills the win panel and gives the controller the parts it has to change: star slots, the three
// figures, and the next and reward buttons. The captions stay fixed, so no reference to them is
// kept.
void winPanel(Engine& e, GameObject& canvas, GameObject& parkObject, ParkModeManager& park,
              InGameCarSpawnManager& manager) {
  GameObject& panel = kit::winPanel(e, "nextLevelPanel", canvas);
  park.nextLevelPanel = &panel;
  kit::label(e, "parkedText", &panel, {0, 30, 1400, 110}, "Parked!", 60);
  for (size_t k = 0; k < ParkModeManager::kStarSlots; ++k) {
    // Slots start at x = 95, 345, 595, 845 and 1095; the last ends at 1305, which leaves 95 of the
    // panel's 1400 on the right as on the left.
    Layout at{95.0f + 250.0f * static_cast<float>(k), 170, 210, 210};  // centred in the panel
    // The empty and the full star share one layout, so slot k shows either picture in the same
    // place. Both start inactive, and estars[k] and fstars[k] must stay in step.
    park.estars.emplace_back(
        &kit::image(e, kit::indexed("estars", k), &panel, at, "starEmpty").gameObject());
    park.fstars.emplace_back(
        &kit::image(e, kit::indexed("fstars", k), &panel, at, "starFull").gameObject());
    park.estars.back()->SetActive(false);
    park.fstars.back()->SetActive(false);
  }
  kit::label(e, "gradeCaption", &panel, {120, 420, 360, 60}, "Parking", 36);
  park.levelWinParkGradeText =
      &kit::label(e, "levelWinParkGradeText", &panel, {120, 480, 360, 90}, "0", 56);
  kit::label(e, "healthCaption", &panel, {520, 420, 360, 60}, "Health", 36);
  park.levelWinCarHealthText =
      &kit::label(e, "levelWinCarHealthText", &panel, {520, 480, 360, 90}, "0", 56);
  kit::label(e, "rewardCaption", &panel, {920, 420, 360, 60}, "Cash", 36);
  park.rewardText = &kit::label(e, "rewardText", &panel, {920, 480, 360, 90}, "0", 56);

  // The names go in the order of WinButtonNames: two object names, then two operations that are
  // called on parkObject. The call also appends the reward button to the in-game manager's list,
  // from which addInGameAdverts later binds it.
  kit::WinButtons buttons =
      kit::winButtons(e, panel, parkObject,
                      {"parkMenuButton", "parkRewardButton", "GoNextLevelParkCity", "BackToMenuP"},
                      manager.inGameRewardButtons);
  park.NL = &buttons.next;
  park.parkRewardButton = &buttons.reward;
}

}  // namespace

void buildParkMode(Engine& e, const std::vector<ParkLevel>& levels, InGameCarSpawnManager& manager,
                   NavArrowScript& arrow, GameObject& canvas, GameObject& hud,
                   GameObject& readouts) {
  // Dereferenced without a check: the manager must already hold its park object.
  GameObject& parkObject = *manager.parkManager.get();
  ParkModeManager& park = parkObject.add<ParkModeManager>();
  park.inGameSpawnManager = &manager;
  park.navArrow = manager.navArrow;
  park.failScreen = manager.failScreen;

  GameObject& spawns = e.create("parkSpawnPoints");
  GameObject& places = e.create("parkLocations");
  // The longest arrow and car lists seen so far; they set the pool sizes once all levels are read.
  size_t arrowCount = 0, carCount = 0;
  for (size_t l = 0; l < levels.size(); ++l) {
    const ParkLevel& level = levels[l];
    // One spawn and one bay marker per level, appended in level order, so index l means level l +
    // 1 in both lists.
    park.carSpawnsPerLevel.emplace_back(
        &kit::placed(e, kit::indexed("carSpawnsPerLevel", l), spawns, level.spawn));
    park.parkPlacesPerLevel.emplace_back(
        &kit::placed(e, kit::indexed("parkPlacesPerLevel", l), places, level.bay));
    std::string number = std::to_string(l + 1);
    for (size_t k = 0; k < level.arrows.size(); ++k) {
      // The controller gets marker objects with position and yaw; the navigation arrow gets only
      // the positions. Both lists are filled in the same pass, so index k is the same route arrow
      // in each.
      park.levelArrowLocations[l].emplace_back(&kit::placed(
          e, kit::indexed("level" + number + "ArrowLocations", k), places, level.arrows[k]));
      arrow.arrPosition[l].push_back(level.arrows[k].position);
    }
    for (size_t k = 0; k < level.cars.size(); ++k)
      park.levelStaticCarLocations[l].emplace_back(&kit::placed(
          e, kit::indexed("level" + number + "StaticCarLocations", k), places, level.cars[k]));
    // Only hard levels add a time, so the list is offset from the level index: level 21 (l = 20)
    // has entry 0 and level 30 has entry 9.
    if (l + 1 >= static_cast<size_t>(kFirstHardParkLevel))
      park.hardLevelTimes.push_back(level.clock);
    arrowCount = std::max(arrowCount, level.arrows.size());
    carCount = std::max(carCount, level.cars.size());
  }

  // The pools hold as many objects as the longest lists; a level shows the first ones.
  GameObject& pools = e.create("parkPools");
  for (size_t k = 0; k < arrowCount; ++k) {
    // Pool objects start inactive and without a pose of their own.
    GameObject& a = e.create(kit::indexed("arrowPool", k), &pools);
    a.add<Renderer>().mesh = "routeArrow";
    a.SetActive(false);
    park.arrowPool.emplace_back(&a);
  }
  for (size_t k = 0; k < carCount; ++k) {
    GameObject& car = e.create(kit::indexed("staticCarPool", k), &pools);
    Renderer& body = car.add<Renderer>();
    // Models repeat every 8 cars and colours every 6, so a pairing returns only after 24. Car 8
    // has model 1 again like car 0, but colour 8 % 6 = 2, the dark red.
    body.mesh = "car:" + std::to_string(kObstacleModels[k % std::size(kObstacleModels)]);
    // Each car gets a Material of its own, so changing one car's colour leaves the others alone.
    body.setMaterials({std::make_shared<Material>(
        Material{"parkedCar", kObstacleColours[k % std::size(kObstacleColours)]})});
    car.add<SolidBody>();
    car.tag = "ParkedCar";
    car.SetActive(false);
    park.staticCarPool.emplace_back(&car);
  }

  GameObject& bay = e.create("parkPlace");
  bay.setPosition({0, -100, 0});  // out of the way until a level places it
  Renderer& marking = bay.add<Renderer>();
  marking.mesh = "parkBay";
  // The controller keeps a pointer to the material that is given to the marking, so it can reach
  // the bay's look without going through the renderer.
  park.parkPlaceMaterial = std::make_shared<Material>(Material{"parkPlace", {255, 255, 255, 1}});
  marking.setMaterials({park.parkPlaceMaterial});
  park.parkPlaceMarking = &marking;
  park.parkPlace = &bay;
  bayTriggers(e, bay, park);
  GameObject& big = e.create("bigArrow", &bay);
  // Relative to the bay: 2.5 m above its centre, over the 2 m tall triggers.
  big.localPosition = {0, 2.5f, 0};
  big.add<Renderer>().mesh = "bigArrow";
  park.bigArrow = &big;
  arrow.parkPlace = &bay;

  park.levelGrade = &kit::label(e, "levelGrade", &readouts, {660, 120, 600, 80}, "", 56);
  park.hardLevelTimeText = &kit::label(e, "hardLevelTimeText", &hud, {810, 20, 300, 90}, "", 64);
  park.hardLevelTimeText->gameObject().SetActive(false);
  // Above the touch controls' pedals, which hold the bottom-right corner.
  Button& parkButton = kit::button(e, "parkButton", &hud, {1620, 300, 280, 200}, "PARK", 56);
  // The press is sent by name to the park object, where the ParkModeManager added above sits.
  kit::bind(parkButton, parkObject, "SetParked");
  parkButton.gameObject().SetActive(false);
  park.parkButton = &parkButton.gameObject();
  winPanel(e, canvas, parkObject, park, manager);
}

}  // namespace sp

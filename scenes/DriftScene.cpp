/*
 * Builds a map's drift mode on a controller object the caller supplies. The scene index picks one
 * of two controllers; its builder adds the component, copies the level data into it, then hands it
 * to screensOf as a DriftModeBase, which gives both kinds the same labels, win panel and buttons.
 * The city builder spreads a level over parallel lists and adds a finish gate, while the other
 * keeps one record object per level. The gate's script is wired after screensOf, because it needs
 * the win panel made there.
 */
#include "scenes/DriftScene.h"

#include "modes/DriftModeManager.h"
#include "modes/DriftModeManagerSecond.h"
#include "modes/FinishCheckpointScript.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/LevelsForDriftTwo.h"
#include "modes/NavArrowScript.h"
#include "platform/Render.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

// What both controllers show: the progress and live labels on the play
// screen, and the win panel with its tally, stars and buttons.
void screensOf(Engine& e, DriftModeBase& drift, GameObject& controller,
               InGameCarSpawnManager& manager, const PlayScreens& s, const char* goNext,
               const char* backToMenu) {
  // These three belong to the map, which shares them with time mode, so the controller only points
  // at them. The labels and the win panel further down are created for this controller alone.
  drift.timeText = &s.clock;
  drift.BCTimeText = &s.countdown;
  drift.failScreen = &s.failScreen;
  drift.driftPointText = &kit::label(e, "driftPointText", &s.hud, {40, 140, 520, 90}, "", 56);
  drift.driftPointText->align = TextAlign::Left;
  // Both point labels start empty and inactive, so nothing of drift mode shows in the other modes
  // until a label is switched on.
  drift.driftPointText->gameObject().SetActive(false);
  drift.currentDriftPointText =
      &kit::label(e, "currentDriftPointText", &s.hud, {660, 240, 600, 140}, "", 60);
  drift.currentDriftPointText->color = {1, 0.85f, 0.2f, 1};
  drift.currentDriftPointText->gameObject().SetActive(false);

  GameObject& win = kit::winPanel(e, "driftNextLevelPanel", s.canvas);
  drift.driftNextLevelPanel = &win;
  drift.levelCompText = &kit::label(e, "levelCompText", &win, {0, 40, 1400, 120}, "", 60);
  // The star fields go in by address, full stars first and empty ones second, each in the order 1,
  // 2, 3.
  kit::starRow(e, win, {&drift.fstar1, &drift.fstar2, &drift.fstar3},
               {&drift.estar1, &drift.estar2, &drift.estar3});
  kit::label(e, "driftPointCaption", &win, {200, 470, 300, 50}, "Drift Point", 32);
  kit::label(e, "countedCaption", &win, {550, 470, 300, 50}, "Counted", 32);
  kit::label(e, "rewardCaption", &win, {900, 470, 300, 50}, "Reward", 32);
  drift.levelWinDriftPointText =
      &kit::label(e, "levelWinDriftPointText", &win, {200, 530, 300, 80}, "", 48);
  drift.levelWinBSGText = &kit::label(e, "levelWinBSGText", &win, {550, 530, 300, 80}, "", 48);
  drift.rewardText = &kit::label(e, "rewardText", &win, {900, 530, 300, 80}, "", 48);
  // The buttons call the controller by method name, so goNext and backToMenu must match methods of
  // the concrete class. Both controllers use the same goNext name but different backToMenu names.
  // The manager's reward button list is the one the time mode's win panel is also built with.
  kit::WinButtons buttons = kit::winButtons(
      e, win, controller, {"driftMenuButton", "driftRewardButton", goNext, backToMenu},
      manager.inGameRewardButtons);
  drift.NL = &buttons.next;
  drift.driftRewardButton = &buttons.reward;
}

// Index l means the same level in the spawn, finish, time and bronze, silver and gold lists, so a
// pass of the loop must append exactly once to each; skipping one would shift the later levels'
// data against each other.
void cityDrift(Engine& e, const std::vector<DriftLevel>& levels, InGameCarSpawnManager& manager,
               GameObject& controller, const PlayScreens& s) {
  DriftModeManager& drift = controller.add<DriftModeManager>();
  drift.inGameSpawnManager = &manager;
  drift.navArrow = &s.navArrow;
  GameObject& spawns = e.create("driftSpawnPoints");
  GameObject& finishes = e.create("driftFinishLocations");
  GameObject& routes = e.create("driftArrowLocations");
  for (size_t l = 0; l < levels.size(); ++l) {
    const DriftLevel& level = levels[l];
    drift.carSpawnsPerLevel.emplace_back(
        &kit::placed(e, kit::indexed("carSpawnsPerLevel", l), spawns, level.spawn));
    drift.finishLocationsPerLevel.emplace_back(
        &kit::placed(e, kit::indexed("finishLocationsPerLevel", l), finishes, level.finish));
    // Object names count levels from 1 although the lists count from 0: l = 0 gives
    // "level1ArrowLocations", and k then tells its places apart.
    std::string list = "level" + std::to_string(l + 1) + "ArrowLocations";
    for (size_t k = 0; k < level.arrows.size(); ++k)
      drift.levelArrowLocations[l].emplace_back(
          &kit::placed(e, kit::indexed(list, k), routes, level.arrows[k]));
    drift.levelTimes.push_back(level.time);
    drift.bronzeDriftPoint.push_back(level.bronze);
    drift.silverDriftPoint.push_back(level.silver);
    drift.goldDriftPoint.push_back(level.gold);
  }
  // The visible arrows are made once, outside the level loop, so their number is kMaxDriftArrows
  // however many places the levels list. They start inactive.
  for (size_t i = 0; i < kMaxDriftArrows; ++i) {
    GameObject& arrow = e.create(kit::indexed("arrowPool", i));
    arrow.add<Renderer>().mesh = "navArrow";
    arrow.SetActive(false);
    drift.arrowPool.emplace_back(&arrow);
  }

  // Out of reach below the map until the level places it.
  GameObject& finish = e.create("finishCheckpoint");
  finish.setPosition({0, -100, 0});
  finish.add<Renderer>().mesh = "checkpointGate";
  // Half sizes, so the box measures 12 by 8 by 3 units.
  finish.add<Trigger>().halfExtents = {6, 4, 1.5f};
  drift.finishCheckpoint = &finish;
  if (auto* arrow = s.navArrow.get<NavArrowScript>()) arrow->finishCheckpoint = &finish;

  // Must run before the finish script is filled in: it sets driftNextLevelPanel, which is copied
  // into the trigger a few lines down.
  screensOf(e, drift, controller, manager, s, "GoNextDRA", "BackToMenuD");
  FinishCheckpointScript& trigger = finish.add<FinishCheckpointScript>();
  trigger.driftManager = &drift;
  trigger.navArrow = &s.navArrow;
  trigger.DriftNextLevelPanel = drift.driftNextLevelPanel;
}

void openDrift(Engine& e, const std::vector<DriftLevel>& levels, InGameCarSpawnManager& manager,
               GameObject& controller, const PlayScreens& s) {
  DriftModeManagerSecond& drift = controller.add<DriftModeManagerSecond>();
  drift.inGameManager = &manager;
  GameObject& records = e.create("driftLevels");
  for (size_t l = 0; l < levels.size(); ++l) {
    const DriftLevel& level = levels[l];
    // The record object itself stands at the level's spawn pose, so this mode needs no separate
    // spawn list. The level's finish and arrows are not read here.
    GameObject& o = kit::placed(e, kit::indexed("levels", l), records, level.spawn);
    LevelsForDriftTwo& r = o.add<LevelsForDriftTwo>();
    // The record's number starts at 1, so the first entry, l = 0, becomes level 1.
    r.level = static_cast<int>(l) + 1;
    // The cast drops any fraction, so 90.5 would become 90; the city controller takes the time
    // without this cast.
    r.targetTime = static_cast<int>(level.time);
    r.targetBronzeDriftPoint = level.bronze;
    r.targetSilverDriftPoint = level.silver;
    r.targetGoldDriftPoint = level.gold;
    drift.levels.emplace_back(&r);
  }
  screensOf(e, drift, controller, manager, s, "GoNextDRA", "BackToMenuDS");
}

}  // namespace

void buildDriftMode(Engine& e, int sceneIndex, const std::vector<DriftLevel>& levels,
                    InGameCarSpawnManager& manager, GameObject& controllerObject,
                    const PlayScreens& screens) {
  // The map scene passes the same test, index equal to 1, to loadDriftLevels, so the two must
  // change together. Any other index takes the second branch.
  if (sceneIndex == 1) {
    cityDrift(e, levels, manager, controllerObject, screens);
  } else {
    openDrift(e, levels, manager, controllerObject, screens);
  }
}

}  // namespace sp

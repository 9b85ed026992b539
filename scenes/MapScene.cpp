/*
 * Assembles a whole map scene: data files are loaded first, then the spawn manager, the mode
 * controllers, the play screens and the windows are created and linked by pointers and named
 * bindings. Time mode is built here in full; drift, parking and the driving readouts are left to
 * their own builders, which receive the panels and labels made here. The order matters, since
 * later steps use objects from earlier ones, and the anchoring pass near the end handles just the
 * children that exist by then.
 */
#include "scenes/MapScene.h"

#include "modes/CheckpointLocScript.h"
#include "modes/CheckpointScript.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/NavArrowScript.h"
#include "modes/PlayerManager.h"
#include "modes/TimeModeManager.h"
#include "platform/Render.h"
#include "platform/VehicleSettingsScript.h"
#include "scenes/CarTemplates.h"
#include "scenes/DriftScene.h"
#include "scenes/DrivingHudScene.h"
#include "scenes/HudAnchors.h"
#include "scenes/ModalWindows.h"
#include "scenes/OptionsRows.h"
#include "scenes/ParkScene.h"
#include "scenes/SceneAdverts.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTexts.h"
#include "scenes/TimeLevels.h"

namespace sp {
namespace {

// A time-mode location: the clock's start at a spawn point, a checkpoint's bonus at a gate.
GameObject& location(Engine& e, std::string name, GameObject& parent, const LevelPose& at,
                     float time) {
  // The same component serves both uses, so a start time and a checkpoint bonus are stored in the
  // same field, checkpointGiveTime.
  GameObject& o = kit::placed(e, std::move(name), parent, at);
  o.add<CheckpointLocScript>().checkpointGiveTime = time;
  return o;
}

// A tutorial panel: its lines ("tutorialText", then "tutorialText2", ...),
// its toggle and close button; closing resumes the game.
void tutorial(Engine& e, GameObject& canvas, InGameCarSpawnManager& manager, ObjectRef& field,
              const std::string& name, const std::vector<std::string>& lines) {
  GameObject& panel = kit::panel(e, name, &canvas, {360, 200, 1200, 680}, false);
  // The field is one of the manager's tutorial references, set through the parameter, so one
  // builder serves all four panels.
  field = &panel;
  // The lines share the space from y 60 to 440, clear of the tick box at 480: one line gets 380,
  // two get 190 each, three about 127.
  const float height = 380.0f / static_cast<float>(lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    kit::label(e, "tutorialText" + (i == 0 ? "" : std::to_string(i + 1)), &panel,
               {60, 60 + height * static_cast<float>(i), 1080, height}, lines[i], 40);
  Toggle& dontShow = kit::toggle(e, "dontShowAgain", &panel, {60, 480, 80, 80}, false);
  // The words stand beside their tick box, as a check box's do.
  kit::label(e, "dontShowAgainText", &panel, {160, 480, 600, 80}, "Don't show again", 36).align =
      TextAlign::Left;
  Button& close = kit::button(e, "closeTutorial", &panel, {840, 480, 300, 120}, "OK", 48);
  // The toggle's object travels with the call, so the manager can read the tick at the moment the
  // panel is closed.
  kit::bind(close, manager.gameObject(), "ResumeAfterTutorial", ObjectRef(&dontShow.gameObject()));
}

}  // namespace

void buildMapScene(Engine& e, const std::string& dataDir, const MapInfo& map) {
  // Read and check every data file before building anything.
  std::vector<CarEntry> cars = loadCars(dataDir);
  std::vector<TimeLevel> timeLevels = loadTimeLevels(dataDir, map.dataName, map.timeLevels);
  // The last argument marks the city map. buildDriftMode later chooses the route controller by the
  // same index, so the rows loaded here must suit that choice.
  std::vector<DriftLevel> driftLevels =
      loadDriftLevels(dataDir, map.dataName, map.driftLevels, map.index == 1);
  // Parking exists on map 1 alone. Elsewhere the list is empty, and the matching test further down
  // skips buildParkMode.
  std::vector<ParkLevel> parkLevels =
      map.index == 1 ? loadParkLevels(dataDir) : std::vector<ParkLevel>{};

  GameObject& managerObject = e.create("CarSpawnManager");
  // The manager's own object stands at the map's free spawn and faces its way, so its transform
  // carries that pose.
  managerObject.setPosition(map.freeSpawn);
  managerObject.setRotation(Quat::fromEuler({0, map.freeSpawnYaw, 0}));
  InGameCarSpawnManager& manager = managerObject.add<InGameCarSpawnManager>();
  manager.inGameCars = carTemplates(cars);
  GameObject& settings = e.create("VehicleSettings");
  settings.add<VehicleSettingsScript>();

  // The mode controllers, switched on by the manager.
  GameObject& timeObject = e.create("timeManager");
  timeObject.SetActive(false);
  TimeModeManager& time = timeObject.add<TimeModeManager>();
  time.inGameSpawnManager = &manager;
  manager.timeManager = &timeObject;
  // The park and drift objects are created bare here. buildDriftMode adds the drift controller to
  // the one; the park builder is passed only the manager, which already points at the other.
  GameObject& parkObject = e.create("parkManager");
  parkObject.SetActive(false);
  manager.parkManager = &parkObject;
  GameObject& driftObject = e.create("driftManager");
  driftObject.SetActive(false);
  manager.driftManager = &driftObject;

  // Time mode's locations: the spawn point and checkpoints of every level.
  GameObject& spawns = e.create("timeSpawnPoints");
  GameObject& locations = e.create("timeCheckpointLocations");
  // Entry l of the spawn, bronze, silver and gold lists describes one level, so each pass appends
  // once to all four. The object names count from 1: l = 0 gives "level1CheckpointLocations".
  for (size_t l = 0; l < timeLevels.size(); ++l) {
    const TimeLevel& level = timeLevels[l];
    time.carSpawnsPerLevel.emplace_back(&location(e, kit::indexed("carSpawnsPerLevel", l), spawns,
                                                  {level.spawn, level.spawnYaw}, level.startTime));
    std::string list = "level" + std::to_string(l + 1) + "CheckpointLocations";
    for (size_t k = 0; k < level.checkpoints.size(); ++k) {
      const TimeCheckpoint& c = level.checkpoints[k];
      time.levelCheckpointLocations[l].emplace_back(
          &location(e, kit::indexed(list, k), locations, {c.position, c.yaw}, c.bonus));
    }
    time.bronzeTimes.push_back(level.bronze);
    time.silverTimes.push_back(level.silver);
    time.goldTimes.push_back(level.gold);
  }

  // Out of reach below the map until time mode moves it to a level's first location.
  GameObject& checkpoint = e.create("checkpoint");
  checkpoint.setPosition({0, -100, 0});
  checkpoint.add<Renderer>().mesh = "checkpointGate";
  checkpoint.add<Trigger>().halfExtents = {6, 4, 1.5f};
  checkpoint.add<CheckpointScript>().timeManager = &time;
  time.checkpoint = &checkpoint;

  GameObject& arrowObject = e.create("navArrow");
  arrowObject.add<Renderer>().mesh = "navArrow";
  // Must be added before buildDriftMode runs: the city builder looks this script up on the arrow
  // object to give it the drift finish, and silently skips that step if it is not there.
  NavArrowScript& arrow = arrowObject.add<NavArrowScript>();
  arrow.checkpoint = &checkpoint;
  arrow.inGameManager = &manager;
  manager.navArrow = &arrowObject;
  time.navArrow = &arrowObject;

  // The screens of play.
  GameObject& canvas = kit::panel(e, "Canvas", nullptr, {0, 0, 1920, 1080});
  GameObject& hud = kit::panel(e, "hud", &canvas, {0, 0, 1920, 1080});
  // The readouts step aside while a window shows (ModalWindows.h).
  GameObject& readouts = kit::panel(e, "hudReadouts", &hud, {0, 0, 1920, 1080});
  time.timeText = &kit::label(e, "timeText", &readouts, {810, 20, 300, 90}, "", 64);
  time.BCTimeText = &kit::label(e, "BCTimeText", &readouts, {810, 340, 300, 300}, "3", 80);
  // The clock and the countdown show only when time mode starts them.
  time.timeText->gameObject().SetActive(false);
  // Hidden but already created, which buildDriftMode relies on: it is given references to both
  // labels.
  time.BCTimeText->gameObject().SetActive(false);
  GameObject& flying = kit::panel(e, "flyingPanel", &readouts, {760, 140, 400, 100}, false);
  manager.flyingPointText = &kit::label(e, "flyingPointText", &flying, {0, 0, 400, 100}, "", 56);
  GameObject& health = kit::panel(e, "healthImage", &readouts, {40, 140, 260, 90}, false);
  manager.healthImage = &health;
  manager.currentHealthText = &kit::label(e, "currentHealthText", &health, {0, 0, 130, 90}, "", 56);
  manager.maxHealthText = &kit::label(e, "maxHealthText", &health, {130, 0, 130, 90}, "", 56);
  // "6" and "/6" are two labels that read as one figure: they meet in the middle.
  manager.currentHealthText->align = TextAlign::Right;
  manager.maxHealthText->align = TextAlign::Left;
  GameObject& moneys = kit::panel(e, "moneys", &readouts, {1400, 20, 500, 80});
  PlayerManager& money = moneys.add<PlayerManager>();
  // The creation order counts: buildDrivingHud takes this panel's children by position and puts
  // the cash icon on the first and the gold icon on the second.
  money.playerCreditText = &kit::label(e, "playerCreditText", &moneys, {0, 0, 240, 80}, "", 40);
  money.playerCoinText = &kit::label(e, "playerCoinText", &moneys, {260, 0, 240, 80}, "", 40);

  GameObject& pause = kit::panel(e, "pausePanel", &canvas, {560, 180, 800, 720}, false);
  Button& pauseButton = kit::button(e, "pauseButton", &readouts, {20, 20, 120, 120}, "II", 56);
  // Pausing takes two bindings, one to stop the game and one to show the panel, and Resume undoes
  // both. With one missing, the panel could close over a stopped game or stay up over a running
  // one.
  kit::bind(pauseButton, managerObject, "TimeStopGame");
  kit::bind(pauseButton, pause, "SetActive", true);
  Button& resume = kit::button(e, "resumeButton", &pause, {100, 80, 600, 120}, "Resume", 48);
  kit::bind(resume, pause, "SetActive", false);
  kit::bind(resume, managerObject, "TimeResumeGame");
  Button& restart = kit::button(e, "restartButton", &pause, {100, 240, 600, 120}, "Restart", 48);
  kit::bind(restart, managerObject, "RestartLevel");
  Button& menu = kit::button(e, "menuButton", &pause, {100, 400, 600, 120}, "Menu", 48);
  kit::bind(menu, managerObject, "BackToMenu");

  // In-game options, opened from the pause panel.
  GameObject& options = kit::panel(e, "inGameOptions", &canvas, {130, 95, 1660, 890}, false);
  Button& openOptions =
      kit::button(e, "optionsButton", &pause, {100, 560, 600, 120}, "Options", 48);
  kit::bind(openOptions, options, "SetActive", true);
  GameObject& rows = kit::panel(e, "optionsRows", &options, {40, 40, 1580, 810});
  Button& closeOptions =
      buildOptionsRows(e, rows, optionsWiring(manager, settings, "closeOptions"));
  // Closes the options alone. Opening them did not hide the pause panel, so that is where the
  // player returns.
  kit::bind(closeOptions, options, "SetActive", false);

  // Win and fail panels.
  GameObject& win = kit::winPanel(e, "winScreen", canvas);
  time.winScreen = &win;
  time.winScreenText = &kit::label(e, "winScreenText", &win, {0, 40, 1400, 120}, "", 60);
  kit::starRow(e, win, {&time.fstar1, &time.fstar2, &time.fstar3},
               {&time.estar1, &time.estar2, &time.estar3});
  time.levelWinTText = &kit::label(e, "levelWinTText", &win, {200, 500, 300, 80}, "", 44);
  time.levelWinBSGTText = &kit::label(e, "levelWinBSGTText", &win, {550, 500, 300, 80}, "", 44);
  time.levelWinRText = &kit::label(e, "levelWinRText", &win, {900, 500, 300, 80}, "", 44);
  // The last two names are methods on timeObject, the target of these buttons. The reward button
  // list is the manager's, passed to drift mode's panel as well.
  kit::WinButtons buttons = kit::winButtons(
      e, win, timeObject, {"winMenuButton", "timeRewardButton", "GoNextLevel", "BackToMenuT"},
      manager.inGameRewardButtons);
  time.NL = &buttons.next;
  time.timeRewardButton = &buttons.reward;

  GameObject& fail = kit::panel(e, "failScreen", &canvas, {460, 200, 1000, 680}, false);
  // One fail panel serves the time controller, the manager and, through PlayScreens, drift mode.
  // Its buttons therefore call the manager, not any one mode.
  time.failScreen = &fail;
  manager.failScreen = &fail;
  kit::label(e, "failText", &fail, {0, 60, 1000, 140}, "Failed", 72);
  Button& failRestart =
      kit::button(e, "failRestartButton", &fail, {80, 440, 380, 130}, "Restart", 48);
  kit::bind(failRestart, managerObject, "RestartLevel");
  Button& failMenu = kit::button(e, "failMenuButton", &fail, {540, 440, 380, 130}, "Menu", 48);
  kit::bind(failMenu, managerObject, "BackToMenu");
  // The braces fill PlayScreens by position, so they must follow its field order. Its hud is the
  // readouts panel here, which makes the drift labels hide with the rest. The struct itself is a
  // temporary, but it holds references to scene objects, so the pointers drift mode takes from it
  // outlive the call.
  buildDriftMode(e, map.index, driftLevels, manager, driftObject,
                 {canvas, readouts, fail, *time.timeText, *time.BCTimeText, arrowObject});
  if (map.index == 1) buildParkMode(e, parkLevels, manager, arrow, canvas, hud, readouts);

  // All four tutorials are built on every map, even without parking there, so the manager's four
  // references are set whatever the map.
  tutorial(e, canvas, manager, manager.timeTutorial, "TimeTutorial",
           {"Follow the arrow and pass all checkpoints in time to finish the level"});
  tutorial(e, canvas, manager, manager.parkTutorial, "ParkTutorial",
           {"Follow the navigation arrow", "Find the park place",
            "Press the park button when you parked"});
  tutorial(e, canvas, manager, manager.drift1Tutorial, "Drift1Tutorial",
           {"Follow the arrow and get the drift point in time",
            "Pass the checkpoint in time to finish the level"});
  tutorial(e, canvas, manager, manager.drift2Tutorial, "Drift2Tutorial",
           {"Get the drift point in time"});
  makeWindowsModal(canvas, hud, readouts, pauseButton.gameObject(), pause, options);
  addInGameAdverts(e, dataDir);
  // Needs the win, fail and money panels finished, as it adds captions, a reason label and icons
  // to them.
  buildDrivingHud(e, dataDir, {readouts, win, fail, moneys, manager});
  // Comes after the readouts are added, since a child added later would keep the centred default.
  // Two calls are needed because each looks at direct children only. The pause button's centre, 80
  // by 80, falls in the first third both ways and gets anchors 0 and 0; the money's centre x,
  // 1650, is past 1280 and gets 1. The full-size readouts panel itself stays centred.
  anchorToNearestEdges(hud);
  anchorToNearestEdges(readouts);
  addInGameTexts(e, dataDir);
}

}  // namespace sp

#include "scenes/DrivingHudScene.h"

#include <vector>

#include "modes/DrivingHud.h"
#include "modes/InGameCarSpawnManager.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTexts.h"

namespace sp {

void buildDrivingHud(Engine& e, const std::string& dataDir, const DrivingHudParts& p) {
  // The readouts hide with the HUD under a window; their reader keeps
  // reading, since the fail panel's reason is its too.
  DrivingHud& hud = e.create("drivingHud").add<DrivingHud>();
  GameObject& object = kit::panel(e, "drivingReadouts", &p.hud, {0, 0, 1920, 1080});
  hud.inGameManager = &p.manager;
  hud.catalog = sceneTexts(dataDir);

  // Bottom centre, between the touch controls' two corners.
  GameObject& speed = kit::panel(e, "speedPanel", &object, {790, 950, 340, 110});
  speed.layout->anchorY = 1;
  hud.speedText = &kit::label(e, "speedText", &speed, {0, 0, 340, 110}, "", 56);

  GameObject& mode = kit::panel(e, "modePanel", &object, {1500, 120, 400, 150}, false);
  mode.layout->anchorX = 1;
  mode.layout->anchorY = 0;
  hud.modePanel = &mode;
  hud.modeTitle = &kit::label(e, "modeTitle", &mode, {0, 0, 400, 56}, "", 30);
  hud.modeFigure = &kit::label(e, "modeFigure", &mode, {0, 56, 400, 90}, "", 60);

  GameObject& bar = kit::panel(e, "healthBar", &object, {40, 240, 420, 44}, false);
  bar.layout->anchorX = 0;
  bar.layout->anchorY = 0;
  hud.healthBar = &bar;
  kit::image(e, "healthFrame", &bar, {0, 0, 420, 44}, "").color = {0.1f, 0.1f, 0.12f, 0.7f};
  Image& fill = kit::image(e, "healthFill", &bar, {6, 6, 408, 32}, "");
  fill.color = {0.35f, 0.85f, 0.35f, 1};
  hud.healthFill = &fill.gameObject();

  Label& popup = kit::label(e, "popupText", &object, {660, 300, 600, 160}, "", 96);
  popup.gameObject().SetActive(false);
  hud.popupText = &popup;

  // The win panel's figures sit at y 500; their captions go above them.
  kit::label(e, "timeCaption", &p.winScreen, {200, 440, 300, 50}, "Time", 30);
  hud.countedCaption = &kit::label(e, "countedCaption", &p.winScreen, {550, 440, 300, 50}, "", 30);
  kit::label(e, "rewardCaption", &p.winScreen, {900, 440, 300, 50}, "Reward", 30);
  kit::image(e, "rewardCashIcon", &p.winScreen, {1200, 510, 60, 60}, "rewardCash");
  hud.failReason = &kit::label(e, "failReason", &p.failScreen, {0, 220, 1000, 100}, "", 48);

  // Cash and gold in the money display, each with its picture at its left;
  // under the label, so the display stays a group of labels, and kept clear
  // by the figure, so a long sum never runs under it.
  const char* icons[] = {"rewardCash", "rewardGold"};
  std::vector<GameObject*> figures = p.moneys.children();
  for (size_t i = 0; i < 2 && i < figures.size(); ++i) {
    kit::image(e, std::string(icons[i]) + "Icon", figures[i], {6, 14, 52, 52}, icons[i]);
    if (Label* figure = figures[i]->get<Label>()) figure->indent = 62;
  }
}

}  // namespace sp

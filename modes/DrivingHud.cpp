/*
 * Redraws the driving labels each frame from the state of the in-game manager and the running mode
 * controller. Update hides the mode panel and the health bar, then lets the branch of the stored
 * game mode bring back the one it needs. Time mode also compares the controller with the values
 * remembered from the previous frame, which is how it notices a taken checkpoint or the start of
 * the run. Pop-ups share one label and one timer, so a new one replaces the one on show.
 */
#include "modes/DrivingHud.h"

#include <cmath>
#include <cstdio>

#include "core/Format.h"
#include "core/Keys.h"
#include "locale/StoredText.h"
#include "modes/DriftModeBase.h"
#include "modes/InGameCarSpawnManager.h"
#include "modes/TimeModeManager.h"

namespace sp {

SP_DESCRIBE(DrivingHud, 10) {
  c.field("inGameManager", &DrivingHud::inGameManager)
      .field("speedText", &DrivingHud::speedText)
      .field("modePanel", &DrivingHud::modePanel)
      .field("modeTitle", &DrivingHud::modeTitle)
      .field("modeFigure", &DrivingHud::modeFigure)
      .field("healthBar", &DrivingHud::healthBar)
      .field("healthFill", &DrivingHud::healthFill)
      .field("popupText", &DrivingHud::popupText)
      .field("failReason", &DrivingHud::failReason)
      .field("countedCaption", &DrivingHud::countedCaption);
}

namespace {

void showOnChange(const ObjectRef& o, bool on) {
  // SetActive is called only on a real change; an empty reference is ignored.
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

// The mode's controller on the object the manager switches on, while it is on:
// read through the manager's reference, not by searching the scene each frame.
template <class T>
T* runningController(const InGameCarSpawnManager* m, ObjectRef InGameCarSpawnManager::*holder) {
  // The member pointer lets one function serve both timeManager and driftManager. The result is
  // null without a manager, while the controller's object is off, or once it is destroyed.
  GameObject* g = m ? (m->*holder).get() : nullptr;
  return g && g->activeInHierarchy() && !g->destroyed() ? g->get<T>() : nullptr;
}

}  // namespace

std::string DrivingHud::text(std::string_view id, std::string_view english) const {
  return storedLanguageText(catalog.get(), engine().store(), id, english);
}

void DrivingHud::showFigure(const std::string& title, const std::string& figure) {
  showOnChange(modePanel, true);
  if (Label* t = modeTitle.get()) t->text = title;
  if (Label* f = modeFigure.get()) f->text = figure;
}

void DrivingHud::showHealth(float share) {
  showOnChange(healthBar, share >= 0);
  GameObject* fill = healthFill.get();
  if (share < 0 || !fill || !fill->layout) return;
  // The full width is remembered before the first change. Scaling the current width instead would
  // shrink the bar every frame: at half health 200 would go to 100, then 50.
  if (fullWidth_ < 0) fullWidth_ = fill->layout->width;
  fill->layout->width = fullWidth_ * std::clamp(share, 0.0f, 1.0f);
}

void DrivingHud::popUp(const std::string& line) {
  if (Label* p = popupText.get()) {
    p->text = line;
    p->gameObject().SetActive(true);
  }
  popupLeft_ = kPopupSeconds;
}

void DrivingHud::Start() {
  // Written once at the start, unlike the labels that Update refreshes.
  if (Label* l = countedCaption.get()) l->text = text("result.counted", "Counted");
}

void DrivingHud::readTimeMode(const InGameCarSpawnManager* m) {
  auto* time = runningController<TimeModeManager>(m, &InGameCarSpawnManager::timeManager);
  if (!time) {
    // Marks that there is no previous reading, so the next one is not compared with old values.
    lastCheckpoint_ = -1;
    return;
  }
  const int all = static_cast<int>(time->currentLocations.size());
  showFigure(text("hud.checkpoints", "CHECKPOINTS"),
             std::to_string(std::min(time->currentCheckpoint, all)) + "/" + std::to_string(all));
  // The clock jumps up by the checkpoint's bonus in the frame it is taken.
  if (lastCheckpoint_ >= 0 && time->currentCheckpoint == lastCheckpoint_ + 1 && !time->levelWin) {
    // The frame's own countdown is added back. From 30 s, a 0.02 s frame and a 10 s bonus leave
    // 39.98, and 39.98 - 30 + 0.02 gives 10. Gains up to 0.05 s are not announced.
    float bonus = time->startTime - lastClock_ + engine().time().deltaTime;
    if (bonus > 0.05f) {
      char line[32];
      std::snprintf(line, sizeof line, "+%.1f s", static_cast<double>(bonus));
      popUp(line);
    }
  }
  // Needs an earlier reading, so a run already started when first seen shows no "GO!".
  if (time->gameStarted && !lastStarted_ && lastCheckpoint_ >= 0) popUp(text("hud.go", "GO!"));
  // Stored last, because the tests above need the previous frame's values.
  lastCheckpoint_ = time->currentCheckpoint;
  lastClock_ = time->startTime;
  lastStarted_ = time->gameStarted;
}

void DrivingHud::readFail() {
  Label* reason = failReason.get();
  InGameCarSpawnManager* m = inGameManager.get();
  if (!reason || !m || !reason->gameObject().activeInHierarchy()) return;
  reason->text =
      m->carHealth <= 0 ? text("fail.wrecked", "Car wrecked") : text("fail.timeOut", "Time is up");
}

void DrivingHud::Update() {
  InGameCarSpawnManager* m = inGameManager.get();
  Vehicle* car = m ? m->spawnedCarRcc.get() : nullptr;
  if (Label* s = speedText.get()) {
    s->gameObject().SetActive(car != nullptr);
    // The sign is dropped and the value rounded: a speed of -12.6 shows as "13 km/h".
    if (car) s->text = std::to_string(std::lround(std::abs(car->speedKmh()))) + " km/h";
  }
  const std::string mode = engine().store().getString(keys::CurrentGameMode);
  showOnChange(modePanel, false);
  showHealth(-1);
  if (mode == "TimeMode") {
    readTimeMode(m);
  } else if (mode == "DriftMode") {
    if (auto* drift = runningController<DriftModeBase>(m, &InGameCarSpawnManager::driftManager)) {
      std::string figure = formatN0(drift->totalDriftPoint);
      // The running drift is appended only while it has points: 950 banked and 350 running read
      // "950 +350".
      if (drift->currentDriftPoint > 0) figure += " +" + formatN0(drift->currentDriftPoint);
      showFigure(text("hud.drift", "DRIFT"), figure);
    }
  } else if (mode == "ParkMode" && m && m->maxHealth > 0) {
    showHealth(static_cast<float>(m->carHealth) / static_cast<float>(m->maxHealth));
  }
  readFail();
  if (popupLeft_ > 0) {
    // Unscaled time lets a pop-up expire even while the time scale is 0.
    popupLeft_ -= engine().time().unscaledDeltaTime;
    if (popupLeft_ <= 0)
      if (Label* p = popupText.get()) p->gameObject().SetActive(false);
  }
}

}  // namespace sp

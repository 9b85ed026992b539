/*
 * Scripts a walk through the menu as a list of steps, each an action with an optional picture
 * name. The constructor only records the steps; afterFrame later performs them one at a time,
 * waits for the screen to settle and saves the picture. Steps build on each other: each starts on
 * the screen the one before it left open, so moving or removing one changes what the following
 * presses find.
 */
#include "app/runtime/MenuTour.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "core/Keys.h"
#include "menu/GarageManager.h"
#include "menu/SceneManagerScript.h"
#include "platform/Bindings.h"
#include "platform/Widgets.h"
#include "scenes/CarTemplates.h"

namespace sp {
namespace {

// Frames a screen gets to settle before its picture: texts shaped, the car turned a little.
constexpr int kScreenSettleFrames = 3;

// Stops the tour with an exception when the object is not found, has no button or refuses the
// click, since later steps would otherwise picture the wrong screen. The click's own reason is
// added when it gives one.
void press(Engine& e, const std::string& name) {
  GameObject* o = e.Find(name);
  Button* b = o ? o->get<Button>() : nullptr;
  std::string error;
  if (!b || !click(*b, &error))
    throw std::runtime_error("the tour cannot press " + name + (error.empty() ? "" : ": " + error));
}

GarageManager& garage(Engine& e) {
  GarageManager* g = e.FindObjectOfType<GarageManager>();
  if (!g) throw std::runtime_error("the tour finds no garage");
  return *g;
}

// The loading panel, hidden until a map loads, so Find does not see it.
void showLoading(Engine& e, bool shown) {
  SceneManagerScript* career = e.FindObjectOfType<SceneManagerScript>();
  GameObject* loading = career ? career->loading.get() : nullptr;
  if (!loading) throw std::runtime_error("the tour finds no loading panel");
  loading->SetActive(shown);
}

// The leading zero keeps the picture files in garage order when sorted by name: car-03 comes
// before car-16.
std::string twoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

MenuTour::MenuTour(std::string folder, std::vector<int> cars) : folder_(std::move(folder)) {
  if (cars.empty())
    for (int car = 0; car < static_cast<int>(kCarCount); ++car) cars.push_back(car);
  // The names are copied into the action, which runs long after the constructor has returned. All
  // presses of one step happen in the same call with no frame between them, so each button must be
  // findable as soon as the one before it was clicked.
  auto pressAll = [](std::vector<std::string> names) {
    return [names](Engine& e) {
      for (const std::string& n : names) press(e, n);
    };
  };
  add([](Engine&) {}, "home");
  add(pressAll({"careerTab"}), "career-modes");
  add(pressAll({"TimeMode"}), "career-maps");
  add(pressAll({"LeftCityButton"}), "career-levels-time-city");
  // Two steps back lead from the level list past the maps to the modes.
  add(pressAll({"back", "back", "ParkMode"}), "career-maps-park");
  add(pressAll({"MiddleCityButton"}), "career-levels-park");
  add(pressAll({"back", "back", "TimeMode", "WaterfrontButton"}), "career-levels-seaport");
  add(
      [](Engine& e) {
        e.store().setString(keys::FreeModeIsUnlocked, "");
        press(e, "homeTab");
        press(e, "careerTab");
        press(e, "FreeMode");
        press(e, "DriftarenaButton");
      },
      "career-free-rides");
  add([](Engine& e) { showLoading(e, true); }, "loading");
  add(
      [](Engine& e) {
        // The panel was switched on by hand in the step before, so it has to be switched off by
        // hand too.
        showLoading(e, false);
        press(e, "garageTab");
      },
      "garage");
  // Each car in its factory paint, then in a matte and a chrome paint (a
  // preview, as the colour screen shows it).
  int shown = 0;
  // The number of presses is the distance from the car shown last: cars 0, 3 and 16 take 0, 3 and
  // 13 presses. This relies on the garage opening on car 0 and on rising order, as a negative
  // distance presses nothing.
  for (int car : cars) {
    std::string n = twoDigits(car);
    add(
        [steps = car - shown](Engine& e) {
          for (int step = 0; step < steps; ++step) press(e, "nextCar");
        },
        "car-" + n + "-normal");
    for (int kind : {1, 2})
      add(
          [car, kind](Engine& e) {
            // The paint kind is stored before the colour is selected. The colour varies with car
            // and kind within 0 to 11: car 3 gets 6 in matte and 9 in chrome.
            e.store().setInt(keys::ColorMode, kind);
            garage(e).SelectColor((car * 5 + kind * 3) % 12);
          },
          "car-" + n + (kind == 1 ? "-matte" : "-chrome"));
    shown = car;
  }
  add(pressAll({"homeTab", "garageTab", "carPaintButton"}), "garage-paint-kinds");
  add(pressAll({"Chrome"}), "garage-colours-chrome");
  add([](Engine& e) { garage(e).SelectColor(6); }, "garage-colour-preview");
  add(pressAll({"colorBuyButton"}), "garage-not-enough");
  add(pressAll({"notEnouOk", "homeTab", "optionsTab"}), "options");
  add(pressAll({"generalButton"}), "options-general");
  add(pressAll({"keysButton"}), "options-keys");
  add(pressAll({"keysBack", "generalBack", "languageButton"}), "options-language");
  add(pressAll({"languageBack", "homeTab", "tipsButton"}), "tips");
  add(pressAll({"nextTip"}), "tips-next");
  add(pressAll({"closeTips", "achButton"}), "achievements");
  add(
      [](Engine& e) {
        press(e, "closeAchievements");
        // Credit is raised only now, after the picture of the notice that there is not enough, and
        // before the purchase that opens the showcase.
        e.store().setInt(keys::PlayerCredit, 1000000);
        press(e, "garageTab");
        press(e, "nextCar");
        press(e, "buyButton");
      },
      "");
  // The showcase's car turns into view; a second later it is well lit.
  for (int wait = 0; wait < 20; ++wait) add([](Engine&) {}, "");
  add([](Engine&) {}, "showcase");
  add(pressAll({"showcaseBack"}), "");
  add([](Engine&) {}, "garage-after-showcase");
}

void MenuTour::add(std::function<void(Engine&)> act, std::string picture) {
  steps_.push_back({std::move(act), std::move(picture)});
}

std::vector<std::string> MenuTour::pictures() const {
  std::vector<std::string> out;
  for (const Step& s : steps_)
    if (!s.picture.empty()) out.push_back(s.picture);
  return out;
}

// A step takes five calls: one acts, three let frames pass and the fifth saves. The twenty empty
// steps before the showcase picture therefore last 100 frames.
bool MenuTour::afterFrame(Engine& e, const std::function<void(const std::string&)>& savePng) {
  if (next_ >= steps_.size()) return false;
  Step& step = steps_[next_];
  if (!acted_) {
    step.act(e);
    acted_ = true;
    settle_ = kScreenSettleFrames;
    return true;
  }
  if (settle_ > 0) {
    --settle_;
    return true;
  }
  if (!step.picture.empty()) savePng(folder_ + "/" + step.picture + ".png");
  acted_ = false;
  // False comes with the very call that finishes the last step, and again on later calls.
  return ++next_ < steps_.size();
}

}  // namespace sp

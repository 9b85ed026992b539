/*
 * Switches the menu between its screens by activating one canvas and then putting that screen's
 * contents back to their opening state. Start picks the first screen from the stored LoadWay; the
 * Go operations switch later, each calling openCanvas before its resets. The indices of the car on
 * show and of the driven car live in GarageManager, and the home and garage resets set the first
 * to the second once showDrivenCar has swapped the visible cars.
 */
#include "menu/MenuTransitionScript.h"

#include "core/Keys.h"
#include "menu/ButtonScript.h"
#include "menu/GarageManager.h"
#include "menu/MenuObjects.h"
#include "menu/SceneManagerScript.h"

namespace sp {
namespace {

using menu::show;

// An index past the end gives an unset reference, which show accepts. A negative car index cast to
// size_t becomes huge and ends up here too. The empty reference is static because the caller
// receives it by reference.
const ObjectRef& at(const std::vector<ObjectRef>& list, size_t i) {
  static const ObjectRef none;
  return i < list.size() ? list[i] : none;
}

}  // namespace

SP_DESCRIBE(MenuTransitionScript, 0) {
  c.field("garageThings", &MenuTransitionScript::garageThings)
      .field("optionsThings", &MenuTransitionScript::optionsThings)
      .field("canvases", &MenuTransitionScript::canvases)
      .field("cars", &MenuTransitionScript::cars)
      .field("garageCars", &MenuTransitionScript::garageCars)
      .field("closeButton", &MenuTransitionScript::closeButton)
      .field("moneys", &MenuTransitionScript::moneys)
      .field("buyButton", &MenuTransitionScript::buyButton)
      .field("carPaintButton", &MenuTransitionScript::carPaintButton)
      .field("sceneManager", &MenuTransitionScript::sceneManager)
      .field("garageManager", &MenuTransitionScript::garageManager)
      .field("mainButtons", &MenuTransitionScript::mainButtons)
      .field("normalImages", &MenuTransitionScript::normalImages)
      .field("garageButton", &MenuTransitionScript::garageButton)
      .field("loadWay", &MenuTransitionScript::loadWay);
  c.op("GoHome", &MenuTransitionScript::GoHome)
      .op("GoCareer", &MenuTransitionScript::GoCareer)
      .op("GoGarage", &MenuTransitionScript::GoGarage)
      .op("GoOptions", &MenuTransitionScript::GoOptions)
      .op("BackToGarage", &MenuTransitionScript::BackToGarage);
}

void MenuTransitionScript::Start() {
  Store& store = engine().store();
  if (!store.hasKey(keys::LoadWay)) store.setString(keys::LoadWay, "Normal");
  loadWay = store.getString(keys::LoadWay);
  // The value is used up here: writing Normal back makes the next menu start open the home screen.
  // A value other than these two opens no screen and leaves the canvases as the scene set them.
  if (loadWay == "Anim") {
    GoGarage();
    store.setString(keys::LoadWay, "Normal");
  } else if (loadWay == "Normal") {
    GoHome();
  }
}

void MenuTransitionScript::showroomCheck() {
  Store& store = engine().store();
  // Cleared even when there is no garage manager, because Update's close button rule depends on an
  // empty state.
  store.setString(keys::CurrentState, "");
  GarageManager* garage = garageManager.get();
  if (!garage) return;
  bool owned = garage->owned(garage->GetActiveCarIndex());
  show(buyButton, !owned);
  show(carPaintButton, owned);
}

void MenuTransitionScript::Update() {
  // The showroom check waits for every object's start-up; the first frame's
  // updates come after all of them.
  if (!checked_) {
    checked_ = true;
    showroomCheck();
  }
  // Repeated on every update, so the close button comes back on the career screen for as long as
  // no state has been stored.
  if (menu::shown(at(canvases, kCareer)) && engine().store().getString(keys::CurrentState).empty())
    show(closeButton, true);
}

void MenuTransitionScript::openCanvas(Canvas canvas, bool carsShown) {
  // Canvas values double as positions in canvases, so the enum and the scene's list must keep the
  // same order. With kCareer, entry 1 is shown and the others are hidden.
  for (size_t i = 0; i < canvases.size(); ++i) show(canvases[i], i == static_cast<size_t>(canvas));
  show({garageCars, moneys}, carsShown);
  if (canvas == kHome) show(closeButton, false);
  if (canvas == kOptions) show(closeButton, true);
}

// Must run before ResetActiveCarIndex, which overwrites the index of the car to hide. With car 5
// on show and car 2 driven, 5 is hidden and 2 shown; after the reset both indices would be 2 and
// car 5 would stay visible. Hiding comes first so that a car that is both ends up shown.
void MenuTransitionScript::showDrivenCar() {
  GarageManager* garage = garageManager.get();
  if (!garage) return;
  show(at(cars, static_cast<size_t>(garage->GetActiveCarIndex())), false);
  show(at(cars, static_cast<size_t>(garage->GetPlayableActiveCarIndex())), true);
}

void MenuTransitionScript::GoHome() {
  openCanvas(kHome, true);
  ResetHome();
}

void MenuTransitionScript::GoCareer() {
  openCanvas(kCareer, false);
  if (SceneManagerScript* career = sceneManager.get()) career->ResetObjects();
}

void MenuTransitionScript::GoGarage() {
  openCanvas(kGarage, true);
  if (SceneManagerScript* career = sceneManager.get()) career->ResetObjects();
  if (ButtonScript* tab = garageButton.get()) tab->TaskOnClick();
  // Comes last so that the garage's opening state wins over whatever the two calls above changed.
  ResetGarage();
}

void MenuTransitionScript::GoOptions() {
  openCanvas(kOptions, false);
  ResetOptions();
}

void MenuTransitionScript::BackToGarage() { ResetGarage(); }

void MenuTransitionScript::ResetHome() {
  // Tabs and pictures are paired by position, and the loop stops at the shorter list.
  for (size_t i = 0; i < mainButtons.size() && i < normalImages.size(); ++i)
    if (Button* tab = mainButtons[i].get())
      if (Image* image = tab->gameObject().get<Image>()) image->picture = normalImages[i];
  showDrivenCar();
  if (GarageManager* garage = garageManager.get()) {
    garage->ResetActiveCarIndex();
    garage->ColorWork();
  }
}

void MenuTransitionScript::ResetGarage() {
  show({at(garageThings, 0), at(garageThings, 4)}, true);
  show({at(garageThings, 1), at(garageThings, 5), at(garageThings, 6)}, false);
  show(closeButton, true);
  showDrivenCar();
  GarageManager* garage = garageManager.get();
  if (!garage) return;
  int driven = garage->GetPlayableActiveCarIndex();
  // The stored index and the manager's own are both set to the driven car, so a reader of either
  // finds the same car.
  engine().store().setInt(keys::GarageActiveCarIndex, driven);
  garage->ResetActiveCarIndex();
  garage->ResetCircles();
  garage->ColorWork();
  bool owned = garage->owned(driven);
  show(at(garageThings, 3), owned);
  show({at(garageThings, 2), at(garageThings, 7)}, !owned);
}

void MenuTransitionScript::ResetOptions() {
  show(at(optionsThings, 0), true);
  for (size_t i = 1; i < optionsThings.size(); ++i) show(optionsThings[i], false);
}

}  // namespace sp

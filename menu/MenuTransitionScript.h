// The menu's four screens (home, career, garage, options) and which one
// opens when the menu scene starts: the home screen, or the garage once
// when the player comes back from the car showcase ("LoadWay" "Anim").
//
// Every screen opens in its opening state: the career screen at its mode
// list, the garage at the car view of the driven car, the options at their
// section buttons, the home screen with no tab marked.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class ButtonScript;
class GarageManager;
class SceneManagerScript;

class MenuTransitionScript : public Behaviour {
  SP_BEHAVIOUR(MenuTransitionScript)

 public:
  // The garage's elements its reset shows or hides: 0 and 4 belong to the
  // car view, 1, 5 and 6 to the paint screens, 3 to an owned car (the paint
  // button), 2 and 7 to a car not yet owned (the buy button, the lock).
  std::vector<ObjectRef> garageThings;
  std::vector<ObjectRef> optionsThings;  // 0 the section buttons, then the sections it opens
  std::vector<ObjectRef> canvases;       // garage, career, options, home
  std::vector<ObjectRef> cars;           // the menu's cars, in garage order
  ObjectRef garageCars;                  // the car display
  ObjectRef closeButton;
  ObjectRef moneys;  // the cash and gold display
  ObjectRef buyButton, carPaintButton;
  Ref<SceneManagerScript> sceneManager;
  Ref<GarageManager> garageManager;
  std::vector<Ref<Button>> mainButtons;  // the tab bar
  std::vector<std::string> normalImages;
  Ref<ButtonScript> garageButton;
  std::string loadWay;

  enum Canvas { kGarage = 0, kCareer = 1, kOptions = 2, kHome = 3 };

  void Start() override;
  void Update() override;

  void GoHome();
  void GoCareer();
  void GoGarage();
  void GoOptions();
  void BackToGarage();

 private:
  void openCanvas(Canvas canvas, bool carsShown);
  void showDrivenCar();
  void ResetGarage();
  void ResetHome();
  void ResetOptions();
  void showroomCheck();
  bool checked_ = false;
};

}  // namespace sp

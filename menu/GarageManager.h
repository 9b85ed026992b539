// The garage: the menu's showroom of every car, one on show at a time, with
// its price and currency, three feature bars, a NOS badge, the buy button of
// a car not yet owned and the paint screens of an owned one.
//
// Browsing left and right wraps around the list. Browsing to an owned car
// makes it the driven car at once. A car is bought with cash or gold (a
// balance equal to the price is enough) and the showcase scene opens; paints
// of three kinds (the first letter of a paint's name: N normal, M matte, C
// chrome) are bought with cash (the balance must be above the price), and a
// paint already owned for the car is chosen by pressing it. What outlives the
// menu is stored: ownership ("<car>", "<car><paint> (Instance)"), the last
// paint of each car ("Last<car>"), the driven car ("PlayableActiveCarIndex")
// and the counters behind the garage's achievements; the driven car's paint
// of the moment travels in the persistent object "Static".
//
// Car 3's body is four parts painted alike; car 16's body has two paint slots.
// Every write of a purchase happens in one handler, so the store commits the
// price, the ownership and the counters together at the end of the frame.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/Render.h"
#include "platform/Widgets.h"

namespace sp {

class StaticScript;

class GarageManager : public Behaviour {
  SP_BEHAVIOUR(GarageManager)

 public:
  Ref<StaticScript> staticGO;
  std::vector<ObjectRef> garageCars;  // in garage order
  std::vector<ObjectRef> colors1;     // the colour grids: 0 normal, 1 matte, 2 chrome
  Ref<Label> carPriceText;
  Ref<Label> carNameText;  // the name of the car on show
  Ref<Label> colorPriceText;
  ObjectRef buyButton, carPaintButton, carBars, closeButton;
  ObjectRef paintOpts;  // the paint-kind screen
  ObjectRef colorOpts;  // the colour screen
  ObjectRef directionButtons;
  ObjectRef colorBuyButton;
  ObjectRef creditImage, goldImage, nosImage;
  std::vector<Ref<Image>> circles;                 // one dot per car
  std::vector<Ref<Image>> carFeaBars;              // speed, acceleration, brake
  std::vector<float> speedPos, accePos, brakePos;  // bar fills per car, 0 to 1
  std::vector<Ref<Renderer>> carBodies;            // per car; the paint is in slot 0
  std::vector<Ref<Renderer>> bmwCarBodies;         // the four body parts of car 3
  std::vector<MaterialRef> normalColors, matColors, chromeColors;
  std::vector<MaterialRef> tempMaterials;
  std::vector<int> normalColorPrices, matColorPrices, chromeColorPrices;
  std::vector<int> carPrices;
  std::vector<int> coinOrCredit;  // per car: 0 cash, 1 gold
  std::vector<int> nosEnable;     // per car: 1 with NOS
  std::string emptyCircle = "emptyCircle", filledCircle = "filledCircle";
  ObjectRef notEnou;  // the "not enough" notice
  ObjectRef notCash, notGold;
  ObjectRef carLockedImage;
  std::string playableActiveCarName, garageActiveCarName;
  int playableActiveCarIndex = 0;  // the driven car
  int garageActiveCarIndex = 0;    // the car on show
  MaterialRef activeColor;         // last selected or previewed on the colour screen
  MaterialRef playableActiveColor;
  int currentColorPrice = 0;
  // The game's page in the app store, opened by the rating button (a setting of the scene data).
  std::string gamePageAddress;

  void Start() override;
  void Update() override;

  void ShowroomDisplay();
  void ChangeCarGarage(int direction);
  void BuyCar();
  void GoColors();
  void GoColorLow(GameObject* x);
  void SelectColor(int y);
  void BuyColor();
  void BackToPaintOpts();
  void Rate();
  int GetActiveCarIndex() { return garageActiveCarIndex; }
  int GetPlayableActiveCarIndex() { return playableActiveCarIndex; }
  void ResetActiveCarIndex() { garageActiveCarIndex = playableActiveCarIndex; }
  void ResetCircles();
  void ColorWork();

  // The car's name in the list, "" for an index outside it.
  std::string carName(int car) const;
  bool owned(int car) const;

 private:
  void paint(int car, const MaterialRef& p);
  MaterialRef bodyPaint(int car) const;
  void ownFactoryPaint(int car);
  void setDot(int car, bool filled);
  void makeDriven(int car, const MaterialRef& p);
  void chooseForCar(const MaterialRef& p);
  void notEnough(bool gold);
  StaticScript* statics() const;

  bool displayed_ = false;
};

}  // namespace sp

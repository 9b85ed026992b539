// The garage: the thirty cars on the turntable, the car view (name, feature
// bars, NOS badge, previous and next, buy or paint), the paint-kind screen
// and the colour screen with its three grids of twelve paints.
#include <array>

#include "core/CarPaint.h"
#include "menu/GarageManager.h"
#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

using menu_layout::kContentLeft;
// The paint-kind and colour panels share this column, from x 1240 to 1900 of the 1920 frame.
constexpr float kPanelX = 1240, kPanelWidth = 660;

// The button has an empty label; its picture is an Image added to the button's own object, not a
// child laid over it.
Button& iconButton(Engine& e, std::string name, GameObject& parent, Layout at,
                   std::string picture) {
  Button& b = kit::button(e, std::move(name), &parent, at, "", 32);
  b.gameObject().add<Image>().picture = std::move(picture);
  return b;
}

// A wide button: its text on the left, room on the right for a price.
Button& priceButton(Engine& e, std::string name, GameObject& parent, Layout at, std::string text,
                    std::string iconName, std::string icon, std::string priceName,
                    Ref<Label>& price) {
  // The word ends where the price's icon starts: at 48 the longer words of
  // other languages keep clear of it.
  Button& b = kit::button(e, name, &parent, at, std::move(text), 48);
  // The button is split into three columns. The text keeps 0 to 220, the icon 220 to 300, and the
  // amount starts at 310 and stops 20 short of the right edge: on a 600 wide button it is 270 wide
  // and ends at 580.
  b.label()->gameObject().layout = Layout{0, 0, 220, at.height};
  // Half the height less 40 centres the 80 high icon: a 150 high button puts it at y 35, a 130
  // high one at 25.
  kit::image(e, std::move(iconName), &b.gameObject(), {220, at.height * 0.5f - 40, 80, 80},
             std::move(icon));
  Label& amount = kit::label(e, std::move(priceName), &b.gameObject(),
                             {310, 0, at.width - 330, at.height}, "", 52);
  amount.align = TextAlign::Left;
  // The caller's own field is set through the reference, so the manager holds the amount label
  // without having to look it up.
  price = &amount;
  return b;
}

// Position i stands for the same car in the object, body, price, currency, NOS and handling lists,
// so each car must add one entry to each. The extra body list is the exception: it is filled for a
// single car.
void buildCars(Engine& e, GarageManager& garage, GameObject& turntable,
               const std::vector<CarEntry>& cars) {
  for (size_t i = 0; i < cars.size(); ++i) {
    GameObject& car = e.create(cars[i].name, &turntable);
    // Relative to the turntable, the car's parent, so the car sits 0.16 above its origin and
    // follows it when it turns.
    car.localPosition = {0, 0.16f, 0};
    std::vector<Renderer*> painted = buildCarBody(e, car, cars[i], i);
    // Every car is built up front and left inactive, so none shows until one is switched on.
    car.SetActive(false);
    garage.garageCars.emplace_back(&car);
    // Takes the first painted part, so buildCarBody must return at least one renderer for every
    // car; front() on an empty vector is undefined.
    garage.carBodies.emplace_back(painted.front());
    // One car is painted in several parts. All its renderers are kept here, its first one also
    // being in carBodies like any other car's.
    if (static_cast<int>(i) == kCarWithFourBodyParts)
      for (Renderer* part : painted) garage.bmwCarBodies.emplace_back(part);
    garage.carPrices.push_back(cars[i].price);
    garage.coinOrCredit.push_back(cars[i].currency);
    garage.nosEnable.push_back(cars[i].handling.nos ? 1 : 0);
    garage.speedPos.push_back(cars[i].handling.speed);
    garage.accePos.push_back(cars[i].handling.acceleration);
    garage.brakePos.push_back(cars[i].handling.brake);
  }
}

// The bars are stored as speed, acceleration, brake, the order of the name arrays, so a change of
// order must be made in all of them and in whatever reads carFeaBars by index.
GameObject& buildBars(Engine& e, GarageManager& garage, GameObject& screen) {
  GameObject& bars = kit::panel(e, "carBars", &screen, {kContentLeft, 790, 660, 230});
  // White labels would vanish on the light turntable behind them.
  menu_layout::card(e, "carBarsCard", &bars, {0, 0, 660, 220});
  const char* names[] = {"SPEED", "ACCELERATION", "BRAKE"};
  const char* labelNames[] = {"speedBarText", "accelerationBarText", "brakeBarText"};
  for (int b = 0; b < 3; ++b) {
    // Rows start at y 0, 76 and 152; the last label ends at 212, inside the 220 high card.
    float y = static_cast<float>(b) * 76;
    Label& text = kit::label(e, labelNames[b], &bars, {0, y, 300, 60}, names[b], 36);
    text.align = TextAlign::Left;
    text.indent = 16;
    kit::image(e, "barTrack" + std::to_string(b), &bars, {310, y + 14, 340, 32}, "barTrack");
    // The fill has the same rectangle as its track, so at full width it covers the track exactly.
    // Only the fill is handed to the manager.
    Image& fill = kit::image(e, "carFeaBars[" + std::to_string(b) + "]", &bars,
                             {310, y + 14, 340, 32}, "barFill");
    garage.carFeaBars.emplace_back(&fill);
  }
  return bars;
}

GameObject& buildPaintKinds(Engine& e, GarageManager& garage, GameObject& screen,
                            GameObject& transitions) {
  GameObject& kinds = kit::panel(e, "paintOpts", &screen, {kPanelX, 150, kPanelWidth, 880}, false);
  menu_layout::card(e, "paintOptsCard", &kinds, {0, 0, kPanelWidth, 880});
  kit::label(e, "paintOptsTitle", &kinds, {0, 20, kPanelWidth, 90}, "PAINT", 56);
  struct Kind {
    const char* name;
    const char* text;
    const char* picture;
  };
  constexpr Kind kKinds[] = {{"Normal", "Normal", "swatchNormal"},
                             {"Matte", "Matte", "swatchMatte"},
                             {"Chrome", "Chrome", "swatchChrome"}};
  // Buttons start at y 140, 330 and 520; the last ends at 680, which leaves the Back button at 730
  // clear.
  for (int k = 0; k < 3; ++k) {
    Button& b = kit::button(e, kKinds[k].name, &kinds,
                            {40, 140 + static_cast<float>(k) * 190, kPanelWidth - 80, 160},
                            kKinds[k].text, 52);
    b.label()->gameObject().layout = Layout{150, 0, kPanelWidth - 230, 160};
    kit::image(e, std::string(kKinds[k].name) + "Swatch", &b.gameObject(), {30, 30, 100, 100},
               kKinds[k].picture);
    // The three bindings differ only in their argument, the button's own object, so that object,
    // named after the kind, is what tells GoColorLow which one was pressed.
    kit::bind(b, garage.gameObject(), "GoColorLow", ObjectRef(&b.gameObject()));
  }
  Button& back = kit::button(e, "paintOptsBack", &kinds, {40, 730, 300, 110}, "Back", 44);
  // This Back goes to the transitions object, unlike the colour screen's Back, which calls the
  // garage manager.
  kit::bind(back, transitions, "BackToGarage");
  return kinds;
}

GameObject& buildColours(Engine& e, GarageManager& garage, GameObject& screen,
                         const GaragePaints& paints) {
  GameObject& colours =
      kit::panel(e, "colorOpts", &screen, {kPanelX, 150, kPanelWidth, 880}, false);
  menu_layout::card(e, "colorOptsCard", &colours, {0, 0, kPanelWidth, 880});
  const char* titles[] = {"NORMAL", "MATTE", "CHROME"};
  const char* swatches[] = {"swatchNormal", "swatchMatte", "swatchChrome"};
  const char* rims[] = {"swatchRoundRim", "swatchSquareRim", "swatchRoundRim"};
  // These pointers and the titles, swatches, rims and prices arrays all follow the order of
  // GaragePaints::kinds. A kind moved in one and not in the others would show one kind's grid with
  // another's paints or prices.
  std::vector<MaterialRef>* lists[] = {&garage.normalColors, &garage.matColors,
                                       &garage.chromeColors};
  std::vector<int>* prices[] = {&garage.normalColorPrices, &garage.matColorPrices,
                                &garage.chromeColorPrices};
  for (size_t k = 0; k < 3; ++k) {
    // The three grids fill the same rectangle and start hidden, so just one should be active at a
    // time.
    GameObject& grid = kit::panel(e, "colors1[" + std::to_string(k) + "]", &colours,
                                  {30, 20, kPanelWidth - 60, 600}, false);
    kit::label(e, std::string(titles[k]) + "Title", &grid, {0, 0, kPanelWidth - 60, 80}, titles[k],
               48);
    garage.colors1.emplace_back(&grid);
    *lists[k] = paints.kinds[k].paints;
    *prices[k] = paints.kinds[k].prices;
    // paints[i] is read without a range check; loadGaragePaints has already refused any list that
    // does not hold exactly kPerKind paints.
    for (size_t i = 0; i < GaragePaints::kPerKind; ++i) {
      // Four to a row, 152 apart. Swatch 6 falls in column 2, row 1, at x 304, y 242. The third
      // row ends at y 534, above the buy button at 620.
      float x = static_cast<float>(i % 4) * 152, y = 90 + static_cast<float>(i / 4) * 152;
      Button& swatch =
          kit::button(e, "swatch[" + std::to_string(i) + "]", &grid, {x, y, 140, 140}, "", 32);
      Image& picture = swatch.gameObject().add<Image>();
      picture.picture = swatches[k];
      picture.color = paints.kinds[k].paints[i]->color;
      // Over the swatch where the button draws its picture: inset from the plate above its lip.
      kit::image(e, "rim", &swatch.gameObject(), {16, 16, 108, 102}, rims[k]);
      // The argument is the position within the grid, not the kind: the fourth swatch of each grid
      // sends 3, so the manager has to know which grid is open.
      kit::bind(swatch, garage.gameObject(), "SelectColor", static_cast<int>(i));
    }
  }
  // priceButton sets colorPriceText through its last argument. The button starts hidden, and its
  // object is kept in colorBuyButton, which buildGarageScreen reads when it makes its result.
  Button& buy =
      priceButton(e, "colorBuyButton", colours, {30, 620, kPanelWidth - 60, 130}, "BUY",
                  "colorPriceCash", "rewardCash", "colorPriceText", garage.colorPriceText);
  buy.gameObject().SetActive(false);
  garage.colorBuyButton = &buy.gameObject();
  kit::bind(buy, garage.gameObject(), "BuyColor");
  Button& back = kit::button(e, "colorOptsBack", &colours, {30, 770, 300, 90}, "Back", 44);
  kit::bind(back, garage.gameObject(), "BackToPaintOpts");
  return colours;
}

}  // namespace

// Fills in the manager's pointers and lists, so it has to finish before the garage is used.
// Buttons are bound by method name, which means a renamed manager method must be renamed here too.
std::vector<ObjectRef> buildGarageScreen(Engine& e, GarageManager& garage, GameObject& screen,
                                         GameObject& turntable, GameObject& notice,
                                         GameObject& closeButton, GameObject& transitions,
                                         const std::vector<CarEntry>& cars,
                                         const GaragePaints& paints) {
  buildCars(e, garage, turntable, cars);
  garage.closeButton = &closeButton;
  garage.notEnou = &notice;

  Label& name = kit::label(e, "carNameText", &screen, {kContentLeft, 24, 1000, 104}, "", 72);
  name.align = TextAlign::Left;
  garage.carNameText = &name;
  Button& rate = iconButton(e, "rateButton", screen, {1780, 150, 112, 104}, "rateStar");
  kit::bind(rate, garage.gameObject(), "Rate");

  GameObject& directions =
      kit::panel(e, "directionButtons", &screen, {kContentLeft, 400, 1720, 260});
  garage.directionButtons = &directions;
  // Both arrows call the same method with a step of -1 or 1. They sit at the two ends of the 1720
  // wide panel, the right one from 1580 to 1720, leaving the car in view between them.
  kit::bind(iconButton(e, "previousCar", directions, {0, 0, 140, 260}, "arrowLeft"),
            garage.gameObject(), "ChangeCarGarage", -1);
  kit::bind(iconButton(e, "nextCar", directions, {1580, 0, 140, 260}, "arrowRight"),
            garage.gameObject(), "ChangeCarGarage", 1);

  GameObject& bars = buildBars(e, garage, screen);
  garage.carBars = &bars;
  garage.nosImage =
      &kit::image(e, "nosImage", &screen, {kContentLeft + 690, 800, 170, 100}, "nosBadge")
           .gameObject();

  // The order in which priceButton builds its children matters. creditImage is taken below as
  // child 1, the icon, which follows the button's label at 0; a child added before the icon would
  // put the wrong object in that field.
  Button& buy = priceButton(e, "buyButton", screen, {1300, 870, 600, 150}, "BUY", "creditImage",
                            "rewardCash", "carPriceText", garage.carPriceText);
  kit::bind(buy, garage.gameObject(), "BuyCar");
  garage.buyButton = &buy.gameObject();
  // The price's icon is the cash one; the gold one sits on it for gold cars.
  garage.creditImage = buy.gameObject().child(1);
  // The same place as the cash icon: x 220, and y 35 from the 150 high button. A change to the
  // button's height or to priceButton's columns must be repeated here.
  garage.goldImage =
      &kit::image(e, "goldImage", &buy.gameObject(), {220, 35, 80, 80}, "rewardGold").gameObject();
  garage.goldImage->SetActive(false);
  garage.carLockedImage =
      &kit::image(e, "carLockedImage", &screen, {900, 170, 120, 120}, "lock").gameObject();

  // Has the same rectangle as the buy button, and neither is hidden here, so they are meant as
  // alternatives: at most one should be active.
  Button& paintButton =
      kit::button(e, "carPaintButton", &screen, {1300, 870, 600, 150}, "PAINT", 56);
  paintButton.label()->gameObject().layout = Layout{140, 0, 440, 150};
  kit::image(e, "carPaintIcon", &paintButton.gameObject(), {40, 25, 100, 100}, "paintBrush");
  kit::bind(paintButton, garage.gameObject(), "GoColors");
  garage.carPaintButton = &paintButton.gameObject();

  // Dots are 36 apart and start at 4. With thirty cars the last spans 1048 to 1076, just inside
  // the 1080 wide row; one more car would run past the edge.
  GameObject& dots = kit::panel(e, "circlesRow", &screen, {420, 1036, 1080, 32});
  for (size_t i = 0; i < cars.size(); ++i)
    garage.circles.emplace_back(&kit::image(e, "circles[" + std::to_string(i) + "]", &dots,
                                            {static_cast<float>(i) * 36 + 4, 2, 28, 28},
                                            garage.emptyCircle));

  GameObject& kinds = buildPaintKinds(e, garage, screen, transitions);
  GameObject& colours = buildColours(e, garage, screen, paints);
  garage.paintOpts = &kinds;
  garage.colorOpts = &colours;
  // Formed last because two entries are read back from the manager: colorBuyButton is set inside
  // buildColours, and carLockedImage further up.
  return {&bars,       &kinds,   &buy.gameObject(),     &paintButton.gameObject(),
          &directions, &colours, garage.colorBuyButton, garage.carLockedImage};
}

}  // namespace sp

/*
 * Runs the garage: browsing and buying cars, and previewing, choosing and buying their paints.
 * Start fills in missing save keys, repaints the owned cars and settles which car and paint are in
 * use; Update then refreshes the labels and bars from garageActiveCarIndex, the car on show. The
 * driven car and its paint are kept apart from that, and the paint is mirrored in StaticScript for
 * other scenes. Painting runs in order: GoColorLow stores the grid, SelectColor previews a paint
 * from it and notes its price, and BuyColor charges for that preview.
 */
#include "menu/GarageManager.h"

#include <algorithm>
#include <iostream>

#include "core/Achievements.h"
#include "core/CarPaint.h"
#include "core/Format.h"
#include "core/Keys.h"
#include "core/SceneIndex.h"
#include "core/StaticScript.h"
#include "menu/MenuObjects.h"

namespace sp {
namespace {

using menu::show;

// BuyColor adds this tail to the paint's name in the ownership key and SelectColor adds it when
// looking the paint up. The keys are saved, so changing it would make bought paints look unowned.
constexpr std::string_view kInstance = " (Instance)";

// Looks up a list entry without trusting the index: the lists are filled separately and may be
// shorter than the car list. A miss gives nullptr, which callers test.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// The garage starts before the menu screens, which read its car indices.
SP_DESCRIBE(GarageManager, -20) {
  c.field("staticGO", &GarageManager::staticGO)
      .field("garageCars", &GarageManager::garageCars)
      .field("colors1", &GarageManager::colors1)
      .field("carPriceText", &GarageManager::carPriceText)
      .field("carNameText", &GarageManager::carNameText)
      .field("colorPriceText", &GarageManager::colorPriceText)
      .field("buyButton", &GarageManager::buyButton)
      .field("carPaintButton", &GarageManager::carPaintButton)
      .field("carBars", &GarageManager::carBars)
      .field("closeButton", &GarageManager::closeButton)
      .field("paintOpts", &GarageManager::paintOpts)
      .field("colorOpts", &GarageManager::colorOpts)
      .field("directionButtons", &GarageManager::directionButtons)
      .field("colorBuyButton", &GarageManager::colorBuyButton)
      .field("creditImage", &GarageManager::creditImage)
      .field("goldImage", &GarageManager::goldImage)
      .field("nosImage", &GarageManager::nosImage)
      .field("circles", &GarageManager::circles)
      .field("carFeaBars", &GarageManager::carFeaBars)
      .field("speedPos", &GarageManager::speedPos)
      .field("accePos", &GarageManager::accePos)
      .field("brakePos", &GarageManager::brakePos)
      .field("carBodies", &GarageManager::carBodies)
      .field("bmwCarBodies", &GarageManager::bmwCarBodies)
      .field("normalColors", &GarageManager::normalColors)
      .field("matColors", &GarageManager::matColors)
      .field("chromeColors", &GarageManager::chromeColors)
      .field("tempMaterials", &GarageManager::tempMaterials)
      .field("normalColorPrices", &GarageManager::normalColorPrices)
      .field("matColorPrices", &GarageManager::matColorPrices)
      .field("chromeColorPrices", &GarageManager::chromeColorPrices)
      .field("carPrices", &GarageManager::carPrices)
      .field("coinOrCredit", &GarageManager::coinOrCredit)
      .field("nosEnable", &GarageManager::nosEnable)
      .field("emptyCircle", &GarageManager::emptyCircle)
      .field("filledCircle", &GarageManager::filledCircle)
      .field("notEnou", &GarageManager::notEnou)
      .field("notCash", &GarageManager::notCash)
      .field("notGold", &GarageManager::notGold)
      .field("carLockedImage", &GarageManager::carLockedImage)
      .field("playableActiveCarName", &GarageManager::playableActiveCarName)
      .field("garageActiveCarName", &GarageManager::garageActiveCarName)
      .field("playableActiveCarIndex", &GarageManager::playableActiveCarIndex)
      .field("garageActiveCarIndex", &GarageManager::garageActiveCarIndex)
      .field("activeColor", &GarageManager::activeColor)
      .field("playableActiveColor", &GarageManager::playableActiveColor)
      .field("currentColorPrice", &GarageManager::currentColorPrice)
      .field("gamePageAddress", &GarageManager::gamePageAddress);
  c.op("ShowroomDisplay", &GarageManager::ShowroomDisplay)
      .op("ChangeCarGarage", &GarageManager::ChangeCarGarage)
      .op("BuyCar", &GarageManager::BuyCar)
      .op("GoColors", &GarageManager::GoColors)
      .op("GoColorLow", &GarageManager::GoColorLow)
      .op("SelectColor", &GarageManager::SelectColor)
      .op("BuyColor", &GarageManager::BuyColor)
      .op("BackToPaintOpts", &GarageManager::BackToPaintOpts)
      .op("Rate", &GarageManager::Rate)
      .op("GetActiveCarIndex", &GarageManager::GetActiveCarIndex)
      .op("GetPlayableActiveCarIndex", &GarageManager::GetPlayableActiveCarIndex)
      .op("ResetActiveCarIndex", &GarageManager::ResetActiveCarIndex)
      .op("ResetCircles", &GarageManager::ResetCircles)
      .op("ColorWork", &GarageManager::ColorWork);
}

// Gives an empty name for an index outside the garage or an unset object, and callers take that as
// "no such car". The name is also part of the save keys, so renaming a car's object cuts it off
// from its saved ownership and paints.
std::string GarageManager::carName(int car) const {
  const ObjectRef* o = entry(garageCars, car);
  GameObject* g = o ? o->get() : nullptr;
  return g ? g->name() : std::string();
}

// Only the key's presence counts, not its value: the value is the car's index, so car 0 is owned
// with a stored 0.
bool GarageManager::owned(int car) const {
  std::string name = carName(car);
  return !name.empty() && engine().store().hasKey(keys::ownedCar(name));
}

// Null before Start has run, or when there is no "Static" object; callers test it each time.
StaticScript* GarageManager::statics() const { return staticGO.get(); }

// --- Painting ----------------------------------------------------------------

void GarageManager::paint(int car, const MaterialRef& p) {
  // A null paint leaves the car as it is, which lets Start pass on a failed lastPaint lookup
  // unchecked.
  if (!p) return;
  if (car == kCarWithFourBodyParts) {
    for (const Ref<Renderer>& part : bmwCarBodies) paintBody(part.get(), p, false, tempMaterials);
  } else if (const Ref<Renderer>* body = entry(carBodies, car)) {
    paintBody(body->get(), p, car == kCarWithTwoPaintSlots, tempMaterials);
  }
}

// Reads slot 0 of the car's carBodies entry, also for the car that paint() reaches through
// bmwCarBodies. The result is whatever the body wears now, a preview included.
MaterialRef GarageManager::bodyPaint(int car) const {
  const Ref<Renderer>* body = entry(carBodies, car);
  Renderer* r = body ? body->get() : nullptr;
  return r && !r->materials().empty() ? r->material(0) : nullptr;
}

// Records the paint the body wears at this moment as owned, so it must run before anything
// repaints the car. The key is stored as its own value because only its presence is read.
void GarageManager::ownFactoryPaint(int car) {
  MaterialRef factory = bodyPaint(car);
  std::string name = carName(car);
  if (!factory || name.empty()) return;
  std::string key = keys::ownedColor(name, factory->name);
  Store& store = engine().store();
  if (!store.hasKey(key)) store.setString(key, key);
}

// Keeps the index, its saved copy, the current paint and StaticScript's paint in step. It does not
// save the paint's name as the car's last one; chooseForCar does that.
void GarageManager::makeDriven(int car, const MaterialRef& p) {
  playableActiveCarIndex = car;
  engine().store().setInt(keys::PlayableActiveCarIndex, car);
  playableActiveColor = p;
  if (StaticScript* s = statics()) s->activeCarColorStatic = p;
}

void GarageManager::ColorWork() {
  // Puts the driven car's paint back on the car on show. It paints every
  // part a paint goes on, so a preview never stays on car 3's other three
  // parts or on car 16's second slot.
  paint(garageActiveCarIndex, playableActiveColor);
}

// --- Start-up and every frame --------------------------------------------------

void GarageManager::Start() {
  Engine& e = engine();
  Store& store = e.store();
  GameObject* found = e.Find("Static");
  staticGO = found ? found->get<StaticScript>() : nullptr;

  // Car 0 is given, not bought, so its ownership is written here once.
  std::string first = carName(0);
  if (!first.empty() && !store.hasKey(keys::ownedCar(first)))
    store.setInt(keys::ownedCar(first), 0);
  // The seeders write only missing keys, so an existing save keeps its values.
  auto seedInt = [&](std::string_view key, int value) {
    if (!store.hasKey(key)) store.setInt(key, value);
  };
  auto seedString = [&](std::string_view key, const std::string& value) {
    if (!store.hasKey(key)) store.setString(key, value);
  };
  seedInt(keys::BuyedCarNumber, 0);
  seedInt(keys::BuyedColorNumber, 0);
  seedString(keys::PlayableActiveCarName, playableActiveCarName);
  seedString(keys::GarageActiveCarName, garageActiveCarName);
  seedInt(keys::PlayableActiveCarIndex, 0);
  seedInt(keys::GarageActiveCarIndex, 0);

  int stored = store.getInt(keys::PlayableActiveCarIndex);
  if (!entry(garageCars, stored)) {
    // A hand-edited or older save can name a car the garage does not have:
    // show and drive the first car, and leave the stored value for the
    // player's next choice to replace.
    std::cerr << "skidpad: car " << stored << " is not one of the " << garageCars.size()
              << " cars of the garage; showing car 0\n";
    stored = 0;
  }
  // The garage opens on the driven car; the saved GarageActiveCarIndex is not read back here.
  playableActiveCarIndex = garageActiveCarIndex = stored;

  for (size_t i = 0; i < garageCars.size(); ++i) {
    std::string name = carName(static_cast<int>(i));
    // An unset car has no name to build keys from, and several such cars would share the same
    // ones.
    if (name.empty()) continue;
    for (const std::string& key : {keys::colorCount(name), keys::normalColorCount(name),
                                   keys::matteColorCount(name), keys::chromeColorCount(name)})
      seedInt(key, 0);
  }
  seedInt(keys::ColorBuyedCarCount, 0);

  int car = garageActiveCarIndex;
  // Must come before the repainting below, or a chosen paint would be recorded as the factory one.
  ownFactoryPaint(car);

  // Every owned car wears its last paint, so browsing to it shows (and
  // drives) the paint the player chose rather than the factory one.
  auto lastPaint = [&](int i) -> MaterialRef {
    std::string name = store.getString(keys::lastColor(carName(i)));
    const std::vector<MaterialRef>* list = nullptr;
    // The first letter of a paint's name tells its list, the same rule BuyColor counts by. An
    // empty name or any other letter gives nullptr.
    if (name.starts_with('N')) list = &normalColors;
    if (name.starts_with('M')) list = &matColors;
    if (name.starts_with('C')) list = &chromeColors;
    if (!list) return nullptr;
    auto hit = std::find_if(list->begin(), list->end(),
                            [&](const MaterialRef& m) { return m && m->name == name; });
    return hit == list->end() ? nullptr : *hit;
  };
  // The driven car is left out because the paint held by StaticScript takes precedence over its
  // saved one, as settled next.
  for (int i = 0; i < static_cast<int>(garageCars.size()); ++i)
    if (i != car && owned(i)) paint(i, lastPaint(i));

  StaticScript* s = statics();
  // Three sources in order: the paint StaticScript already holds, the car's saved last paint, then
  // the paint on the body. Each branch leaves playableActiveColor and StaticScript agreeing.
  if (s && s->activeCarColorStatic) {
    playableActiveColor = s->activeCarColorStatic;
    paint(car, playableActiveColor);
  } else if (MaterialRef last = lastPaint(car)) {
    if (s) s->activeCarColorStatic = last;
    playableActiveColor = last;
    paint(car, last);
  } else {
    // No paint chosen yet, or a stored name that names none of the lists
    // (an older save): the car wears its factory paint.
    playableActiveColor = bodyPaint(car);
    if (s) s->activeCarColorStatic = playableActiveColor;
  }
  const int* nos = entry(nosEnable, car);
  show(nosImage, nos && *nos == 1);
}

// Sets every car and dot, whatever the scene had visible. ChangeCarGarage relies on this, since it
// only touches the car it leaves and the one it reaches.
void GarageManager::ShowroomDisplay() {
  for (int i = 0; i < static_cast<int>(garageCars.size()); ++i) {
    show(garageCars[static_cast<size_t>(i)], i == garageActiveCarIndex);
    setDot(i, i == garageActiveCarIndex);
  }
}

void GarageManager::Update() {
  // The showroom is set once every object of the menu has started.
  if (!displayed_) {
    displayed_ = true;
    ShowroomDisplay();
  }
  // A car without a price entry leaves the label's text unchanged.
  if (const int* price = entry(carPrices, garageActiveCarIndex))
    if (Label* text = carPriceText.get()) text->text = formatN0(*price);
  if (Label* name = carNameText.get()) name->text = carName(garageActiveCarIndex);
  const std::vector<float>* fills[] = {&speedPos, &accePos, &brakePos};
  // There are three fill lists, so a fourth bar or later is left alone.
  for (size_t b = 0; b < carFeaBars.size() && b < 3; ++b)
    if (Image* bar = carFeaBars[b].get()) {
      const float* fill = entry(*fills[b], garageActiveCarIndex);
      // Fills are kept within 0 to 1: an entry of 1.2 shows a full bar, and a car without an entry
      // shows an empty one.
      bar->fillAmount = fill ? std::clamp(*fill, 0.0f, 1.0f) : 0;
    }
}

void GarageManager::setDot(int car, bool filled) {
  if (const Ref<Image>* dot = entry(circles, car))
    if (Image* image = dot->get()) image->picture = filled ? filledCircle : emptyCircle;
}

// Marks the saved driven car, not the car on show. A saved index with no dot is harmless, since
// setDot ignores it.
void GarageManager::ResetCircles() {
  for (int i = 0; i < static_cast<int>(circles.size()); ++i) setDot(i, false);
  setDot(engine().store().getInt(keys::PlayableActiveCarIndex), true);
}

// --- Browsing and buying -----------------------------------------------------

void GarageManager::ChangeCarGarage(int direction) {
  int count = static_cast<int>(garageCars.size());
  // An empty garage would make the remainder below divide by zero; steps other than one car either
  // way are ignored.
  if (count == 0 || (direction != -1 && direction != 1)) return;
  if (const ObjectRef* shown = entry(garageCars, garageActiveCarIndex)) show(*shown, false);
  setDot(garageActiveCarIndex, false);
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // count: with 5 cars, stepping back from 0 gives -1, then 4, and stepping on from 4 gives 5,
  // then 0.
  int car = ((garageActiveCarIndex + direction) % count + count) % count;
  garageActiveCarIndex = car;
  show(garageCars[static_cast<size_t>(car)], true);
  Store& store = engine().store();
  store.setInt(keys::GarageActiveCarIndex, car);

  // Browsing to an owned car also makes it the driven one, in the paint it wears. A car not yet
  // owned is only shown, and the driven car stays as it was.
  if (owned(car)) {
    makeDriven(car, bodyPaint(car));
    show({buyButton, carLockedImage, menu::objectOf(carPriceText)}, false);
    show(carPaintButton, true);
  } else {
    show({buyButton, carLockedImage, menu::objectOf(carPriceText)}, true);
    show(carPaintButton, false);
    const int* currency = entry(coinOrCredit, car);
    // 1 means the car is priced in PlayerCoin; any other value, or no entry, means PlayerCredit.
    // BuyCar applies the same rule, so the picture matches the balance charged.
    bool gold = currency && *currency == 1;
    show(creditImage, !gold);
    show(goldImage, gold);
  }
  setDot(car, true);
  const int* nos = entry(nosEnable, car);
  show(nosImage, nos && *nos == 1);
}

// Sets both messages each time, so one left from an earlier refusal in the other currency goes
// away.
void GarageManager::notEnough(bool gold) {
  show(notEnou, true);
  show(notCash, !gold);
  show(notGold, gold);
}

void GarageManager::BuyCar() {
  int car = garageActiveCarIndex;
  const int* price = entry(carPrices, car);
  std::string name = carName(car);
  if (!price || name.empty()) return;
  const int* currency = entry(coinOrCredit, car);
  bool gold = currency && *currency == 1;
  std::string_view balanceKey = gold ? keys::PlayerCoin : keys::PlayerCredit;
  Store& store = engine().store();
  // A balance equal to the price is enough: 500 buys a car for 500 and leaves 0.
  if (store.getInt(balanceKey) < *price) {
    notEnough(gold);
    return;
  }
  // Everything below is written within this frame, so the store commits the
  // price and the car together: a game killed in between keeps both or neither.
  store.setInt(balanceKey, store.getInt(balanceKey) - *price);
  store.setInt(keys::ownedCar(name), car);
  ownFactoryPaint(car);
  int bought = store.addInt(keys::BuyedCarNumber, 1);
  // The count already includes this purchase, so the fifth car bought meets the first condition.
  // Car 0 is never counted, as Start gives it without adding to the number.
  if (StaticScript* s = statics())
    reachChain(*s, store, {{4, bought >= 5}, {5, bought >= 15}, {6, bought >= 29}});
  // Both this and BuyedCarIndex must be set before the scene loads: the showcase's Start reads the
  // index to pick the car and StaticScript's paint to colour it.
  makeDriven(car, bodyPaint(car));
  store.setInt(keys::BuyedCarIndex, car);
  engine().LoadScene(kShowcaseScene);
}

// --- The paint screens ---------------------------------------------------------

void GarageManager::GoColors() {
  // The direction buttons go too, so they cannot change the car on show while its paints are being
  // tried.
  show({carPaintButton, carBars, closeButton, directionButtons}, false);
  show(paintOpts, true);
}

void GarageManager::GoColorLow(GameObject* x) {
  show(paintOpts, false);
  show(colorOpts, true);
  if (!x) return;
  // The grid comes from the pressed object's name, so these three names are fixed. Any other name
  // keeps the grids and the stored mode as they were.
  int grid = x->name() == "Normal" ? 0 : x->name() == "Matte" ? 1 : x->name() == "Chrome" ? 2 : -1;
  if (grid < 0) return;
  for (int g = 0; g < static_cast<int>(colors1.size()); ++g)
    show(colors1[static_cast<size_t>(g)], g == grid);
  // SelectColor uses this number to index its lists: "Matte" stores 1, which picks matColors and
  // matColorPrices.
  engine().store().setInt(keys::ColorMode, grid);
}

// Needs a non-null paint; both callers check first. The name is saved without the kInstance tail
// because Start compares it with the plain names in the paint lists.
void GarageManager::chooseForCar(const MaterialRef& p) {
  playableActiveColor = p;
  if (StaticScript* s = statics()) s->activeCarColorStatic = p;
  engine().store().setString(keys::lastColor(carName(garageActiveCarIndex)), p->name);
}

void GarageManager::SelectColor(int y) {
  int mode = engine().store().getInt(keys::ColorMode);
  const std::vector<MaterialRef>* lists[] = {&normalColors, &matColors, &chromeColors};
  const std::vector<int>* prices[] = {&normalColorPrices, &matColorPrices, &chromeColorPrices};
  // "ColorMode" is read back from the store, where an older or edited save
  // may hold anything: only the three grids' numbers pick a list.
  if (mode < 0 || mode > 2) return;
  const MaterialRef* p = entry(*lists[mode], y);
  const int* price = entry(*prices[mode], y);
  // A paint without a price is refused as well, so currentColorPrice always belongs to
  // activeColor.
  if (!p || !*p || !price) return;

  std::string car = carName(garageActiveCarIndex);
  bool ownedPaint =
      engine().store().hasKey(keys::ownedColor(car, (*p)->name + std::string(kInstance)));
  show({colorBuyButton, menu::objectOf(colorPriceText)}, !ownedPaint);
  // An owned paint is taken into use at once. One not owned is only painted on, and
  // playableActiveColor keeps the former paint for BackToPaintOpts to restore.
  if (ownedPaint) chooseForCar(*p);
  paint(garageActiveCarIndex, *p);
  if (Label* text = colorPriceText.get()) text->text = formatN0(*price);
  // These two are what BuyColor charges for and records, so they change together.
  currentColorPrice = *price;
  activeColor = *p;
}

void GarageManager::BuyColor() {
  // Nothing has been picked from a grid yet.
  if (!activeColor) return;
  Store& store = engine().store();
  if (store.getInt(keys::PlayerCredit) <= currentColorPrice) {
    notEnough(false);
    return;
  }
  std::string car = carName(garageActiveCarIndex);
  const std::string& colour = activeColor->name;
  store.setString(keys::ownedColor(car, colour + std::string(kInstance)), car + colour);
  int carPaints = store.addInt(keys::colorCount(car), 1);
  int allPaints = store.addInt(keys::BuyedColorNumber, 1);
  StaticScript* s = statics();
  if (s) reachChain(*s, store, {{7, allPaints >= 5}, {8, allPaints >= 20}, {9, allPaints >= 40}});
  // Only a car's first bought paint adds to the number of painted cars, so each car counts once.
  if (carPaints == 1) store.addInt(keys::ColorBuyedCarCount, 1);
  if (s) reachEach(*s, store, {{10, store.getInt(keys::ColorBuyedCarCount) == 30}});
  if (colour.starts_with('N')) store.addInt(keys::normalColorCount(car), 1);
  if (colour.starts_with('M')) store.addInt(keys::matteColorCount(car), 1);
  if (colour.starts_with('C')) store.addInt(keys::chromeColorCount(car), 1);
  // Read after the counts above went up, so this purchase is included. The three lists' targets
  // add up to the car's total: 11 + 12 + 12 = 35.
  if (s)
    reachEach(*s, store,
              {{11, store.getInt(keys::normalColorCount(car)) == 11},
               {12, store.getInt(keys::matteColorCount(car)) == 12},
               {13, store.getInt(keys::chromeColorCount(car)) == 12},
               {14, store.getInt(keys::colorCount(car)) == 35}});
  // The preview is already on the body, so choosing the paint needs no repainting.
  chooseForCar(activeColor);
  store.setInt(keys::PlayerCredit, store.getInt(keys::PlayerCredit) - currentColorPrice);
  show({colorBuyButton, menu::objectOf(colorPriceText)}, false);
}

void GarageManager::BackToPaintOpts() {
  show(colorOpts, false);
  show(paintOpts, true);
  show({colorBuyButton, menu::objectOf(colorPriceText)}, false);
  // Takes off a preview that was not bought. After a purchase or the choice of an owned paint,
  // playableActiveColor is already that paint, so it stays on.
  paint(garageActiveCarIndex, playableActiveColor);
}

void GarageManager::Rate() { engine().OpenURL(gamePageAddress); }

}  // namespace sp

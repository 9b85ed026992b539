#include "menu/AnimationManagerScript.h"

#include <iostream>

#include "core/Keys.h"
#include "core/StaticScript.h"
#include "platform/Render.h"

namespace sp {
namespace {

void paintAll(GameObject& object, const MaterialRef& paint) {
  if (Renderer* r = object.get<Renderer>()) {
    std::vector<MaterialRef> slots = r->materials();
    for (MaterialRef& slot : slots) slot = paint;
    r->setMaterials(slots);
  }
  for (GameObject* child : object.children()) paintAll(*child, paint);
}

}  // namespace

SP_DESCRIBE(AnimationManagerScript, 0) {
  c.field("cars", &AnimationManagerScript::cars).field("carName", &AnimationManagerScript::carName);
  c.op("BackMenuScene", &AnimationManagerScript::BackMenuScene);
}

void AnimationManagerScript::Start() {
  int bought = engine().store().getInt(keys::BuyedCarIndex);
  // The index comes from the save: one that names no showcase car (an edited
  // save, or the scene opened by hand) shows none, and the back button still
  // leads home.
  if (bought < 1 || static_cast<size_t>(bought) > cars.size()) {
    std::cerr << "skidpad: car " << bought << " has no showcase; showing none\n";
    return;
  }
  GameObject* car = cars[static_cast<size_t>(bought - 1)].get();
  if (!car) return;
  car->SetActive(true);
  if (Label* name = carName.get()) name->text = car->name();
  // The bought car wears the paint it will drive with, on every painted slot.
  GameObject* statics = engine().Find("Static");
  StaticScript* s = statics ? statics->get<StaticScript>() : nullptr;
  if (MaterialRef paint = s ? s->activeCarColorStatic : nullptr) paintAll(*car, paint);
}

void AnimationManagerScript::BackMenuScene() {
  engine().store().setString(keys::LoadWay, "Anim");
  engine().LoadScene(0);
}

}  // namespace sp

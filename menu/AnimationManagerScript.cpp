#include "menu/AnimationManagerScript.h"

#include <iostream>

#include "core/Keys.h"
#include "menu/MenuObjects.h"

namespace sp {

SP_DESCRIBE(AnimationManagerScript, 0) {
  c.field("cars", &AnimationManagerScript::cars);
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
  menu::show(cars[static_cast<size_t>(bought - 1)], true);
}

void AnimationManagerScript::BackMenuScene() {
  engine().store().setString(keys::LoadWay, "Anim");
  engine().LoadScene(0);
}

}  // namespace sp

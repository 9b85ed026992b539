/*
 * Adds a small turn about the y axis each Update: 0.5 unscaled seconds at 12 degrees per second
 * give 6 degrees.
 */
#include "menu/Turntable.h"

namespace sp {

SP_DESCRIBE(Turntable, 0) { c.field("degreesPerSecond", &Turntable::degreesPerSecond); }

void Turntable::Update() {
  GameObject& self = gameObject();
  float turn = degreesPerSecond * engine().time().unscaledDeltaTime;
  self.setRotation(Quat::axisAngle({0, 1, 0}, turn) * self.rotation());
}

}  // namespace sp

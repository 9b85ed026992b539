#include "platform/runtime/physics/PhysicsStepper.h"

namespace sp::runtime {

void PhysicsStepper::update(Engine& engine, float frameSeconds) {
  if (BulletVehicle* car = vehicles_.playerCar()) car->setInput(vehicles_.input());
  // By index: a callback may spawn a car, which joins the list.
  for (size_t i = 0; i < world_.vehicles().size(); ++i) world_.vehicles()[i]->beforeStep();
  if (world_.step(frameSeconds) == 0) return;
  for (size_t i = 0; i < world_.vehicles().size(); ++i) world_.vehicles()[i]->afterStep();
  triggers_.update(engine);
}

}  // namespace sp::runtime

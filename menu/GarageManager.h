// The menu's garage controller. For now it carries the link to the persistent
// game object that the object hands over at every menu load; browsing,
// buying and painting cars build on it.
#pragma once

#include "platform/Registry.h"

namespace sp {

class StaticScript;

class GarageManager : public Behaviour {
  SP_BEHAVIOUR(GarageManager)

 public:
  Ref<StaticScript> staticGO;
};

}  // namespace sp

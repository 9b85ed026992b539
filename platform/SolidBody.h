// A fixed obstacle of play (a parked car): the physics backend gives the
// object a static body as large as its renderer's model, which cars collide
// with and whose contacts the car's collision callbacks report with this
// object. The body follows the object while it is active and leaves the world
// while it is not, so a pool of such objects can be shown and moved per level.
#pragma once

#include "platform/GameObject.h"

namespace sp {

class SolidBody : public Component {};

}  // namespace sp

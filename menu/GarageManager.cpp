#include "menu/GarageManager.h"

#include "core/StaticScript.h"

namespace sp {

// The garage starts before the menu screens, which read its car indices.
SP_DESCRIBE(GarageManager, -20) { c.field("staticGO", &GarageManager::staticGO); }

}  // namespace sp

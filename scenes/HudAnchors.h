// Which screen edge each element of a map's HUD keeps to when the window is
// not 16:9 (Layout's anchor): the edges it sits nearest in the 1920 x 1080
// frame. Its left and right thirds keep to the left and right edges, its top
// and bottom thirds to the top and bottom, the middle stays centred: the
// pause button and the health to the top-left corner, the money and the
// mode's figure to the top-right, the clock to the top, the speed and the
// park button to the bottom-right, the countdown in the middle.
#pragma once

#include "platform/GameObject.h"

namespace sp {

// Anchors the HUD's direct children that still have the centred default.
void anchorToNearestEdges(GameObject& hud);

}  // namespace sp

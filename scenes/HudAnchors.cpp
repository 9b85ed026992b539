#include "scenes/HudAnchors.h"

namespace sp {
namespace {

// 0, 0.5 or 1: which third of the span the centre falls in.
float nearestEdge(float centre, float span) {
  if (centre < span / 3) return 0;
  if (centre > span * 2 / 3) return 1;
  return 0.5f;
}

}  // namespace

void anchorToNearestEdges(GameObject& hud) {
  for (GameObject* child : hud.children()) {
    if (!child->layout) continue;
    Layout& l = *child->layout;
    if (l.anchorX != 0.5f || l.anchorY != 0.5f) continue;
    l.anchorX = nearestEdge(l.x + l.width / 2, 1920);
    l.anchorY = nearestEdge(l.y + l.height / 2, 1080);
  }
}

}  // namespace sp

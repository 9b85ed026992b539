/*
 * Looks up a road or an anchor by id, scanning in stored order; no match gives a null pointer.
 */
#include "platform/runtime/render/CityMap.h"

namespace sp::runtime {

const RoadSegment* CityMap::road(std::string_view id) const {
  for (const RoadSegment& r : roads)
    if (r.id == id) return &r;
  return nullptr;
}

const Anchor* CityMap::anchor(std::string_view id) const {
  for (const Anchor& a : anchors)
    if (a.id == id) return &a;
  return nullptr;
}

}  // namespace sp::runtime

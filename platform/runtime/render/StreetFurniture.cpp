// What stands on a block's pavements (CityPieces.h): street trees, benches
// with bins, hydrants and a bus shelter in the city; palms and drums in the
// desert town.
#include <cmath>

#include "platform/runtime/render/CityPieces.h"

namespace sp::runtime {
namespace {

// Furniture stands in slots this far apart along the kerb, none nearer a
// corner than kCornerClear, where the crossings are.
constexpr float kSlot = 6, kCornerClear = 9;
// How far from the kerb each thing stands: trees, benches and bins back
// towards the buildings, hydrants at the kerb, clear of the lamps' line.
constexpr float kTreeLine = 2.4f, kBenchLine = 2.7f, kKerbLine = 0.55f;

bool nearLamp(float u) {
  float fromLamp = std::fmod(u - CityPieces::kFirstLamp + CityPieces::kLampSpacing * 100,
                             CityPieces::kLampSpacing);
  return fromLamp < 2.2f || fromLamp > CityPieces::kLampSpacing - 2.2f;
}

}  // namespace

void CityPieces::streetFurniture(float hx, float hz, bool adobe) {
  struct Side {
    Vec3 start;    // the kerb's corner at its -X or -Z end
    Vec3 along;    // towards the other end
    Vec3 outward;  // towards the road
    float length;
    float facing;  // the yaw that turns a bench's front (+X) to the road
  };
  const float y = kKerbHeight;
  const Side sides[] = {{{hx, y, -hz}, {0, 0, 1}, {1, 0, 0}, 2 * hz, 0},
                        {{-hx, y, -hz}, {0, 0, 1}, {-1, 0, 0}, 2 * hz, 180},
                        {{-hx, y, hz}, {1, 0, 0}, {0, 0, 1}, 2 * hx, 270},
                        {{-hx, y, -hz}, {1, 0, 0}, {0, 0, -1}, 2 * hx, 90}};
  for (const Side& side : sides) {
    auto at = [&](float u, float fromKerb) {
      return side.start + side.along * u - side.outward * fromKerb;
    };
    bool shelter = false;
    int slot = 0;
    for (float u = kCornerClear; u <= side.length - kCornerClear; u += kSlot) {
      if (nearLamp(u)) continue;
      float pick = random();
      if (slot++ % 3 == 0) {
        if (adobe)
          solidProp(PropKind::Palm, at(u, kTreeLine - 0.4f), random() * 360,
                    0.7f + 0.2f * random());
        else
          solidProp(PropKind::Tree, at(u, kTreeLine), random() * 360, 0.7f + 0.15f * random());
      } else if (adobe) {
        if (pick < 0.3f) solidProp(PropKind::Barrels, at(u, kBenchLine), random() * 360);
      } else if (pick < 0.22f) {
        solidProp(PropKind::Bench, at(u, kBenchLine), side.facing);
        solidProp(PropKind::Bin, at(u + 1.4f, kBenchLine));
      } else if (pick < 0.3f) {
        solidProp(PropKind::Bin, at(u, kBenchLine));
      } else if (pick < 0.4f) {
        // At the kerb, where a car sliding wide runs over it: drawn only, so a
        // drift that runs onto the pavement is not stopped dead.
        prop(PropKind::Hydrant, at(u, kKerbLine), side.facing);
      } else if (pick < 0.5f && !shelter && side.length > 60) {
        shelter = true;
        solidProp(PropKind::Shelter, at(u, kBenchLine), side.facing);
      }
    }
  }
}

}  // namespace sp::runtime

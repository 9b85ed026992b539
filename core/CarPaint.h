// Where a car wears the garage's paint. Most cars wear it in the first
// material slot of their body; one is built of four body parts, each painted
// in its first slot, and one paints a second slot of its body too.
#pragma once

#include <vector>

#include "platform/Render.h"

namespace sp {

inline constexpr int kCarWithFourBodyParts = 3;
inline constexpr int kCarWithTwoPaintSlots = 16;

// Puts `paint` into the first material slot of `body`, and into the second
// where `bothSlots` and the body has one. `scratch` holds the list of
// materials while it changes. A missing body, or one without materials, stays
// as it is.
void paintBody(Renderer* body, const MaterialRef& paint, bool bothSlots,
               std::vector<MaterialRef>& scratch);

}  // namespace sp

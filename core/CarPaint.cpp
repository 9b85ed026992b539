/*
 * Paints a body by copying its material list, changing the first slots and setting the whole list
 * back.
 */
#include "core/CarPaint.h"

namespace sp {

void paintBody(Renderer* body, const MaterialRef& paint, bool bothSlots,
               std::vector<MaterialRef>& scratch) {
  if (!body) return;
  scratch = body->materials();
  if (scratch.empty()) return;
  scratch[0] = paint;
  if (bothSlots && scratch.size() > 1) scratch[1] = paint;
  body->setMaterials(scratch);
}

}  // namespace sp

/*
 * Gives a renderer private copies of the materials it is handed.
 */
#include "platform/Render.h"

namespace sp {
namespace {

constexpr std::string_view kInstance = " (Instance)";

bool isInstance(const std::string& name) {
  return name.size() >= kInstance.size() &&
         name.compare(name.size() - kInstance.size(), kInstance.size(), kInstance) == 0;
}

}  // namespace

void Renderer::setMaterials(const std::vector<MaterialRef>& materials) {
  materials_.clear();
  for (const MaterialRef& m : materials) {
    if (!m) {
      // Empty slots are kept so later materials hold their slot numbers.
      materials_.push_back(nullptr);
      continue;
    }
    auto copy = std::make_shared<Material>(*m);
    // "Red" becomes "Red (Instance)"; handing that copy back leaves the name alone instead of
    // growing it each time.
    if (!isInstance(copy->name)) copy->name += kInstance;
    materials_.push_back(std::move(copy));
  }
}

const MaterialRef& Renderer::material(size_t slot) const {
  static const MaterialRef none;
  return slot < materials_.size() ? materials_[slot] : none;
}

}  // namespace sp

// The garage's paint lists from paints.table: twelve paints of each kind,
// with their cash prices, checked when the menu scene loads.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Render.h"

namespace sp {

struct PaintList {
  std::vector<MaterialRef> paints;
  std::vector<int> prices;
};

struct GaragePaints {
  static constexpr size_t kPerKind = 12;
  std::array<PaintList, 3> kinds;  // normal, matte, chrome: the grids' order

  // The normal paint of that name, or nullptr.
  MaterialRef normal(const std::string& name) const;
};

GaragePaints loadGaragePaints(const std::string& dataDir);

}  // namespace sp

/*
 * Cuts facade runs into small boxed pieces once per map, then joins the pieces a cover leaves in
 * sight back into longer index runs. build() puts every chunk's pieces in one array, with
 * firstPiece_ marking where each chunk starts; shown() only reads the two.
 */
#include "platform/runtime/render/WallPieces.h"

#include <algorithm>

namespace sp::runtime {

void WallPieces::build(const CityMap& map) {
  clear();
  constexpr uint32_t kPiece = 6;  // two triangles: a wall's quad
  const auto& run = [](const MapChunk& c) -> const ShadeRun& {
    return c.runs[static_cast<size_t>(MapShade::Facade)];
  };
  for (const MapChunk& c : map.chunks) {
    firstPiece_.push_back(static_cast<uint32_t>(pieces_.size()));
    const ShadeRun& r = run(c);
    for (uint32_t i = 0; i < r.baseIndexCount; i += kPiece) {
      // The last piece may be short: 15 indices give pieces of 6, 6 and 3.
      Piece p{r.firstIndex + i, std::min(kPiece, r.baseIndexCount - i), {}};
      for (uint32_t k = p.firstIndex; k < p.firstIndex + p.count; ++k)
        p.bounds.add(map.mesh.vertices[map.mesh.indices[k]].position);
      pieces_.push_back(p);
    }
  }
  // Closes the last chunk's range: chunks of 2 and 3 pieces give 0, 2, 5.
  firstPiece_.push_back(static_cast<uint32_t>(pieces_.size()));
}

void WallPieces::clear() {
  pieces_.clear();
  firstPiece_.clear();
}

int WallPieces::shown(size_t chunk, const ScreenCover& cover,
                      const std::function<void(uint32_t, uint32_t)>& add) const {
  // Also covers the empty table before build() or after clear().
  if (chunk + 1 >= firstPiece_.size()) return 0;
  int hidden = 0;
  uint32_t start = 0, count = 0;
  for (uint32_t i = firstPiece_[chunk]; i < firstPiece_[chunk + 1]; ++i) {
    const Piece& p = pieces_[i];
    if (cover.hides(p.bounds)) {
      hidden += static_cast<int>(p.count / 3);
      continue;
    }
    // A hidden piece leaves a gap that fails this test: shown pieces at 12, 18 and 30 give runs
    // (12, 12) and (30, 6).
    if (count && start + count == p.firstIndex) {
      count += p.count;
      continue;
    }
    if (count) add(start, count);
    start = p.firstIndex;
    count = p.count;
  }
  // No later piece hands on the final run.
  if (count) add(start, count);
  return hidden;
}

}  // namespace sp::runtime

/*
 * Cuts the weighed shades' triangles into boxed runs and, for a view, hands on the runs whose
 * boxes are not hidden.
 */
#include "platform/runtime/render/ShadePieces.h"

#include <algorithm>

namespace sp::runtime {
namespace {

// Whether `piece` may take in `more` and stay a piece: no axis grows past
// kSize, or past what the piece already spans.
bool fits(const Bounds& piece, const Bounds& more) {
  Bounds both = piece;
  both.add(more);
  Vec3 was = piece.size(), is = both.size();
  auto within = [](float is, float was) { return is <= std::max(ShadePieces::kSize, was); };
  // A piece begun by a 10 m triangle may still take in others within those 10 m.
  return within(is.x, was.x) && within(is.y, was.y) && within(is.z, was.z);
}

}  // namespace

void ShadePieces::build(const CityMap& map) {
  clear();
  for (const MapChunk& c : map.chunks) {
    for (size_t s = 0; s < kMapShades; ++s) {
      const ShadeRun& r = c.runs[s];
      const auto first = static_cast<uint32_t>(pieces_.size());
      // Recorded for skipped shades too, so that chunk * kMapShades + shade finds its entry.
      firstPiece_.push_back(first);
      if (!weighs(static_cast<MapShade>(s))) continue;
      for (uint32_t i = 0; i + 3 <= r.baseIndexCount; i += 3) {
        Bounds triangle;
        for (uint32_t k = r.firstIndex + i; k < r.firstIndex + i + 3; ++k)
          triangle.add(map.mesh.vertices[map.mesh.indices[k]].position);
        // The first test keeps a run from growing the previous shade's or chunk's piece.
        if (pieces_.size() > first && fits(pieces_.back().bounds, triangle)) {
          pieces_.back().count += 3;
          pieces_.back().bounds.add(triangle);
        } else {
          pieces_.push_back({r.firstIndex + i, 3, triangle});
        }
      }
    }
  }
  // Closes the last range, since shown reads the entry after its own.
  firstPiece_.push_back(static_cast<uint32_t>(pieces_.size()));
}

void ShadePieces::clear() {
  pieces_.clear();
  firstPiece_.clear();
}

int ShadePieces::shown(size_t chunk, MapShade shade, const ScreenCover& cover,
                       const std::function<void(uint32_t, uint32_t)>& add) const {
  size_t at = chunk * kMapShades + static_cast<size_t>(shade);
  if (at + 1 >= firstPiece_.size()) return 0;
  uint32_t from = firstPiece_[at], to = firstPiece_[at + 1];
  int hidden = 0;
  uint32_t start = 0, count = 0;
  for (uint32_t i = from; i < to; ++i) {
    const Piece& p = pieces_[i];
    if (cover.hides(p.bounds)) {
      hidden += static_cast<int>(p.count / 3);
      continue;
    }
    // Pieces (0, 6) and (6, 9) merge into one call (0, 15); a hidden piece between two shown ones
    // breaks the run.
    if (count && start + count == p.firstIndex) {
      count += p.count;
      continue;
    }
    if (count) add(start, count);
    start = p.firstIndex;
    count = p.count;
  }
  if (count) add(start, count);
  return hidden;
}

}  // namespace sp::runtime

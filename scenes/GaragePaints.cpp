/*
 * Turns paints.table into three lists of shared materials and prices, in the order normal, matte,
 * chrome. A wrong count, name or price throws, so a caller gets a complete set or none.
 */
#include "scenes/GaragePaints.h"

#include <memory>

#include "scenes/SceneKit.h"

namespace sp {

// Searches the first list only, so a matte or chrome name gives nullptr.
MaterialRef GaragePaints::normal(const std::string& name) const {
  for (const MaterialRef& m : kinds[0].paints)
    if (m->name == name) return m;
  return nullptr;
}

GaragePaints loadGaragePaints(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "paints.table");
  struct Kind {
    const char* word;
    char letter;
    PaintKind kind;
  };
  constexpr Kind kKinds[] = {{"normal", 'N', PaintKind::Normal},
                             {"matte", 'M', PaintKind::Matte},
                             {"chrome", 'C', PaintKind::Chrome}};
  GaragePaints out;
  for (size_t k = 0; k < 3; ++k) {
    std::vector<size_t> rows = t.where("kind", kKinds[k].word);
    // The colour screen indexes twelve paints per kind without checking, so the count must be
    // exact.
    if (rows.size() != GaragePaints::kPerKind)
      throw DataError(t.path() + ": expected " + std::to_string(GaragePaints::kPerKind) + " " +
                      kKinds[k].word + " paints, found " + std::to_string(rows.size()));
    for (size_t r : rows) {
      const std::string& name = t.getString(r, "name");
      // The length is tested first, so an empty name never reaches name[0]. "N" fails, "N1"
      // passes.
      if (name.size() < 2 || name[0] != kKinds[k].letter)
        throw t.error(
            r, "name",
            std::string("a ") + kKinds[k].word + " paint's name starts with " + kKinds[k].letter);
      int price = t.getInt(r, "price");
      if (price < 0) throw t.error(r, "price", "a price is 0 or more");
      Color c{t.getFloat(r, "r"), t.getFloat(r, "g"), t.getFloat(r, "b"), 1};
      // Paint and price are appended together, so they share an index.
      out.kinds[k].paints.push_back(std::make_shared<Material>(Material{name, c, kKinds[k].kind}));
      out.kinds[k].prices.push_back(price);
    }
  }
  return out;
}

}  // namespace sp

/*
 * Turns a model name into a mesh, built on the first request and kept in a map for later ones.
 * `find` tries the map, then `build` matches the fixed names and hands the rest to `buildCar`,
 * which parses car and wheel names from the front. A name that fails leaves nothing in the map, so
 * it is parsed again next time.
 */
#include "platform/runtime/render/MeshLibrary.h"

#include <algorithm>
#include <charconv>

#include "platform/runtime/render/CarModel.h"
#include "platform/runtime/render/PropModels.h"

namespace sp::runtime {
namespace {

// Reads a whole number at the front of `s` and drops it; false if there is none.
bool takeNumber(std::string_view& s, int& out) {
  // from_chars accepts a minus sign, so "-1" reads as a number and callers must check the range
  // themselves.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || end == s.data()) return false;
  s.remove_prefix(static_cast<size_t>(end - s.data()));
  return true;
}

bool takePrefix(std::string_view& s, std::string_view prefix) {
  if (!s.starts_with(prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
}

constexpr int kMidSizeCar = 3;

}  // namespace

MeshLibrary::MeshLibrary(int detail) : detail_(std::clamp(detail, 0, 3)) {}

const Mesh* MeshLibrary::find(std::string_view name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
  Mesh mesh;
  if (!build(name, mesh)) return nullptr;
  // Map nodes stay put when others are added, so pointers handed out earlier remain valid.
  return &meshes_.emplace(std::string(name), std::move(mesh)).first->second;
}

bool MeshLibrary::build(std::string_view name, Mesh& out) const {
  // Indexed by `detail_`, which the constructor clamps to 0 .. 3; detail 1 gives 12 segments, and
  // 10 for a cone marker.
  constexpr int kRoundSegments[] = {10, 12, 16, 20};
  const int round = kRoundSegments[detail_];
  if (name == "checkpointGate")
    out = PropModels::checkpointGate(round);
  else if (name == "navArrow")
    out = PropModels::navArrow();
  else if (name == "coneMarker")
    out = PropModels::coneMarker(round - 2);
  else if (name == "box")
    out = PropModels::box();
  else if (name == "parkBay")
    out = PropModels::parkBay();
  else if (name == "routeArrow")
    out = PropModels::routeArrow();
  else if (name == "bigArrow")
    out = PropModels::bigArrow();
  else if (name == "showroomFloor")
    out = PropModels::showroomFloor(round);
  else if (name == "wheel")
    out = CarModel::garage(kMidSizeCar).wheel(round);
  else
    return buildCar(name, round, out);
  return true;
}

bool MeshLibrary::buildCar(std::string_view name, int round, Mesh& out) {
  std::string_view rest = name;
  int car = -1, section = -1;
  bool isWheel = takePrefix(rest, "wheel:");
  if (!isWheel && !takePrefix(rest, "car:")) return false;
  if (!takeNumber(rest, car) || car < 0 || car >= CarModel::kGarageSize) return false;
  CarModel model = CarModel::garage(car);
  if (isWheel) {
    if (!rest.empty()) return false;
    out = model.wheel(round);
    return true;
  }
  // "car:7" has nothing left here and keeps section -1; "car:7:part2" gives 2, while ":part",
  // ":part4" and ":part2x" are refused.
  if (!rest.empty() && (!takePrefix(rest, ":part") || !takeNumber(rest, section) || section < 0 ||
                        section > 3 || !rest.empty()))
    return false;
  out = model.body(section);
  // Both the whole car (-1) and the nose (0) name the wheels.
  if (section <= 0) out.wheelMesh = "wheel:" + std::to_string(car);
  return true;
}

}  // namespace sp::runtime

/*
 * Turns the rows of cars.table into checked CarEntry values and those into prefabs that build a
 * car's object tree. A car's position in the list is its identity: loadCars insists that each
 * row's index matches its place, and buildCarBody makes the mesh name from that same number. Bad
 * data throws with the row and column while loading, so the building code does no checks of its
 * own.
 */
#include "scenes/CarTemplates.h"

#include "modes/CarController.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

CarEntry::Body bodyKind(const DataTable& t, size_t row) {
  const std::string& body = t.getString(row, "body");
  if (body == "single") return CarEntry::Body::Single;
  if (body == "four") return CarEntry::Body::FourParts;
  if (body == "twoSlots") return CarEntry::Body::TwoSlots;
  throw t.error(row, "body", "expected single, four or twoSlots, got '" + body + "'");
}

// Reads one handling figure; 0 and 1 themselves are allowed.
float bar(const DataTable& t, size_t row, std::string_view column) {
  float v = t.getFloat(row, column);
  if (v < 0 || v > 1) throw t.error(row, column, "a bar runs from 0 to 1");
  return v;
}

Renderer& paintedPart(Engine& e, std::string name, GameObject& parent, const std::string& mesh,
                      std::vector<MaterialRef> slots) {
  GameObject& part = e.create(std::move(name), &parent);
  Renderer& r = part.add<Renderer>();
  r.mesh = mesh;
  r.setMaterials(slots);
  return r;
}

}  // namespace

std::vector<CarEntry> loadCars(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "cars.table");
  t.expectSize(kCarCount);
  std::vector<CarEntry> cars;
  for (size_t r = 0; r < t.size(); ++r) {
    // Rows must be in order without gaps or repeats, since the index is not stored in the entry
    // and later code relies on the vector position alone.
    if (t.getInt(r, "index") != static_cast<int>(r))
      throw t.error(r, "index", "expected car " + std::to_string(r) + " here");
    CarEntry c;
    c.name = t.getString(r, "name");
    c.price = t.getInt(r, "price");
    c.currency = t.getInt(r, "currency");
    if (c.currency != 0 && c.currency != 1) throw t.error(r, "currency", "expected 0 or 1");
    c.handling = {bar(t, r, "speed"), bar(t, r, "accel"), bar(t, r, "brake"), t.getBool(r, "nos")};
    c.body = bodyKind(t, r);
    const std::string& paint = t.getString(r, "paint");
    if (paint.empty() || paint[0] != 'N')
      throw t.error(r, "paint", "a factory paint is a normal paint, its name starts with N");
    // One Material is made per car and held by shared pointer, so copies of the entry refer to the
    // same paint.
    c.factoryPaint = std::make_shared<Material>(Material{
        paint, {t.getFloat(r, "r"), t.getFloat(r, "g"), t.getFloat(r, "b"), 1}, PaintKind::Normal});
    cars.push_back(std::move(c));
  }
  return cars;
}

std::vector<Renderer*> buildCarBody(Engine& e, GameObject& root, const CarEntry& car,
                                    size_t index) {
  std::string mesh = "car:" + std::to_string(index);
  GameObject& body = e.create("body", &root);
  std::vector<Renderer*> painted;
  if (car.body == CarEntry::Body::FourParts) {
    // Each part has a mesh of its own: car 3 uses "car:3:part0" to "car:3:part3". Part 0 goes in
    // first, and callers rely on that order.
    for (int part = 0; part < 4; ++part)
      painted.push_back(&paintedPart(e, "bodyPart" + std::to_string(part), body,
                                     mesh + ":part" + std::to_string(part), {car.factoryPaint}));
  } else {
    GameObject& chassis = e.create("chassis", &body);
    std::vector<MaterialRef> slots{car.factoryPaint};
    // Both slots start with the same factory paint, so the car looks evenly painted until one slot
    // is changed.
    if (car.body == CarEntry::Body::TwoSlots) slots.push_back(car.factoryPaint);
    painted.push_back(&paintedPart(e, "paint", chassis, mesh, slots));
  }
  return painted;
}

std::vector<CarTemplate> carTemplates(const std::vector<CarEntry>& cars) {
  std::vector<CarTemplate> out;
  for (size_t i = 0; i < cars.size(); ++i) {
    const CarEntry& car = cars[i];
    // The entry and its index are captured by value, because the prefab may run long after the
    // cars vector is gone. Each call builds a new tree.
    Prefab build = [car, i](Engine& e) -> GameObject& {
      GameObject& root = e.create(car.name);
      root.add<CarController>();
      buildCarBody(e, root, car, i);
      return root;
    };
    out.push_back({car.name, std::move(build), car.handling});
  }
  return out;
}

}  // namespace sp

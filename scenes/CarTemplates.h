// The garage's cars as the map scenes spawn them, from cars.table.
//
// Each car's tree follows what the painting rules expect: the root carries
// the car controller; root -> "body" -> "chassis" -> "paint" holds the painted
// renderer, except car 3, whose "body" holds four painted parts, and car 16,
// whose renderer has two paint slots.
#pragma once

#include <string>
#include <vector>

#include "platform/Render.h"
#include "platform/Vehicle.h"

namespace sp {

struct CarEntry {
  std::string name;
  int price = 0;
  int currency = 0;  // 0 cash, 1 gold
  CarHandling handling;
  enum class Body { Single, FourParts, TwoSlots } body = Body::Single;
  MaterialRef factoryPaint;
};

inline constexpr size_t kCarCount = 30;

std::vector<CarEntry> loadCars(const std::string& dataDir);
// Builds car `index`'s body under `root` ("body" -> "chassis" -> "paint", or
// "body" -> four "bodyPart"s) in its factory paint; returns the painted
// renderers, the one whose slot 0 holds the car's paint first.
std::vector<Renderer*> buildCarBody(Engine& e, GameObject& root, const CarEntry& car, size_t index);
std::vector<CarTemplate> carTemplates(const std::vector<CarEntry>& cars);

}  // namespace sp

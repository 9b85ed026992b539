// The garage's cars, modelled from a handful of measurements each.
//
// A CarShape says how long, wide and tall a car is, where its belt line,
// roof and windscreen sit, how big its wheels are and which extras it wears;
// CarModel turns that into a low-poly body (lofted through cross-sections
// from tail to nose, with wheel arches cut into the sides), a cabin of glass
// and roof, lights, mirrors, and a matching wheel. The model's frame: +Z the
// nose, Y up, the ground at y = 0 under the wheels, the middle of the car at
// the origin.
//
// Parts of a body: "body" (paint, slot 0), "paint2" (slot 1: a two-tone roof
// or racing stripes, on the cars that have it), "windows", "lights", "trim".
// The body also splits into four sections painted on their own: 0 the nose,
// 1 the middle with the cabin glass, 2 the tail, 3 the roof.
#pragma once

#include <vector>

#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

enum class CarFamily { Hatchback, Sedan, Coupe, Sports, Suv, Pickup, Muscle, Van, Wagon, Supercar };

enum class SecondPaint { None, Roof, Stripes };

struct CarShape {
  CarFamily family;
  float length, width, height;  // overall, metres
  float beltline;               // top of the body below the side windows
  float hoodDrop, deckDrop;     // how far the nose and the tail sit below the belt line
  // Along the car, 0 the tail and 1 the nose: where the rear window starts,
  // the flat roof runs, and the windscreen ends.
  float cabinRear, roofRear, roofFront, cabinFront;
  float roofWidth;  // the roof's width as a share of the body's
  float wheelRadius;
  float rearAxle, frontAxle;  // along the car, as above
  float clearance;            // ground to sill
  bool spoiler = false;
  bool bed = false;  // an open load bed behind the cabin
  SecondPaint secondPaint = SecondPaint::None;
};

class CarModel {
 public:
  static constexpr int kGarageSize = 30;
  // Car `index` of the garage, 0 .. kGarageSize - 1.
  static CarModel garage(int index);
  explicit CarModel(const CarShape& shape) : shape_(shape) {}

  const CarShape& shape() const { return shape_; }
  // The whole body (section -1) or one of its four sections.
  Mesh body(int section = -1) const;
  // A tyre with its rim, the axle along X, hub at the origin.
  Mesh wheel(int segments) const;
  std::vector<WheelMount> wheelMounts() const;
  float wheelWidth() const;

 private:
  CarShape shape_;
};

}  // namespace sp::runtime

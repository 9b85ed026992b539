/*
 * Turns one row of a table of car proportions into a body mesh and a wheel to go with it. The body
 * starts as a sorted run of cross-sections from tail to nose: lowerBody() skins the gaps between
 * neighbours, while the cabin, lights and extras take their positions from the same sections, so
 * they follow the skin when a proportion changes. Faces are sorted into a builder for each body
 * section, which lets a caller ask for the whole car or one piece. The wheel mesh and its mounts
 * both depend on wheelWidth(), which keeps the tyres inside the body sides.
 */
#include "platform/runtime/render/CarModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/runtime/render/MeshBuilder.h"

namespace sp::runtime {
namespace {

using F = CarFamily;
using P = SecondPaint;

// length width height belt hoodDrop deckDrop | cabinRear roofRear roofFront cabinFront |
// roofWidth wheelRadius rearAxle frontAxle clearance spoiler bed secondPaint
const std::array<CarShape, CarModel::kGarageSize> kGarage{{
    {F::Hatchback, 3.85f, 1.72f, 1.46f, 0.90f, 0.12f, 0.03f, 0.05f, 0.14f, 0.60f, 0.74f, 0.80f,
     0.30f, 0.15f, 0.84f, 0.15f},
    {F::Hatchback, 4.15f, 1.78f, 1.42f, 0.92f, 0.13f, 0.03f, 0.05f, 0.16f, 0.58f, 0.73f, 0.78f,
     0.32f, 0.15f, 0.84f, 0.13f, true},
    {F::Hatchback, 3.50f, 1.62f, 1.58f, 0.88f, 0.10f, 0.02f, 0.04f, 0.09f, 0.64f, 0.77f, 0.86f,
     0.28f, 0.14f, 0.86f, 0.15f},
    {F::Sedan, 4.75f, 1.82f, 1.45f, 0.95f, 0.15f, 0.05f, 0.20f, 0.33f, 0.60f, 0.72f, 0.80f, 0.33f,
     0.18f, 0.80f, 0.15f},
    {F::Sedan, 5.05f, 1.88f, 1.48f, 0.98f, 0.15f, 0.05f, 0.19f, 0.32f, 0.60f, 0.71f, 0.82f, 0.35f,
     0.18f, 0.80f, 0.16f},
    {F::Sedan, 4.50f, 1.76f, 1.40f, 0.93f, 0.14f, 0.05f, 0.21f, 0.34f, 0.61f, 0.73f, 0.78f, 0.32f,
     0.18f, 0.81f, 0.13f, true},
    {F::Coupe, 4.50f, 1.82f, 1.34f, 0.88f, 0.14f, 0.06f, 0.16f, 0.36f, 0.58f, 0.70f, 0.74f, 0.33f,
     0.17f, 0.81f, 0.13f},
    {F::Coupe, 4.30f, 1.80f, 1.30f, 0.86f, 0.15f, 0.06f, 0.13f, 0.38f, 0.56f, 0.69f, 0.72f, 0.34f,
     0.17f, 0.82f, 0.12f, true},
    {F::Coupe, 4.65f, 1.86f, 1.36f, 0.90f, 0.14f, 0.05f, 0.18f, 0.34f, 0.58f, 0.70f, 0.76f, 0.34f,
     0.17f, 0.81f, 0.13f, false, false, P::Roof},
    {F::Sports, 4.40f, 1.92f, 1.20f, 0.78f, 0.14f, 0.04f, 0.22f, 0.38f, 0.52f, 0.66f, 0.70f, 0.34f,
     0.18f, 0.82f, 0.11f, true},
    {F::Sports, 4.20f, 1.86f, 1.22f, 0.80f, 0.12f, 0.05f, 0.20f, 0.40f, 0.54f, 0.67f, 0.68f, 0.33f,
     0.17f, 0.83f, 0.11f, false, false, P::Stripes},
    {F::Sports, 4.55f, 1.95f, 1.16f, 0.76f, 0.15f, 0.04f, 0.24f, 0.38f, 0.50f, 0.64f, 0.70f, 0.35f,
     0.18f, 0.82f, 0.10f, true},
    {F::Suv, 4.70f, 1.95f, 1.80f, 1.12f, 0.10f, 0.03f, 0.05f, 0.10f, 0.62f, 0.73f, 0.86f, 0.40f,
     0.17f, 0.81f, 0.24f},
    {F::Suv, 4.40f, 1.85f, 1.70f, 1.06f, 0.10f, 0.03f, 0.05f, 0.11f, 0.62f, 0.74f, 0.84f, 0.37f,
     0.17f, 0.82f, 0.22f},
    {F::Suv, 5.00f, 2.00f, 1.90f, 1.18f, 0.09f, 0.02f, 0.04f, 0.08f, 0.62f, 0.72f, 0.88f, 0.42f,
     0.17f, 0.80f, 0.26f, false, false, P::Roof},
    {F::Pickup, 5.30f, 1.95f, 1.85f, 1.10f, 0.10f, 0.00f, 0.42f, 0.45f, 0.64f, 0.72f, 0.86f, 0.40f,
     0.15f, 0.83f, 0.26f, false, true},
    {F::Pickup, 4.90f, 1.85f, 1.75f, 1.05f, 0.10f, 0.00f, 0.44f, 0.47f, 0.65f, 0.73f, 0.84f, 0.37f,
     0.15f, 0.83f, 0.24f, false, true, P::Roof},
    {F::Pickup, 5.60f, 2.00f, 1.95f, 1.15f, 0.08f, 0.00f, 0.36f, 0.39f, 0.64f, 0.72f, 0.86f, 0.42f,
     0.14f, 0.83f, 0.28f, false, true},
    {F::Muscle, 4.90f, 1.90f, 1.32f, 0.86f, 0.06f, 0.03f, 0.22f, 0.36f, 0.56f, 0.66f, 0.78f, 0.35f,
     0.17f, 0.80f, 0.13f, false, false, P::Stripes},
    {F::Muscle, 4.75f, 1.88f, 1.30f, 0.85f, 0.07f, 0.04f, 0.14f, 0.34f, 0.55f, 0.66f, 0.76f, 0.35f,
     0.17f, 0.80f, 0.13f, true},
    {F::Muscle, 5.10f, 1.95f, 1.35f, 0.88f, 0.05f, 0.03f, 0.24f, 0.36f, 0.57f, 0.66f, 0.80f, 0.36f,
     0.17f, 0.79f, 0.14f, true, false, P::Stripes},
    {F::Van, 4.90f, 1.90f, 2.05f, 1.05f, 0.20f, 0.00f, 0.02f, 0.04f, 0.74f, 0.86f, 0.90f, 0.34f,
     0.15f, 0.82f, 0.18f},
    {F::Van, 4.40f, 1.80f, 1.85f, 1.00f, 0.22f, 0.00f, 0.03f, 0.05f, 0.70f, 0.84f, 0.88f, 0.32f,
     0.15f, 0.83f, 0.17f, false, false, P::Roof},
    {F::Van, 5.30f, 2.00f, 2.30f, 1.10f, 0.25f, 0.00f, 0.02f, 0.04f, 0.78f, 0.88f, 0.92f, 0.36f,
     0.14f, 0.82f, 0.20f},
    {F::Wagon, 4.80f, 1.82f, 1.50f, 0.95f, 0.14f, 0.00f, 0.04f, 0.10f, 0.60f, 0.72f, 0.80f, 0.33f,
     0.17f, 0.81f, 0.15f},
    {F::Wagon, 4.60f, 1.80f, 1.56f, 0.93f, 0.13f, 0.00f, 0.04f, 0.12f, 0.60f, 0.73f, 0.80f, 0.34f,
     0.17f, 0.82f, 0.19f},
    {F::Wagon, 5.00f, 1.86f, 1.46f, 0.94f, 0.15f, 0.00f, 0.05f, 0.12f, 0.58f, 0.71f, 0.80f, 0.34f,
     0.17f, 0.80f, 0.14f, true},
    {F::Supercar, 4.50f, 2.00f, 1.12f, 0.74f, 0.28f, 0.02f, 0.30f, 0.42f, 0.55f, 0.72f, 0.66f,
     0.35f, 0.18f, 0.84f, 0.10f, true},
    {F::Supercar, 4.70f, 2.04f, 1.10f, 0.72f, 0.30f, 0.03f, 0.32f, 0.44f, 0.56f, 0.74f, 0.64f,
     0.36f, 0.18f, 0.84f, 0.09f, true, false, P::Stripes},
    {F::Supercar, 4.40f, 1.98f, 1.14f, 0.75f, 0.26f, 0.02f, 0.28f, 0.41f, 0.54f, 0.71f, 0.66f,
     0.34f, 0.19f, 0.83f, 0.10f},
}};

// The values index BodyBuilder's builders and are the section numbers CarModel::body() accepts;
// kSections is the count and has to stay last.
enum Section { kNose, kMiddle, kTail, kRoof, kSections };

// What a body shows before the garage paints it.
constexpr Color kFactoryPaint{0.78f, 0.08f, 0.06f};
constexpr Color kSecondPaint{0.93f, 0.93f, 0.9f};
constexpr Color kGlass{0.05f, 0.07f, 0.1f};
constexpr Color kTrim{0.06f, 0.06f, 0.07f};
constexpr Color kHeadlight{1.0f, 0.96f, 0.82f};
constexpr Color kTaillight{0.95f, 0.06f, 0.04f};
constexpr Color kTyre{0.07f, 0.07f, 0.075f};
constexpr Color kRim{0.82f, 0.83f, 0.86f};
constexpr Color kRimShadow{0.16f, 0.16f, 0.18f};

// Cars where a door pillar splits the side glass.
bool hasFourDoors(CarFamily f) {
  return f == F::Hatchback || f == F::Sedan || f == F::Suv || f == F::Van || f == F::Wagon;
}

// A cross-section of the lower body.
struct Station {
  // f is the place along the car as a share of its length, 0 at the tail and 1 at the nose; z is
  // the same place in car coordinates, with 0 at mid-length. bottom and top are heights above the
  // ground.
  float f, z, bottom, top, halfWidth;
};

// Builds one body and is then thrown away: build() adds all the geometry to the builders it keeps,
// so body() makes a fresh one for every mesh. It holds the shape by reference, so the shape must
// outlive it.
class BodyBuilder {
 public:
  // The arch radius is 12 % larger than the wheel's, which leaves a gap around the tyre: a 0.30
  // wheel gets a 0.336 arch. makeStations() reads archR_, so it runs in the body, after the
  // members are set.
  explicit BodyBuilder(const CarShape& s) : s_(s), archR_(s.wheelRadius * 1.12f) {
    for (MeshBuilder& b : b_) b.part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
    makeStations();
  }

  // A negative section returns the whole body. Every part is generated whichever section is
  // wanted, because the steps write across sections: cabin() fills both the middle and the roof,
  // lights() both ends.
  Mesh build(int section) {
    lowerBody();
    cabin();
    lights();
    extras();
    Mesh out;
    for (int k = 0; k < kSections; ++k)
      if (section < 0 || section == k) out.append(b_[k].build());
    return out;
  }

 private:
  float zOf(float f) const { return (f - 0.5f) * s_.length; }
  float axleZ(int i) const { return zOf(i == 0 ? s_.rearAxle : s_.frontAxle); }

  // Height of the body's top edge at f, on straight lines between six points. With a beltline of
  // 0.90, a hoodDrop of 0.12 and cabinFront at 0.74, the hood falls from 0.90 at 0.74 to 0.78 at
  // 0.965, so halfway, at 0.8525, it is 0.84.
  float profileTop(float f) const {
    const float belt = s_.beltline;
    const std::array<std::pair<float, float>, 6> pts{{{0.0f, belt - s_.deckDrop - 0.07f},
                                                      {0.035f, belt - s_.deckDrop},
                                                      {s_.cabinRear, belt},
                                                      {s_.cabinFront, belt},
                                                      {0.965f, belt - s_.hoodDrop},
                                                      {1.0f, belt - s_.hoodDrop - 0.07f}}};
    // Some vans have cabinRear at 0.02, ahead of 0.035 in value but after it in the list. That
    // does no harm: an f up to 0.035 stops at the first segment, and a larger one passes over the
    // reversed segment without dividing by its negative length.
    for (size_t i = 1; i < pts.size(); ++i)
      if (f <= pts[i].first) {
        float t = (f - pts[i - 1].first) / (pts[i].first - pts[i - 1].first);
        return pts[i - 1].second + (pts[i].second - pts[i - 1].second) * t;
      }
    return pts.back().second;
  }

  // The sill, raised over each wheel into an arch with a slanted lip.
  float bottomAt(float f, float z) const {
    // The underside also sweeps up over the last 3.5 % at either end, by 0.08 at the tail and 0.06
    // at the nose.
    float sill = s_.clearance;
    if (f < 0.035f) sill += 0.08f * (0.035f - f) / 0.035f;
    if (f > 0.965f) sill += 0.06f * (f - 0.965f) / 0.035f;
    float bottom = sill;
    for (int i = 0; i < 2; ++i) {
      // Distance from the axle in arch radii. Up to 0.95 the edge follows a circle around the
      // wheel centre, then a straight lip drops to the sill at 1.15. The 0.312 is sqrt(1 - 0.95²),
      // the circle's height where the lip takes over, so the two join without a step; change one
      // limit and the other number must follow.
      float dz = std::fabs(z - axleZ(i)) / archR_;
      float arch = sill;
      if (dz < 0.95f)
        arch = s_.wheelRadius + archR_ * std::sqrt(1.0f - dz * dz);
      else if (dz < 1.15f)
        arch = sill + (s_.wheelRadius + archR_ * 0.312f - sill) * (1.15f - dz) / 0.2f;
      bottom = std::max(bottom, arch);
    }
    return bottom;
  }

  void makeStations() {
    // Every f that station() is later asked for has to be in this list: 0.035 and the four cabin
    // and roof positions.
    std::vector<float> fs{0.0f,         0.035f,        s_.cabinRear, s_.roofRear,
                          s_.roofFront, s_.cabinFront, 0.965f,       1.0f};
    // The skin is straight between stations, so an arch is only as round as these samples make it.
    // The outermost pair sits at 1.15, exactly where the lip meets the sill.
    for (int i = 0; i < 2; ++i)
      for (float k : {-1.15f, -0.92f, -0.6f, -0.3f, 0.0f, 0.3f, 0.6f, 0.92f, 1.15f}) {
        float f = (axleZ(i) + k * archR_) / s_.length + 0.5f;
        // Samples near the ends are dropped so that none comes within 0.004 of f = 1 and makes the
        // loop below skip the nose station. The first and last stations are therefore always the
        // two ends of the car.
        if (f > 0.01f && f < 0.99f) fs.push_back(f);
      }
    std::sort(fs.begin(), fs.end());
    for (float f : fs) {
      // Near-duplicates would give sliver faces, so the first of a close group stands for the
      // rest. On the first hatchback the rear arch begins at 0.15 - 1.15 * 0.336 / 3.85 = 0.0496,
      // and cabinRear at 0.05 is skipped in its favour.
      if (!stations_.empty() && f - stations_.back().f < 0.004f) continue;
      float z = zOf(f);
      float bottom = bottomAt(f, z);
      // Keeps at least 0.14 of body above an arch, which lifts a low hood into a fender. On the
      // first supercar the hood line at the front axle is about 0.54, but the arch reaches 0.35 +
      // 0.392 = 0.742, so the top becomes 0.882.
      float top = std::max(profileTop(f), bottom + 0.14f);
      float hw = s_.width * 0.5f * (f < 0.02f || f > 0.98f ? 0.9f : 1.0f);
      stations_.push_back({f, z, bottom, top, hw});
    }
  }

  // Finds the station standing at f or the neighbour that replaced it. The tolerance must match
  // the merging distance in makeStations(); a smaller one would throw for positions that were
  // merged away.
  const Station& station(float f) const {
    for (const Station& st : stations_)
      if (std::fabs(st.f - f) < 0.004f) return st;
    throw std::logic_error("car body: no station at " + std::to_string(f));
  }

  // Right side from the bottom up, then the left side from the top down.
  std::array<Vec3, 8> ring(const Station& st) const {
    float hw = st.halfWidth;
    // The crease rides up over the arches. It cannot pass the top, because makeStations() keeps
    // the top at least 0.14 above the bottom and the bottom never lies below the clearance.
    float crease = std::max(st.bottom + 0.03f, s_.clearance + 0.14f);
    float shoulder = st.top - std::min(0.1f, 0.35f * (st.top - crease));
    std::array<Vec3, 4> right{{{hw * 0.96f, st.bottom, st.z},
                               {hw, crease, st.z},
                               {hw, shoulder, st.z},
                               {hw * 0.88f, st.top, st.z}}};
    std::array<Vec3, 8> r;
    // Mirroring into slot 7 - i closes the loop: edge 3 to 4 is then the top face and edge 7 to 0
    // the underside, which lowerBody() relies on when it picks materials.
    for (int i = 0; i < 4; ++i) {
      r[i] = right[i];
      r[7 - i] = {-right[i].x, right[i].y, right[i].z};
    }
    return r;
  }

  // Meant for the middle of a panel rather than its edge, so that a panel starting right at the
  // cabin's end, or a hair before it after merging, still lands on the proper side.
  Section sectionOf(float f) const {
    if (f < s_.cabinRear) return kTail;
    if (f > s_.cabinFront) return kNose;
    return kMiddle;
  }

  bool inBed(float f) const { return s_.bed && f > 0.035f && f < s_.cabinRear; }

  void lowerBody() {
    for (size_t i = 0; i + 1 < stations_.size(); ++i) {
      const Station &a = stations_[i], &b = stations_[i + 1];
      float mid = (a.f + b.f) * 0.5f;
      MeshBuilder& mb = b_[sectionOf(mid)];
      auto ra = ring(a), rb = ring(b);
      // The middle of this slice of the body. Each face's centre minus this point gives the
      // direction passed to quad() as outward, which saves working out a normal for every edge.
      Vec3 axis{0, (a.bottom + a.top) * 0.25f + (b.bottom + b.top) * 0.25f, (a.z + b.z) * 0.5f};
      bool underCabin = mid > s_.cabinRear && mid < s_.cabinFront;
      for (int e = 0; e < 8; ++e) {
        int n = (e + 1) % 8;
        if (e == 3 && underCabin) continue;  // hidden under the glass
        if (e == 7)
          mb.part("trim").surface(Surface::Plain).color(kTrim);
        else if (e == 3 && inBed(mid))
          mb.part("trim").surface(Surface::Plain).color({0.1f, 0.1f, 0.1f});
        else
          mb.part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
        Vec3 centre = (ra[e] + ra[n] + rb[e] + rb[n]) * 0.25f;
        mb.quad(ra[e], ra[n], rb[n], rb[e], centre - axis);
      }
      // Stripes stop at the cabin, where cabin() carries them on over the roof.
      if (s_.secondPaint == SecondPaint::Stripes && !underCabin && !inBed(mid)) stripes(mb, a, b);
    }
    // The skin is an open tube, so the first and last rings are filled in to close the tail and
    // the nose.
    auto tail = ring(stations_.front()), nose = ring(stations_.back());
    b_[kTail].part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
    b_[kTail].polygon({tail.begin(), tail.end()}, {0, 0, -1});
    b_[kNose].part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
    b_[kNose].polygon({nose.begin(), nose.end()}, {0, 0, 1});
  }

  void stripes(MeshBuilder& mb, const Station& a, const Station& b) {
    mb.part("paint2", 1).surface(Surface::Paint).color(kSecondPaint);
    for (float side : {-1.0f, 1.0f}) {
      // The stripes float 0.006 above the paint; at the same height the two surfaces would flicker
      // against each other.
      float x0 = side * 0.07f, x1 = side * 0.24f;
      mb.quad({x0, a.top + 0.006f, a.z}, {x1, a.top + 0.006f, a.z}, {x1, b.top + 0.006f, b.z},
              {x0, b.top + 0.006f, b.z}, {0, 1, 0});
    }
  }

  void cabin() {
    const Station &A = station(s_.cabinRear), &B = station(s_.roofRear), &C = station(s_.roofFront),
                  &D = station(s_.cabinFront);
    float roofHw = s_.width * 0.5f * s_.roofWidth;
    // The 0.88 is the same inset ring() uses for its top corners, so the glass starts exactly at
    // the edge of the body. A side of 0 gives the point on the centreline.
    auto base = [](const Station& st, float side) {
      return Vec3{side * st.halfWidth * 0.88f, st.top, st.z};
    };
    auto roof = [&](const Station& st, float side) { return Vec3{side * roofHw, s_.height, st.z}; };
    Vec3 centre{0, s_.beltline, (B.z + C.z) * 0.5f};
    // Outward direction for a sloping pane: the average of the given points, seen from a point at
    // beltline height in the middle of the cabin.
    auto out = [&](std::initializer_list<Vec3> pts) {
      Vec3 sum;
      for (Vec3 p : pts) sum += p;
      return sum * (1.0f / static_cast<float>(pts.size())) - centre;
    };

    MeshBuilder& glass = b_[kMiddle];
    glass.part("windows").surface(Surface::Glass).color(kGlass);
    glass.quad(base(A, -1), base(A, 1), roof(B, 1), roof(B, -1), out({base(A, 0), roof(B, 0)}));
    glass.quad(roof(C, -1), roof(C, 1), base(D, 1), base(D, -1), out({roof(C, 0), base(D, 0)}));

    MeshBuilder& top = b_[kRoof];
    bool twoTone = s_.secondPaint == SecondPaint::Roof;
    // Selecting a part affects all the faces that follow on that builder, so this is called again
    // whenever stripes may have left the second paint selected.
    auto roofPaint = [&] {
      if (twoTone)
        top.part("paint2", 1).surface(Surface::Paint).color(kSecondPaint);
      else
        top.part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
    };
    roofPaint();
    top.quad(roof(B, -1), roof(B, 1), roof(C, 1), roof(C, -1), {0, 1, 0});
    if (s_.secondPaint == SecondPaint::Stripes) {
      top.part("paint2", 1).surface(Surface::Paint).color(kSecondPaint);
      for (float side : {-1.0f, 1.0f})
        top.quad({side * 0.07f, s_.height + 0.006f, B.z}, {side * 0.24f, s_.height + 0.006f, B.z},
                 {side * 0.24f, s_.height + 0.006f, C.z}, {side * 0.07f, s_.height + 0.006f, C.z},
                 {0, 1, 0});
    }

    for (float side : {-1.0f, 1.0f}) {
      Vec3 sideOut{side, 0.3f, 0};
      roofPaint();
      // This pillar and the door pillar go to the roof builder, so they come and go with the roof
      // section, while the glass belongs to the middle.
      top.triangle(base(A, side), base(B, side), roof(B, side), sideOut);  // rear pillar
      glass.part("windows").surface(Surface::Glass).color(kGlass);
      glass.triangle(base(C, side), base(D, side), roof(C, side), sideOut);
      // Side glass, split by a door pillar on four-door bodies.
      auto at = [&](float t, bool upper) {
        Vec3 b0 = base(B, side), b1 = base(C, side), r0 = roof(B, side), r1 = roof(C, side);
        return upper ? r0 + (r1 - r0) * t : b0 + (b1 - b0) * t;
      };
      std::vector<std::pair<float, float>> panes{{0.0f, 1.0f}};
      if (hasFourDoors(s_.family)) {
        panes = {{0.0f, 0.47f}, {0.53f, 1.0f}};
        roofPaint();
        top.quad(at(0.47f, false), at(0.53f, false), at(0.53f, true), at(0.47f, true), sideOut);
      }
      glass.part("windows").surface(Surface::Glass).color(kGlass);
      for (auto [t0, t1] : panes)
        glass.quad(at(t0, false), at(t1, false), at(t1, true), at(t0, true), sideOut);
    }
  }

  void lights() {
    const Station &nose = stations_.back(), &tail = stations_.front();
    float hw = s_.width * 0.5f;
    MeshBuilder& front = b_[kNose];
    front.part("lights").surface(Surface::Emissive).color(kHeadlight);
    // The lamps and the trim panel sit 0.004 in front of the nose cap so they don't fight with it.
    // On the first hatchback the nose spans 0.21 to 0.71, which puts the lamps at 0.54 to 0.66 and
    // the panel below them at 0.26 to 0.52.
    float z = nose.z + 0.004f, y1 = nose.top - 0.05f,
          y0 = std::max(nose.top - 0.17f, nose.bottom + 0.1f);
    for (float side : {-1.0f, 1.0f})
      front.quad({side * hw * 0.5f, y0, z}, {side * hw * 0.82f, y0, z}, {side * hw * 0.82f, y1, z},
                 {side * hw * 0.5f, y1, z}, {0, 0, 1});
    front.part("trim").surface(Surface::Plain).color(kTrim);
    float g0 = nose.bottom + 0.05f, g1 = std::max(g0 + 0.05f, y0 - 0.02f);
    front.quad({-hw * 0.42f, g0, z}, {hw * 0.42f, g0, z}, {hw * 0.42f, g1, z}, {-hw * 0.42f, g1, z},
               {0, 0, 1});

    MeshBuilder& rear = b_[kTail];
    rear.part("lights").surface(Surface::Emissive).color(kTaillight);
    float zr = tail.z - 0.004f, t1 = tail.top - 0.04f,
          t0 = std::max(tail.top - 0.16f, tail.bottom + 0.08f);
    for (float side : {-1.0f, 1.0f})
      rear.quad({side * hw * 0.55f, t0, zr}, {side * hw * 0.86f, t0, zr},
                {side * hw * 0.86f, t1, zr}, {side * hw * 0.55f, t1, zr}, {0, 0, -1});
  }

  void extras() {
    float hw = s_.width * 0.5f;
    const Station& D = station(s_.cabinFront);
    MeshBuilder& mid = b_[kMiddle];
    mid.part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
    for (float side : {-1.0f, 1.0f})
      mid.box({side * (hw + 0.05f), D.top + 0.1f, D.z - 0.12f}, {0.06f, 0.05f, 0.08f},
              MeshBuilder::kNoBottom);

    if (s_.spoiler) {
      const Station& t = station(0.035f);
      MeshBuilder& rear = b_[kTail];
      rear.part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
      // The struts reach 0.22 above the deck and the wing's underside is at 0.215, so they end
      // just inside it and their tops can be left out.
      float y = t.top + 0.24f;
      rear.box({0, y, t.z + 0.14f}, {hw * 0.86f, 0.025f, 0.16f});
      rear.part("trim").surface(Surface::Plain).color(kTrim);
      for (float side : {-1.0f, 1.0f})
        rear.box({side * hw * 0.55f, t.top + 0.11f, t.z + 0.16f}, {0.03f, 0.11f, 0.06f},
                 MeshBuilder::kNoTop);
    }
    if (s_.bed) {
      const Station &t = station(0.035f), &A = station(s_.cabinRear);
      MeshBuilder& rear = b_[kTail];
      rear.part("body", 0).surface(Surface::Paint).color(kFactoryPaint);
      // Half the bed's length, as box() takes a centre and half extents. The rails' outer faces
      // line up with the body's top edge and the tailgate piece fits between them: at a width of
      // 1.95 the rails cover 0.758 to 0.858 and the piece ends at 0.758.
      float len = (A.z - t.z) * 0.5f;
      for (float side : {-1.0f, 1.0f})
        rear.box({side * (hw * 0.88f - 0.05f), A.top + 0.04f, t.z + len}, {0.05f, 0.04f, len},
                 MeshBuilder::kNoBottom);
      rear.box({0, t.top + 0.04f, t.z + 0.05f}, {hw * 0.88f - 0.1f, 0.04f, 0.05f},
               MeshBuilder::kNoBottom);
    }
    if (s_.family == F::Suv) {
      const Station &B = station(s_.roofRear), &C = station(s_.roofFront);
      MeshBuilder& top = b_[kRoof];
      top.part("trim").surface(Surface::Plain).color(kTrim);
      // Also a half extent, so the roof rails cover 90 % of the roof's length.
      float len = (C.z - B.z) * 0.45f, x = s_.width * 0.5f * s_.roofWidth * 0.85f;
      for (float side : {-1.0f, 1.0f})
        top.box({side * x, s_.height + 0.04f, (B.z + C.z) * 0.5f}, {0.03f, 0.04f, len},
                MeshBuilder::kNoBottom);
    }
  }

  const CarShape& s_;
  float archR_;
  // Ordered from tail to nose and unchanged after the constructor, so references into it stay
  // valid while the body is built.
  std::vector<Station> stations_;
  MeshBuilder b_[kSections];
};

}  // namespace

// Accepts 0 up to kGarageSize - 1 and throws std::out_of_range for anything else.
CarModel CarModel::garage(int index) {
  if (index < 0 || index >= kGarageSize)
    throw std::out_of_range("no car " + std::to_string(index) + " in the garage");
  return CarModel(kGarage[static_cast<size_t>(index)]);
}

Mesh CarModel::body(int section) const {
  Mesh mesh = BodyBuilder(shape_).build(section);
  // The whole body (negative) and the nose (0) carry the wheels and the shadow, so a car assembled
  // from its separate sections gets them once rather than four times.
  if (section <= 0) {
    mesh.wheels = wheelMounts();
    mesh.blobShadow = true;
  }
  return mesh;
}

float CarModel::wheelWidth() const {
  bool wide =
      shape_.family == F::Sports || shape_.family == F::Supercar || shape_.family == F::Muscle;
  return shape_.width * (wide ? 0.14f : 0.115f);
}

std::vector<WheelMount> CarModel::wheelMounts() const {
  // Sets the tyre's outer face 0.03 inside the body's side: for a width of 1.72 the tyre is 0.198
  // wide, its centre is at 0.731 and its face at 0.83.
  float x = shape_.width * 0.5f - wheelWidth() * 0.5f - 0.03f;
  float rear = (shape_.rearAxle - 0.5f) * shape_.length,
        front = (shape_.frontAxle - 0.5f) * shape_.length;
  // Mounting at the wheel's own radius rests the tyre on y = 0.
  float y = shape_.wheelRadius;
  return {
      {{-x, y, front}, true}, {{x, y, front}, true}, {{-x, y, rear}, false}, {{x, y, rear}, false}};
}

// The wheel is centred on the origin with its axle along X, so it fits either side of the car. An
// even number of segments keeps the spokes alternating all the way round; with 5, wedges 4 and 0
// would both be bright and touch.
Mesh CarModel::wheel(int segments) const {
  float r = shape_.wheelRadius, hw = wheelWidth() * 0.5f, rim = r * 0.68f;
  MeshBuilder b;
  b.part("tyre").surface(Surface::Plain).color(kTyre);
  b.tube({-hw, 0, 0}, {hw, 0, 0}, r, r, segments, false);
  auto at = [&](float x, float radius, int i) {
    float t =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return Vec3{x, std::cos(t) * radius, std::sin(t) * radius};
  };
  for (float side : {-1.0f, 1.0f}) {
    float x = side * hw;
    Vec3 out{side, 0, 0};
    for (int i = 0; i < segments; ++i) {
      b.part("tyre").surface(Surface::Plain).color(kTyre);
      b.quad(at(x, r, i), at(x, r, i + 1), at(x, rim, i + 1), at(x, rim, i), out);
      // Alternate bright and dark wedges read as spokes.
      bool spoke = i % 2 == 0;
      b.part("rim")
          .surface(spoke ? Surface::Chrome : Surface::Plain)
          .color(spoke ? kRim : kRimShadow);
      // The hub stands out 0.004 and the rim's edge 0.002 from the tyre wall, which makes the disc
      // a very shallow cone.
      b.triangle({x + side * 0.004f, 0, 0}, at(x + side * 0.002f, rim, i),
                 at(x + side * 0.002f, rim, i + 1), out);
    }
  }
  return b.build();
}

}  // namespace sp::runtime

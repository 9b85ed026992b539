// What the tyres and the bodywork leave behind, as plain data for the
// renderer: skid marks where a wheel slides, smoke from sliding wheels,
// sparks where the car hits something and dust behind wheels on sand.
//
//   DrivingEffects effects;
//   each frame: effects.update(seconds, wheels, speedKmh, hitAt);  // then the painter draws it
//
// Everything lives in fixed budgets, so a long drift costs no more than a
// short one: marks are a ring of kMostMarks quads (the oldest is overwritten)
// that fade out over kMarkSeconds; particles a ring of kMostParticles. A mark
// is laid every kMarkSpacing metres a wheel slides with a skid ratio above
// kMarkFrom; smoke rises from wheels above kSmokeFrom; dust follows wheels on
// sand above kDustFromKmh; a hit throws kSparksPerHit sparks. Random spread
// comes from a seeded generator, so a replay looks the same.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace sp::runtime {

// One wheel as the effects see it this frame.
struct EffectWheel {
  Vec3 contact;          // where the tyre meets the ground, world space
  Vec3 axle{1, 0, 0};    // world direction of the axle, for the mark's width
  float skid = 0;        // 0 gripping .. 1 sliding freely
  bool touching = true;  // on the ground
  bool sand = false;     // the ground under it is sand
};

enum class ParticleKind : uint8_t { Smoke, Dust, Spark };

struct SkidMark {
  Vec3 corners[4];     // a quad on the ground: from-left, from-right, to-right, to-left
  float strength = 0;  // 0..1, how dark it was laid
  float age = 0;       // seconds
};

struct Particle {
  Vec3 position, velocity;
  float age = 0, life = 1;  // seconds
  float size = 0.3f;        // metres across at birth
  ParticleKind kind = ParticleKind::Smoke;
};

class DrivingEffects {
 public:
  static constexpr size_t kMostMarks = 2048;
  static constexpr size_t kMostParticles = 512;
  static constexpr float kMarkSeconds = 25;    // a mark fades out over this
  static constexpr float kMarkSpacing = 0.4f;  // m
  static constexpr float kMarkWidth = 0.22f;   // m
  static constexpr float kMarkFrom = 0.25f;
  static constexpr float kSmokeFrom = 0.35f;
  static constexpr float kDustFromKmh = 12;
  static constexpr int kSparksPerHit = 18;

  // `hitAt`: where the car struck something this frame, if it did.
  void update(float seconds, std::span<const EffectWheel> wheels, float speedKmh,
              std::optional<Vec3> hitAt);
  // A new map or a new car: nothing of the old one stays on the road.
  void clear();

  // The live marks, oldest first within the ring's order; their alpha is markAlpha.
  const std::vector<SkidMark>& marks() const { return marks_; }
  const std::vector<Particle>& particles() const { return particles_; }
  static float markAlpha(const SkidMark& m);

 private:
  struct Track {
    bool sliding = false;
    Vec3 from;
    float smokeDue = 0, dustDue = 0;  // particles owed, carried between frames
  };
  void lay(const Vec3& from, const Vec3& to, const Vec3& axle, float strength);
  void emit(const Particle& p);
  float random(float lo, float hi);

  std::vector<SkidMark> marks_;
  size_t nextMark_ = 0;
  std::vector<Particle> particles_;
  size_t nextParticle_ = 0;
  std::vector<Track> tracks_;
  uint32_t seed_ = 0x5EEDu;
};

}  // namespace sp::runtime

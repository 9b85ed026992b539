/*
 * Turns each frame's wheel states into skid marks and particles held in two capped buffers. update
 * first ages and moves what exists, drops spent particles, then walks the wheels, so anything new
 * starts at age zero and first moves on the next frame. Each wheel has a Track carrying its slide
 * start and its fractions of owed particles from frame to frame, matched by index, so the wheels
 * must arrive in the same order every time.
 */
#include "platform/runtime/render/DrivingEffects.h"

#include <algorithm>
#include <cmath>

namespace sp::runtime {
namespace {

constexpr float kSmokePerSecond = 40;  // a wheel sliding freely
constexpr float kDustPerSecond = 30;   // a wheel on sand at 60 km/h
constexpr float kGravity = 9.81f;

// Direction of v along the ground at unit length; a vector that is nearly vertical or zero falls
// back to X rather than being divided by almost nothing.
Vec3 flat(Vec3 v) {
  v.y = 0;
  float l = v.length();
  return l > 1e-4f ? v * (1 / l) : Vec3{1, 0, 0};
}

}  // namespace

float DrivingEffects::random(float lo, float hi) {
  // Unsigned overflow wraps, which the generator relies on. The top 24 bits fit a float exactly,
  // giving a fraction from 0 up to but not including 1.
  seed_ = seed_ * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

float DrivingEffects::markAlpha(const SkidMark& m) {
  // Linear fade: a mark of strength 0.8 aged 12.5 of its 25 seconds draws at 0.4.
  float left = 1 - m.age / kMarkSeconds;
  return std::clamp(left, 0.0f, 1.0f) * m.strength;
}

void DrivingEffects::lay(const Vec3& from, const Vec3& to, const Vec3& axle, float strength) {
  Vec3 side = flat(axle) * (kMarkWidth * 0.5f);
  // A hair above the road so it never fights the surface for depth.
  const Vec3 lift{0, 0.02f, 0};
  SkidMark m{{from - side + lift, from + side + lift, to + side + lift, to - side + lift},
             std::clamp(strength, 0.0f, 1.0f),
             0};
  // The buffer grows to its cap, then nextMark_ points at the oldest mark, the next to be
  // replaced.
  if (marks_.size() < kMostMarks) {
    marks_.push_back(m);
  } else {
    marks_[nextMark_] = m;
    nextMark_ = (nextMark_ + 1) % kMostMarks;
  }
}

void DrivingEffects::emit(const Particle& p) {
  if (particles_.size() < kMostParticles) {
    particles_.push_back(p);
  } else {
    particles_[nextParticle_] = p;
    nextParticle_ = (nextParticle_ + 1) % kMostParticles;
  }
}

void DrivingEffects::update(float seconds, std::span<const EffectWheel> wheels, float speedKmh,
                            std::optional<Vec3> hitAt) {
  seconds = std::max(seconds, 0.0f);
  for (SkidMark& m : marks_) m.age += seconds;
  for (Particle& p : particles_) {
    p.age += seconds;
    if (p.kind == ParticleKind::Spark) p.velocity.y -= kGravity * seconds;
    // The clamp stops a frame longer than two thirds of a second from reversing the velocity.
    if (p.kind != ParticleKind::Spark) p.velocity = p.velocity * std::max(0.0f, 1 - 1.5f * seconds);
    p.position += p.velocity * seconds;
  }
  // Spent particles go; the ring keeps its order only loosely, which drawing does not need.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // Erasing may leave the index past the end, so it is wrapped, with empty handled apart to avoid
  // a modulo by zero.
  nextParticle_ = particles_.empty() ? 0 : nextParticle_ % particles_.size();

  tracks_.resize(wheels.size());
  for (size_t i = 0; i < wheels.size(); ++i) {
    const EffectWheel& w = wheels[i];
    Track& t = tracks_[i];
    // A slide starts above 0.25 but ends only at 0.125 or below, so a skid hovering round the
    // threshold doesn't chop the mark up.
    bool slides = w.touching && w.skid > (t.sliding ? kMarkFrom * 0.5f : kMarkFrom);
    if (!slides) {
      t.sliding = false;
    } else if (!t.sliding) {
      t.sliding = true;
      t.from = w.contact;
    } else if ((w.contact - t.from).length() >= kMarkSpacing) {
      lay(t.from, w.contact, w.axle, 0.35f + 0.65f * w.skid);
      t.from = w.contact;
    }

    if (w.touching && w.skid > kSmokeFrom && speedKmh > 5) {
      // At full skid and 60 frames a second each frame adds 0.67: the first emits nothing, the
      // second reaches 1.33, emits one and keeps 0.33.
      t.smokeDue += kSmokePerSecond * w.skid * seconds;
      for (; t.smokeDue >= 1; t.smokeDue -= 1)
        emit({w.contact + Vec3{random(-0.15f, 0.15f), 0.15f, random(-0.15f, 0.15f)},
              Vec3{random(-0.4f, 0.4f), random(0.6f, 1.2f), random(-0.4f, 0.4f)}, 0,
              random(1.2f, 1.8f), random(0.5f, 0.8f), ParticleKind::Smoke});
    } else {
      t.smokeDue = 0;
    }
    if (w.touching && w.sand && speedKmh > kDustFromKmh) {
      t.dustDue += kDustPerSecond * std::min(speedKmh / 60, 2.0f) * seconds;
      for (; t.dustDue >= 1; t.dustDue -= 1)
        emit({w.contact + Vec3{0, 0.1f, 0},
              Vec3{random(-0.8f, 0.8f), random(0.3f, 0.9f), random(-0.8f, 0.8f)}, 0,
              random(0.9f, 1.4f), random(0.6f, 1.0f), ParticleKind::Dust});
    } else {
      t.dustDue = 0;
    }
  }

  if (hitAt) {
    for (int k = 0; k < kSparksPerHit; ++k)
      emit({*hitAt, Vec3{random(-4, 4), random(1.5f, 5), random(-4, 4)}, 0, random(0.3f, 0.6f),
            0.08f, ParticleKind::Spark});
  }
}

void DrivingEffects::clear() {
  marks_.clear();
  particles_.clear();
  tracks_.clear();
  nextMark_ = nextParticle_ = 0;
}

}  // namespace sp::runtime

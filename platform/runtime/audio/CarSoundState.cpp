#include "platform/runtime/audio/CarSoundState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sp::runtime {
namespace {

// Where each gear tops out, as a share of the top speed: short low gears,
// long high ones, as a road car's box is spaced.
constexpr std::array<float, 5> kGearTops = {0.15f, 0.32f, 0.52f, 0.75f, 1.0f};

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Moves `value` towards `target` as a one-pole with time constant `tau`.
float glide(float value, float target, float seconds, float tau) {
  if (!(seconds > 0)) return value;
  return value + (target - value) * (1 - std::exp(-seconds / tau));
}

// True once for each rise of a counter; anything else only moves the baseline.
template <class T, class Rose>
bool rises(std::optional<T>& last, const std::optional<T>& now, Rose rose) {
  const bool up = last && now && rose(*last, *now);
  last = now;
  return up;
}

}  // namespace

int CarSoundState::gearAt(float speedKmh, float topSpeedKmh) {
  const float top = std::max(finiteOr(topSpeedKmh, 0), 1.0f);
  const float share = std::abs(finiteOr(speedKmh, 0)) / top;
  for (size_t g = 0; g < kGearTops.size(); ++g)
    if (share < kGearTops[g]) return static_cast<int>(g) + 1;
  return static_cast<int>(kGearTops.size());
}

float CarSoundState::enginePitchAt(float speedKmh, float topSpeedKmh) {
  const float top = std::max(finiteOr(topSpeedKmh, 0), 1.0f);
  const float share = std::abs(finiteOr(speedKmh, 0)) / top;
  // Revs run in proportion to speed within a gear, so the drop at a shift is
  // the ratio of the two gears' tops.
  const float gearTop = kGearTops[static_cast<size_t>(gearAt(speedKmh, topSpeedKmh) - 1)];
  const float revs = std::min(share / gearTop, 1.0f);
  return kIdlePitch + (kTopPitch - kIdlePitch) * revs;
}

const CarSoundMix& CarSoundState::step(const CarSoundInputs& in) {
  const float seconds = std::max(finiteOr(in.seconds, 0), 0.0f);
  const float speed = std::abs(finiteOr(in.speedKmh, 0));
  const float top = std::max(finiteOr(in.topSpeedKmh, 0), 1.0f);
  audible_ = in.soundOn && !in.paused;
  mix_.shots.clear();

  const float pitch = enginePitchAt(speed, top);
  const float slide = std::clamp(finiteOr(in.rearSkid, 0), 0.0f, 1.0f) *
                      std::clamp(speed / kSkidFromKmh - 1, 0.0f, 1.0f);
  if (in.car && !hadCar_) {
    // A car that appears starts at its own revs, not gliding up from the last one's.
    mix_.enginePitch = pitch;
    skid_ = slide;
  } else {
    mix_.enginePitch = glide(mix_.enginePitch, pitch, seconds, kPitchSeconds);
    skid_ = glide(skid_, slide, seconds, kSkidSeconds);
  }
  mix_.loops = in.car;
  mix_.engineVolume = in.car && in.soundOn ? 0.35f + 0.25f * std::min(speed / top, 1.0f) : 0;
  mix_.skidVolume = in.car && in.soundOn ? 0.7f * skid_ : 0;

  const std::optional<int> collisions = in.car ? std::optional(in.collisions) : std::nullopt;
  const bool hit = rises(collisions_, collisions, std::less<int>{});
  const float impact = hadCar_ ? lastSpeedKmh_ - speed : 0;
  const bool checkpoint = rises(checkpoint_, in.checkpoint, std::less<int>{});
  const bool star = rises(stars_, in.stars, std::less<int>{});
  const bool go = rises(started_, in.started, std::less<int>{});
  const bool cash =
      rises(money_, in.money, [](auto a, auto b) { return b.cash > a.cash || b.gold > a.gold; });
  hadCar_ = in.car;
  lastSpeedKmh_ = speed;

  if (!audible_) return mix_;
  if (hit && impact >= kMinImpactKmh)
    mix_.shots.push_back({"hit", std::clamp(impact / kLoudestImpactKmh, kFaintestHit, 1.0f)});
  if (checkpoint) mix_.shots.push_back({"checkpoint", 0.8f});
  if (go) mix_.shots.push_back({"go", 0.8f});
  if (star) mix_.shots.push_back({"star", 0.8f});
  if (cash) mix_.shots.push_back({"cash", 0.7f});
  return mix_;
}

}  // namespace sp::runtime

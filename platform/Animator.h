// Looping animations of a screen element: a picture that bobs, glints or
// pulses. A state is one cycle of keys, each giving the element's offset
// from its layout (its local position, reference units, y up) and its
// opacity; between keys both blend linearly, the last key holds to the
// cycle's end, and then the cycle starts again.
//
//   Animator& a = sparkle.add<Animator>();
//   a.states.push_back({"twinkle", 2.4f, {{0, {}, 0}, {0.5f, {0, 12, 0}, 1}, {1, {}, 0}}});
//   a.Play("twinkle", 0.25f);  // from a quarter into its cycle
//
// The first state plays from its start until another is played. It runs on
// game time, so a paused game holds every animation where it is.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

namespace sp {

struct AnimationKey {
  float at = 0;  // 0 to 1: where in the cycle
  Vec3 offset;   // reference units from the element's layout, y up
  float alpha = 1;
};

struct AnimationState {
  std::string name;
  float seconds = 1;               // one cycle
  std::vector<AnimationKey> keys;  // in rising `at`
};

class Animator : public Behaviour {
  SP_BEHAVIOUR(Animator)

 public:
  std::vector<AnimationState> states;

  // Restarts `state` at `normalizedTime` of its cycle (0 its start, 1 its
  // end; whole cycles are dropped). False, and nothing changes, for a state
  // the animator does not have.
  bool Play(const std::string& state, float normalizedTime = 0);
  // The state playing: the one last played, else the first; "" without states.
  const std::string& currentState() const;
  // How far into its cycle the state playing is, from 0 up to 1.
  float normalizedTime() const { return time_; }

  void Start() override;
  void Update() override;

 private:
  const AnimationState* playing() const;
  void apply();

  size_t current_ = 0;
  float time_ = 0;
};

}  // namespace sp

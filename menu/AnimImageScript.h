// Starts an animated picture of the menu at its own point of the cycle: the
// sparkles on the home screen share one animation, and each begins it
// somewhere else, so they glint one after another instead of all at once.
#pragma once

#include "platform/Animator.h"

namespace sp {

class AnimImageScript : public Behaviour {
  SP_BEHAVIOUR(AnimImageScript)

 public:
  Ref<Animator> animator;  // the picture's animator; its own object's when unset

  void Start() override;
};

}  // namespace sp

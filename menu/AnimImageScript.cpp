/*
 * Replays the animator's current state from a random point when the object starts; without an
 * animator it does nothing.
 */
#include "menu/AnimImageScript.h"

namespace sp {

SP_DESCRIBE(AnimImageScript, 0) { c.field("animator", &AnimImageScript::animator); }

void AnimImageScript::Start() {
  Animator* a = animator ? animator.get() : gameObject().get<Animator>();
  if (a) a->Play(a->currentState(), engine().random().value());
}

}  // namespace sp

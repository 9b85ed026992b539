/*
 * Plays one looping state at a time: Play and Update move a position kept from 0 up to 1, and
 * apply turns it into the object's local position and the opacity of its image and label.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/Widgets.h"

namespace sp {

SP_DESCRIBE(Animator, 0) {}

bool Animator::Play(const std::string& state, float normalizedTime) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) {
      current_ = i;
      // Subtracting the floor drops whole cycles: 1.25 becomes 0.25, and 1 becomes 0.
      time_ = normalizedTime - std::floor(normalizedTime);
      apply();
      return true;
    }
  return false;
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  const AnimationState* s = playing();
  return s ? s->name : kNone;
}

const AnimationState* Animator::playing() const {
  return current_ < states.size() ? &states[current_] : nullptr;
}

void Animator::Start() { apply(); }

void Animator::Update() {
  const AnimationState* s = playing();
  if (!s || s->seconds <= 0) return;
  time_ += engine().time().deltaTime / s->seconds;
  time_ -= std::floor(time_);
  apply();
}

void Animator::apply() {
  const AnimationState* s = playing();
  if (!s || s->keys.empty()) return;
  const AnimationKey* from = &s->keys.front();
  const AnimationKey* to = from;
  // Leaves `from` at the last key reached and `to` at the next. Past the last key both are that
  // key, so the span is 0 and it holds.
  for (const AnimationKey& k : s->keys) {
    to = &k;
    if (k.at > time_) break;
    from = &k;
  }
  float span = to->at - from->at;
  float t = span > 0 ? (time_ - from->at) / span : 0;
  gameObject().localPosition = from->offset + (to->offset - from->offset) * t;
  float alpha = from->alpha + (to->alpha - from->alpha) * t;
  if (Image* image = gameObject().get<Image>()) image->color.a = alpha;
  if (Label* label = gameObject().get<Label>()) label->color.a = alpha;
}

}  // namespace sp

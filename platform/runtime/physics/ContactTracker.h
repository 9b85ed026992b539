// Which pairs of bodies touch, pass after pass, and which pairs started or
// stopped touching since the last pass.
//
// A pass reports every pair whose contact manifold holds points. A pair starts
// touching only on a firm contact (a point at or below zero distance) and then
// keeps touching while its manifold holds any point at all (Bullet keeps points
// up to a couple of centimetres apart), so a car resting against a wall or
// parked on a trigger's edge does not flicker between enter and exit. A pair
// reported several times in one pass (one manifold per collider box) counts
// once. Changes come out sorted by key, so the same run raises them in the same
// order.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace sp::runtime {

class ContactTracker {
 public:
  struct Key {
    uint32_t self = 0;   // the body (or trigger) that hears of it
    uint32_t other = 0;  // the body touching it
    uint32_t part = 0;   // which collider of the other body
    auto operator<=>(const Key&) const = default;
  };
  struct Touch {
    Key key;
    ObjectRef self;   // whose behaviours hear of it
    ObjectRef other;  // what touches them
    std::string tag;  // the other's tag, kept for exits after it is gone
  };
  struct Change {
    bool entered = false;
    Touch touch;
  };

  void report(Touch touch, bool firm);
  // Keeps the touches of `self` as they are through this pass, for a body
  // whose contacts could not be read this time.
  void hold(uint32_t self);
  // Drops the touches of `self` without raising exits (it left the world).
  void forget(uint32_t self);
  // Closes the pass: appends what changed to `changes`.
  void endPass(std::vector<Change>& changes);
  size_t touching() const { return touching_.size(); }

 private:
  bool isTouching(const Key& key) const;

  std::vector<Touch> touching_;  // sorted by key
  std::vector<Touch> seen_;      // this pass
};

}  // namespace sp::runtime

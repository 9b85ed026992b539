/*
 * Gathers the touches of one pass in a list, then compares that list with the last pass's to learn
 * which pairs came and went. Reports and holds must precede endPass, which turns the gathered list
 * into the reference for the next pass.
 */
#include "platform/runtime/physics/ContactTracker.h"

#include <algorithm>

namespace sp::runtime {
namespace {

bool byKey(const ContactTracker::Touch& a, const ContactTracker::Touch& b) { return a.key < b.key; }

}  // namespace

bool ContactTracker::isTouching(const Key& key) const {
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const Touch& t, const Key& k) { return t.key < k; });
  return it != touching_.end() && it->key == key;
}

void ContactTracker::report(Touch touch, bool firm) {
  // A loose contact passes only for a pair already touching: at distance 0.01 it prolongs a touch
  // but cannot start one.
  if (firm || isTouching(touch.key)) seen_.push_back(std::move(touch));
}

void ContactTracker::hold(uint32_t self) {
  for (const Touch& t : touching_)
    if (t.key.self == self) seen_.push_back(t);
}

void ContactTracker::forget(uint32_t self) {
  std::erase_if(touching_, [&](const Touch& t) { return t.key.self == self; });
}

void ContactTracker::endPass(std::vector<Change>& changes) {
  std::sort(seen_.begin(), seen_.end(), byKey);
  seen_.erase(std::unique(seen_.begin(), seen_.end(),
                          [](const Touch& a, const Touch& b) { return a.key == b.key; }),
              seen_.end());
  // Both lists are sorted: one merge finds the pairs that came and went.
  auto was = touching_.begin();
  auto now = seen_.begin();
  while (was != touching_.end() || now != seen_.end()) {
    if (now == seen_.end() || (was != touching_.end() && was->key < now->key)) {
      changes.push_back({false, *was++});
    } else if (was == touching_.end() || now->key < was->key) {
      changes.push_back({true, *now++});
    } else {
      ++was;
      ++now;
    }
  }
  // The swapped-in list is already sorted and free of duplicates, as the binary search in
  // isTouching and the next merge require.
  touching_.swap(seen_);
  seen_.clear();
}

}  // namespace sp::runtime

#include "platform/Ads.h"

namespace sp {

void AdProvider::update(double realSeconds) {
  tick(realSeconds);
  // Events posted by these events wait for the next frame, so a chain of
  // handlers cannot keep a frame from ending.
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(posted_);
  }
  for (auto& event : due) event();
}

void AdProvider::forgetAdverts() {
  {
    std::lock_guard lock(mutex_);
    posted_.clear();
  }
  dropAdverts();
}

void AdProvider::post(std::function<void()> event) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(event));
}

}  // namespace sp

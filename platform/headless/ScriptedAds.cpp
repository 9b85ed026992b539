/*
 * Plays the part of an advert network on a script's command. Each raise method picks an advert,
 * queues a small function that updates its state and calls the game's handler, then runs the queue
 * before returning. Adverts stay in a list in order of creation, and show() records which one
 * later events belong to.
 */
#include "platform/headless/ScriptedAds.h"

namespace sp {

void ScriptedAd::loadAd(const AdRequest&) { provider_.countRequest(); }

void ScriptedAd::show() {
  provider_.countShow();
  provider_.lastShown_ = this;
  // A shown advert is used up: isLoaded() stays false until raiseLoaded() is called for it again.
  loaded_ = false;
}

// Null before any show; raise() then falls back to the newest advert.
ScriptedAd* ScriptedAdProvider::showing(ScriptedAd* ad) const { return ad ? ad : lastShown_; }

void ScriptedAdProvider::initialize(std::function<void()> done) {
  post(std::move(done));
  update(0);
}

std::shared_ptr<RewardedAd> ScriptedAdProvider::createRewardedAd(const std::string& unitId) {
  adverts_.push_back(std::make_shared<ScriptedAd>(unitId, *this));
  return adverts_.back();
}

void ScriptedAdProvider::dropAdverts() {
  // The handlers go first: the game's advert managers may still share the objects.
  for (auto& ad : adverts_) {
    ad->onLoaded = {};
    ad->onFailedToLoad = {};
    ad->onOpening = {};
    ad->onFailedToShow = {};
    ad->onEarnedReward = {};
    ad->onClosed = {};
  }
  adverts_.clear();
  // This is a plain pointer to an advert the list owned, so it has to go together with the list.
  lastShown_ = nullptr;
}

// With adverts A then B made and A shown, raiseClosed() reaches A through showing(), while
// raiseLoaded() passes null and reaches B.
template <class F>
bool ScriptedAdProvider::raise(ScriptedAd* ad, F&& event) {
  if (!ad) {
    if (adverts_.empty()) return false;
    ad = adverts_.back().get();
  }
  post([ad, event = std::forward<F>(event)] { event(*ad); });
  // Runs the queue now, which is why a raw advert pointer is enough in the queued function.
  update(0);
  return true;
}

bool ScriptedAdProvider::raiseLoaded(ScriptedAd* ad) {
  return raise(ad, [](ScriptedAd& a) {
    // Set before the handlers run, so one that asks isLoaded() at once gets true.
    a.loaded_ = true;
    // The sp:: is needed: inside this class a plain raise would find the member template instead.
    sp::raise(a.onLoaded);
  });
}

bool ScriptedAdProvider::raiseFailedToLoad(const std::string& message, ScriptedAd* ad) {
  return raise(ad, [message](ScriptedAd& a) {
    a.loaded_ = false;
    sp::raise(a.onFailedToLoad, message);
  });
}

bool ScriptedAdProvider::raiseOpening(ScriptedAd* ad) {
  return raise(showing(ad), [](ScriptedAd& a) { sp::raise(a.onOpening); });
}

bool ScriptedAdProvider::raiseFailedToShow(const std::string& message, ScriptedAd* ad) {
  return raise(showing(ad), [message](ScriptedAd& a) { sp::raise(a.onFailedToShow, message); });
}

bool ScriptedAdProvider::raiseReward(ScriptedAd* ad) {
  return raise(showing(ad), [](ScriptedAd& a) {
    sp::raise(a.onEarnedReward, AdReward{"coins", 1});
  });
}

bool ScriptedAdProvider::raiseClosed(ScriptedAd* ad) {
  return raise(showing(ad), [](ScriptedAd& a) { sp::raise(a.onClosed); });
}

}  // namespace sp

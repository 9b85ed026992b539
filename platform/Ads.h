// The advertising provider: rewarded video adverts.
//
// A provider makes advert objects for an ad unit id; the game loads one with
// a request, asks whether it has loaded, and shows it. Each advert object
// raises six events, which the game subscribes to by setting its handlers:
//
//   onLoaded                 the load finished; isLoaded() is true from now on
//   onFailedToLoad(message)  the load failed; the object stays unloaded
//   onOpening                the advert covers the screen
//   onFailedToShow(message)  show() could not show it
//   onEarnedReward(reward)   the player watched it to the end
//   onClosed                 the advert left the screen, watched or not
//
// An advert object can be shown once: after show() it is no longer loaded.
// What show() does before the load has finished is the provider's choice
// (see each provider's header).
//
// Threads: a provider may raise events on any thread, but only through
// post(); the engine hands them to the handlers on the main thread at the
// start of the next frame (Engine.h, step 0), so every handler may touch the
// store and the object tree. Handlers must not rely on the object that set
// them still existing: they hold checked references (Ref.h).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sp {

// What the network says the player earned; the game pays fixed amounts instead.
struct AdReward {
  std::string type;
  double amount = 0;
};

// A request without targeting or extras.
struct AdRequest {};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  const std::string& unitId() const { return unitId_; }

  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void(const std::string& message)> onFailedToShow;
  std::function<void(const AdReward& reward)> onEarnedReward;
  std::function<void()> onClosed;

 protected:
  explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

 private:
  std::string unitId_;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Once per launch; `done` is posted when the provider is ready.
  virtual void initialize(std::function<void()> done) = 0;
  // A new, unloaded advert object for the unit. The caller shares it with the
  // provider, which keeps it alive while a load or a showing is under way.
  virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;
  // Called by the engine at the start of every frame, on the main thread:
  // the provider's own timers advance by `realSeconds`, then every posted
  // event runs, in the order posted.
  void update(double realSeconds);

  // The app relaunches: the closed game's advert objects raise nothing more
  // (their handlers reach into an engine that is gone). Counts are kept.
  void forgetAdverts();

  // How often the game asked to load and to show, since the provider was made.
  int requests() const { return requests_; }
  int shows() const { return shows_; }

 protected:
  // Queues an event for the main thread; safe from any thread.
  void post(std::function<void()> event);
  virtual void tick(double /*realSeconds*/) {}
  // Lets go of every advert object, with their pending timers.
  virtual void dropAdverts() = 0;
  void countRequest() { ++requests_; }
  void countShow() { ++shows_; }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  int requests_ = 0, shows_ = 0;
};

// Raises an event on `ad` through its handler, if one is set.
template <class Handler, class... Args>
void raise(const Handler& handler, Args&&... args) {
  if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace sp

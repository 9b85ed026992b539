// The headless advertising provider: adverts that do what a script says.
//
// Implements: initialise (done at once), advert objects for any unit id,
// load (counted; nothing happens until the script raises an event), show
// (counted; consumes a loaded advert, does nothing to one that has not
// loaded), and the six events, raised by `raise*` and handed to the game's
// handlers at once: a script runs between frames, on the main thread.
//
// An event goes where a network would send it: opening, failed to show,
// reward and closed to the advert shown last (the newest object before any
// show), loaded and failed to load to the newest object. Any object can be
// named instead (adverts()) to raise what a network delivers late.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.h"

namespace sp {

class ScriptedAd : public RewardedAd {
 public:
  explicit ScriptedAd(std::string unitId, class ScriptedAdProvider& provider)
      : RewardedAd(std::move(unitId)), provider_(provider) {}
  void loadAd(const AdRequest&) override;
  bool isLoaded() const override { return loaded_; }
  void show() override;

 private:
  friend class ScriptedAdProvider;
  ScriptedAdProvider& provider_;
  bool loaded_ = false;
};

class ScriptedAdProvider : public AdProvider {
 public:
  void initialize(std::function<void()> done) override;
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;

  // Every advert object made, oldest first; the last one is the current.
  const std::vector<std::shared_ptr<ScriptedAd>>& adverts() const { return adverts_; }
  // The events, on `ad` or where they belong when it is null. False when
  // there is no advert object yet.
  bool raiseLoaded(ScriptedAd* ad = nullptr);
  bool raiseFailedToLoad(const std::string& message, ScriptedAd* ad = nullptr);
  bool raiseOpening(ScriptedAd* ad = nullptr);
  bool raiseFailedToShow(const std::string& message, ScriptedAd* ad = nullptr);
  bool raiseReward(ScriptedAd* ad = nullptr);
  bool raiseClosed(ScriptedAd* ad = nullptr);

 private:
  friend class ScriptedAd;
  void dropAdverts() override;
  // Hands one event to the handlers now, through the main-thread queue.
  template <class F>
  bool raise(ScriptedAd* ad, F&& event);
  ScriptedAd* showing(ScriptedAd* ad) const;
  std::vector<std::shared_ptr<ScriptedAd>> adverts_;
  ScriptedAd* lastShown_ = nullptr;
};

}  // namespace sp

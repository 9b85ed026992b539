// What the menu's and the map scenes' advert managers share: one current
// rewarded advert, its six handlers with their fixed log lines, and the reward
// of 10000 cash and 40 gold.
//
// Each advert object pays at most once, whatever its provider reports, and
// pays even when its manager's scene has gone by the time the reward arrives
// (the player watched it); only the manager's own steps (hiding buttons,
// asking for the next advert) need the manager, and they are skipped then.
// Events of an advert that a newer one has replaced are logged and pay, but
// ask for no new advert: the current one is already on its way.
#pragma once

#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Registry.h"

namespace sp {

class RewardedAdManager : public Behaviour {
 public:
  static constexpr int kRewardCash = 10000;
  static constexpr int kRewardGold = 40;

  // The rewarded unit, a setting of the app (the same in every scene); scene
  // data sets it from adverts.table.
  std::string adUnitId;
  // The current advert object; none until the first one is asked for.
  std::shared_ptr<RewardedAd> rewardedAd1;

  // A new advert object for the unit replaces the current one, with the six
  // handlers subscribed, and starts loading with a default request.
  void CreateAndLoadRewardedAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  // Pays the reward; `current` tells whether the advert is still rewardedAd1.
  void HandleUserEarnedReward(bool current);
  void HandleRewardedAdClosed(bool current);

  // The reward, paid into the store and logged.
  static void payReward(Engine& engine);

 protected:
  // What a reward does besides paying, in the manager's scene.
  virtual void afterReward() {}
  bool currentLoaded() const { return rewardedAd1 && rewardedAd1->isLoaded(); }
  void show();
};

}  // namespace sp

/*
 * Creates adverts through the engine's provider and reacts to their events. Each request builds an
 * object, subscribes handlers that hold only checked references, makes it current and starts
 * loading. A reward is paid to the store, then the subclass hook runs; reward and close may both
 * ask for the next advert, and the address comparison keeps them from asking twice.
 */
#include "ads/RewardedAdManager.h"

#include "core/Keys.h"

namespace sp {

void RewardedAdManager::payReward(Engine& engine) {
  engine.log("HandleRewardedAdRewarded event received for " + std::to_string(kRewardCash) +
             " cash");
  Store& store = engine.store();
  store.addInt(keys::PlayerCredit, kRewardCash);
  store.addInt(keys::TotalEarnedPlayerCredit, kRewardCash);
  store.addInt(keys::PlayerCoin, kRewardGold);
  store.addInt(keys::TotalEarnedPlayerCoin, kRewardGold);
}

void RewardedAdManager::CreateAndLoadRewardedAd() {
  AdProvider* provider = engine().ads();
  // Without a provider rewardedAd1 stays as it was, and show() does nothing while it is null.
  if (!provider) return;
  std::shared_ptr<RewardedAd> ad = provider->createRewardedAd(adUnitId);
  // The handlers outlive neither the engine nor (usefully) this manager: they
  // reach it through a checked reference, and know their advert by address
  // only, which they never follow, so the advert does not keep itself alive.
  Ref<RewardedAdManager> self(this);
  Engine* engine = &gameObject().engine();
  const RewardedAd* which = ad.get();
  // Evaluated when an event arrives, not at subscription, so it sees whether a later request has
  // replaced this advert.
  auto current = [self, which] { return self && self->rewardedAd1.get() == which; };
  ad->onLoaded = [self] {
    if (self) self->HandleRewardedAdLoaded();
  };
  ad->onFailedToLoad = [self](const std::string& message) {
    if (self) self->HandleRewardedAdFailedToLoad(message);
  };
  ad->onOpening = [self] {
    if (self) self->HandleRewardedAdOpening();
  };
  ad->onFailedToShow = [self](const std::string& message) {
    if (self) self->HandleRewardedAdFailedToShow(message);
  };
  // The paid flag lives in this one handler: a repeated report returns early, while a new advert
  // gets its own unpaid flag.
  ad->onEarnedReward = [self, engine, current, paid = false](const AdReward&) mutable {
    if (paid) return;
    paid = true;
    if (self)
      self->HandleUserEarnedReward(current());
    else
      payReward(*engine);
  };
  ad->onClosed = [self, current] {
    if (self) self->HandleRewardedAdClosed(current());
  };
  // Made current before loading starts, so an event raised inside loadAd already finds this advert
  // in rewardedAd1.
  rewardedAd1 = std::move(ad);
  rewardedAd1->loadAd(AdRequest{});
}

void RewardedAdManager::HandleRewardedAdLoaded() {
  engine().log("HandleRewardedAdLoaded event received");
}

void RewardedAdManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  engine().log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void RewardedAdManager::HandleRewardedAdOpening() {
  engine().log("HandleRewardedAdOpening event received");
}

void RewardedAdManager::HandleRewardedAdFailedToShow(const std::string& message) {
  engine().log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void RewardedAdManager::HandleUserEarnedReward(bool current) {
  payReward(engine());
  afterReward();
  if (current && !currentLoaded()) CreateAndLoadRewardedAd();
}

void RewardedAdManager::HandleRewardedAdClosed(bool current) {
  engine().log("HandleRewardedAdClosed event received");
  // When the reward came first and already replaced the advert, current is false here and no
  // second request goes out; an advert closed without a reward is replaced at this point.
  if (current && !currentLoaded()) CreateAndLoadRewardedAd();
}

void RewardedAdManager::show() {
  if (rewardedAd1) rewardedAd1->show();
}

}  // namespace sp

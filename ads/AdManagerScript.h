// The menu's rewarded adverts: an advert starts loading when the menu starts,
// and the watch button shows it, asking for a fresh one first when the
// current one has not loaded.
#pragma once

#include "ads/RewardedAdManager.h"

namespace sp {

class AdManagerScript : public RewardedAdManager {
  SP_BEHAVIOUR(AdManagerScript)

 public:
  void Start() override;
  // The watch button: shows the advert at once, loaded or not.
  void UserChoseToWatchAd();
};

}  // namespace sp

// The map scenes' rewarded adverts, behind the reward buttons of the result
// panels. Nothing is asked for ahead of time: the first press asks for an
// advert and to show it at once; a press while it loads does nothing; a press
// once it has loaded shows it. A reward hides every reward button of the
// scene's result panels.
#pragma once

#include "ads/RewardedAdManager.h"
#include "modes/InGameCarSpawnManager.h"

namespace sp {

class AdManagerInGameScript : public RewardedAdManager {
  SP_BEHAVIOUR(AdManagerInGameScript)

 public:
  Ref<InGameCarSpawnManager> inGameManager;

  void UserChoseToWatchAd();

 protected:
  void afterReward() override;
};

}  // namespace sp

/*
 * Exposes the press handlers to scene data by name and adds its own press rule to the base class's
 * request, show and reward steps.
 */
#include "ads/AdManagerInGameScript.h"

namespace sp {

SP_DESCRIBE(AdManagerInGameScript, 0) {
  c.field("adUnitId", &AdManagerInGameScript::adUnitId)
      .field("inGameManager", &AdManagerInGameScript::inGameManager);
  c.op("CreateAndLoadRewardedAd", &AdManagerInGameScript::CreateAndLoadRewardedAd)
      .op("UserChoseToWatchAd", &AdManagerInGameScript::UserChoseToWatchAd);
}

void AdManagerInGameScript::UserChoseToWatchAd() {
  if (!rewardedAd1) {
    CreateAndLoadRewardedAd();
    show();
  } else if (currentLoaded()) {
    show();
  }
}

void AdManagerInGameScript::afterReward() {
  // payReward has already run by now, so an unset manager costs only the hiding of the buttons.
  if (InGameCarSpawnManager* manager = inGameManager.get()) manager->CloseRewardButton();
}

}  // namespace sp

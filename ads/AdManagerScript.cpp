/*
 * Initializes the advert provider at start and leaves loading, showing and paying to the base
 * class.
 */
#include "ads/AdManagerScript.h"

namespace sp {

SP_DESCRIBE(AdManagerScript, 0) {
  c.field("adUnitId", &AdManagerScript::adUnitId);
  c.op("CreateAndLoadRewardedAd", &AdManagerScript::CreateAndLoadRewardedAd)
      .op("UserChoseToWatchAd", &AdManagerScript::UserChoseToWatchAd);
}

void AdManagerScript::Start() {
  if (AdProvider* provider = engine().ads()) provider->initialize([] {});
  CreateAndLoadRewardedAd();
}

void AdManagerScript::UserChoseToWatchAd() {
  // A failed or still loading advert is replaced, so show() then acts on the new object.
  if (!currentLoaded()) CreateAndLoadRewardedAd();
  show();
}

}  // namespace sp

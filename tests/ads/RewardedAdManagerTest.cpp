// Late events from advert objects the menu has already replaced.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdManagerScript.h"
#include "app/Game.h"

namespace sp {
namespace {

// Drives the menu's advert script with a scripted provider: the start asks for one advert, a wish
// to watch replaces it with a second, and then the first one's events arrive late. The requests,
// the credit and the log show which of them still count.
TEST(RewardedAdManager, AReplacedAdvertsLateEventsLogAndPayButAskForNothing) {
  Game game({});
  game.start(1.0f / 60);
  ScriptedAdProvider& ads = *game.scriptedAds();
  auto* menu = game.engine().FindObjectOfType<AdManagerScript>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(ads.adverts().size(), 1u);
  // The provider's list still holds this advert after the menu has replaced it, so the pointer
  // stays good for the late events.
  ScriptedAd* first = ads.adverts()[0].get();

  menu->UserChoseToWatchAd();  // not loaded: a second advert replaces the first and is shown
  ASSERT_EQ(ads.adverts().size(), 2u);
  EXPECT_EQ(menu->rewardedAd1.get(), ads.adverts()[1].get());
  int credit = game.store().getInt("PlayerCredit");

  ads.raiseLoaded(first);
  ads.raiseClosed(first);
  EXPECT_EQ(ads.requests(), 2) << "the close of a replaced advert asked for another";
  EXPECT_EQ(menu->rewardedAd1.get(), ads.adverts()[1].get());
  ads.raiseReward(first);
  // The same advert's second reward must add nothing: both together pay 10000.
  ads.raiseReward(first);
  EXPECT_EQ(game.store().getInt("PlayerCredit"), credit + 10000);
  EXPECT_EQ(ads.requests(), 2);

  const std::vector<std::string>& log = game.engine().logLines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "HandleRewardedAdLoaded event received"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "HandleRewardedAdClosed event received"), 1);
}

}  // namespace
}  // namespace sp

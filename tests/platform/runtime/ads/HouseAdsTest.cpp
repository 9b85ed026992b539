/*
 * Runs the house advert provider through loading, showing, paying out and failing, with time
 * advanced by engine frames. Each test builds a Fixture, which joins the engine, the provider and
 * one rewarded advert whose callbacks append to a single list. The tests act through loadAd, show
 * and button clicks, then run frames so the provider can move on. Comparing the whole list makes a
 * missing, extra or misplaced event fail.
 */
#include <gtest/gtest.h>

#include "platform/Bindings.h"
#include "platform/runtime/ads/HouseAds.h"

namespace sp::runtime {
namespace {

constexpr float kAdFrame = 0.1f;

// An engine with one empty scene, the provider attached, and one advert whose
// events are written down in order.
struct Fixture {
  explicit Fixture(HouseAdSettings settings) : ads(std::move(settings)) {
    engine.addScene(0, "empty", [](Engine&) {});
    engine.addScene(1, "other", [](Engine&) {});
    engine.setAds(&ads);
    ads.attach(engine);
    engine.LoadScene(0);
    engine.frame(kAdFrame);
    ad = ads.createRewardedAd("unit");
    // The callbacks hold this, so a Fixture has to stay where it was built. They are set before a
    // test calls loadAd, so no event is missed.
    ad->onLoaded = [this] { events.push_back("loaded"); };
    ad->onFailedToLoad = [this](const std::string& m) { events.push_back("failed: " + m); };
    ad->onOpening = [this] { events.push_back("opening"); };
    ad->onFailedToShow = [this](const std::string& m) { events.push_back("show failed: " + m); };
    ad->onEarnedReward = [this](const AdReward&) { events.push_back("reward"); };
    ad->onClosed = [this] { events.push_back("closed"); };
  }
  void seconds(float s) {
    // The slack absorbs float rounding in the sum of steps: seconds(0.5f) runs five frames, not a
    // sixth because t came out a hair under 0.5.
    for (float t = 0; t < s - 1e-4f; t += kAdFrame) engine.frame(kAdFrame);
  }
  // Null stands for a missing object as well as for one with no Button, which lets a test check
  // that a button has gone.
  Button* button(const char* name) {
    GameObject* o = engine.Find(name);
    return o ? o->get<Button>() : nullptr;
  }
  using Events = std::vector<std::string>;

  Store store;
  Engine engine{store};
  HouseAdProvider ads;
  std::shared_ptr<RewardedAd> ad;
  Events events;
};

HouseAdSettings quick() {
  HouseAdSettings s;
  s.loadSeconds = 1;
  s.showSeconds = 3;
  return s;
}

TEST(HouseAds, AWatchedAdvertLoadsPlaysItsCountdownAndPaysAtTheEnd) {
  Fixture f(quick());
  f.ad->loadAd({});
  f.seconds(0.5f);
  EXPECT_FALSE(f.ad->isLoaded());
  f.seconds(0.7f);
  EXPECT_TRUE(f.ad->isLoaded());
  f.ad->show();
  f.engine.frame(kAdFrame);
  EXPECT_FALSE(f.ad->isLoaded()) << "an advert plays once";
  ASSERT_NE(f.engine.Find("HouseAdvert"), nullptr);
  EXPECT_EQ(f.engine.Find("houseAdCountdown")->get<Label>()->text, "Reward in 3");
  EXPECT_FALSE(f.button("houseAdClose")->interactable);
  f.seconds(3.1f);
  EXPECT_EQ(f.engine.Find("houseAdCountdown")->get<Label>()->text, "Reward earned");
  ASSERT_TRUE(f.button("houseAdClose")->interactable);
  EXPECT_EQ(f.button("houseAdSkip"), nullptr) << "no skipping once the reward is earned";
  click(*f.button("houseAdClose"));
  f.seconds(0.2f);
  EXPECT_EQ(f.events, (Fixture::Events{"loaded", "opening", "reward", "closed"}));
  EXPECT_EQ(f.engine.Find("HouseAdvert"), nullptr);
  EXPECT_EQ(f.ads.requests(), 1);
  EXPECT_EQ(f.ads.shows(), 1);
}

TEST(HouseAds, ClosingEarlyOrLeavingTheSceneEarnsNothing) {
  for (bool leave : {false, true}) {
    Fixture f(quick());
    f.ad->loadAd({});
    f.ad->show();  // still loading: it plays once loaded
    // One second goes on loading, which leaves the advert about one second into its three, short
    // of the reward.
    f.seconds(2);
    ASSERT_NE(f.engine.Find("HouseAdvert"), nullptr);
    if (leave) {
      f.engine.LoadScene(1);
    } else {
      click(*f.button("houseAdSkip"));
    }
    // Longer than the rest of the countdown, so one that still ran after the close would add a
    // reward to the list.
    f.seconds(4);
    EXPECT_EQ(f.events, (Fixture::Events{"loaded", "opening", "closed"})) << leave;
    EXPECT_FALSE(f.ads.playing());
  }
}

TEST(HouseAds, EveryFailureReachesItsEvent) {
  struct Case {
    HouseAdSettings settings;
    bool load;
    Fixture::Events events;
  };
  HouseAdSettings failLoad = quick(), failShow = quick(), off = quick();
  failLoad.failLoad = true;
  failShow.failShow = true;
  off.offMessage = "adverts are off";
  Case cases[] = {
      {failLoad,
       true,
       {"failed: house adverts are set to fail to load", "show failed: the advert has not loaded"}},
      {failShow, true, {"loaded", "show failed: house adverts are set to fail to show"}},
      {off, true, {"failed: adverts are off", "show failed: the advert has not loaded"}},
      {quick(), false, {"show failed: the advert has not loaded"}},
  };
  for (const Case& c : cases) {
    Fixture f(c.settings);
    if (c.load) f.ad->loadAd({});
    // Past the one second of loading, so its result is in before show; a show during loading would
    // wait instead of failing.
    f.seconds(1.5f);
    f.ad->show();
    f.seconds(0.5f);
    EXPECT_EQ(f.events, c.events);
    EXPECT_EQ(f.engine.Find("HouseAdvert"), nullptr);
  }
}

}  // namespace
}  // namespace sp::runtime

// The house adverts: rewarded adverts of the game's own, played offline in
// the game's window, for a desktop game that has no advert network.
//
// Implements every operation and event of Ads.h:
//   initialise   done at once
//   load         counted; after `loadSeconds` of real time the advert has
//                loaded, or fails with a message when `failLoad` is set
//   show         counted; a loaded advert plays (opening), one still loading
//                plays as soon as it has loaded, one that failed or was
//                already shown fails to show; every show fails when
//                `failShow` is set
//   playing      a full-screen card over the scene presents one of the
//                game's features (a car, a map) with a countdown of
//                `showSeconds`; at its end the reward is earned and the close
//                button becomes pressable; "Skip" closes it before that and
//                earns nothing; a scene load that sweeps the card away closes
//                it the same way
// Events are posted, so they reach the game at the start of the next frame.
// Texts on the card are English: they are the advert's, not the game's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp::runtime {

struct HouseAdSettings {
  float loadSeconds = 1.5f;  // real time a load takes
  float showSeconds = 5;     // real time an advert plays before its reward
  bool failLoad = false;     // every load fails
  bool failShow = false;     // every show fails
  std::string offMessage;    // set: adverts are off, and every load fails saying this
  // What the adverts present, one per showing in turn ("Drive the Seaport").
  std::vector<std::string> features = {"Drive the city"};
};

class HouseAdProvider;

// The card's behaviour: its buttons call Close.
class HouseAdScreen : public Behaviour {
  SP_BEHAVIOUR(HouseAdScreen)

 public:
  HouseAdProvider* provider = nullptr;
  void Close();
};

class HouseAdProvider : public AdProvider {
 public:
  explicit HouseAdProvider(HouseAdSettings settings) : settings_(std::move(settings)) {}
  ~HouseAdProvider() override;
  // The engine whose active scene the card is placed in; set before the first show.
  void attach(Engine& engine) { engine_ = &engine; }

  void initialize(std::function<void()> done) override;
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;

  // Whether an advert covers the screen now.
  bool playing() const { return playing_ != nullptr; }
  // The card's close or skip button was pressed.
  void close();

 private:
  class Ad;
  struct Loading {
    std::shared_ptr<Ad> ad;
    double left;  // seconds
  };
  void tick(double realSeconds) override;
  void dropAdverts() override;
  void load(const std::shared_ptr<Ad>& ad);
  void show(const std::shared_ptr<Ad>& ad);
  void play(const std::shared_ptr<Ad>& ad);
  void finish(bool watched);
  void buildCard(const std::string& feature);

  HouseAdSettings settings_;
  // The adverts reach the provider through this, which it empties when it goes.
  std::shared_ptr<HouseAdProvider*> self_ = std::make_shared<HouseAdProvider*>(this);
  Engine* engine_ = nullptr;
  std::vector<Loading> loading_;
  std::shared_ptr<Ad> playing_;
  double playLeft_ = 0;
  bool rewarded_ = false;
  size_t nextFeature_ = 0;
  ObjectRef card_;
  Ref<Label> countdown_;
  Ref<Button> closeButton_, skipButton_;
};

}  // namespace sp::runtime

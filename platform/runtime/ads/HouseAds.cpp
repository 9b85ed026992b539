/*
 * Runs rewarded adverts offline as a small state machine. An advert passes its load and show calls
 * to the provider, whose tick() counts down pending loads, starts a waiting show and then times
 * the advert on screen. One advert plays at a time, on a card whose buttons come back through the
 * screen behaviour to close(). State changes take effect at once, while the game's handlers are
 * called later from posted functions that share ownership of the advert.
 */
#include "platform/runtime/ads/HouseAds.h"

#include <cmath>

namespace sp::runtime {

// Must be owned by a shared_ptr, as createRewardedAd() makes it, because self() hands shared
// ownership to the provider. The link back is weak, so an advert the game still holds doesn't keep
// the provider's handle alive.
class HouseAdProvider::Ad : public RewardedAd,
                            public std::enable_shared_from_this<HouseAdProvider::Ad> {
 public:
  enum class State { Fresh, Loading, Loaded, Failed, Shown };
  Ad(std::string unitId, std::weak_ptr<HouseAdProvider*> provider)
      : RewardedAd(std::move(unitId)), provider_(std::move(provider)) {}
  void loadAd(const AdRequest&) override {
    if (HouseAdProvider* p = provider()) p->load(self());
  }
  bool isLoaded() const override { return state == State::Loaded; }
  void show() override {
    if (HouseAdProvider* p = provider()) p->show(self());
  }
  std::shared_ptr<Ad> self() { return shared_from_this(); }

  State state = State::Fresh;
  bool showWhenLoaded = false;

 private:
  HouseAdProvider* provider() const {
    auto p = provider_.lock();
    return p ? *p : nullptr;
  }
  std::weak_ptr<HouseAdProvider*> provider_;
};

SP_DESCRIBE(HouseAdScreen, 0) { c.op("Close", &HouseAdScreen::Close); }

void HouseAdScreen::Close() {
  if (provider) provider->close();
}

// From here on adverts still held by the game find no provider, and their loadAd() and show() do
// nothing.
HouseAdProvider::~HouseAdProvider() { *self_ = nullptr; }

void HouseAdProvider::initialize(std::function<void()> done) { post(std::move(done)); }

std::shared_ptr<RewardedAd> HouseAdProvider::createRewardedAd(const std::string& unitId) {
  return std::make_shared<Ad>(unitId, self_);
}

void HouseAdProvider::load(const std::shared_ptr<Ad>& ad) {
  countRequest();
  // The request has been counted by now even when it is ignored here. A loaded advert may load
  // again, and isLoaded() is false meanwhile.
  if (ad->state == Ad::State::Loading || ad->state == Ad::State::Shown) return;
  ad->state = Ad::State::Loading;
  loading_.push_back({ad, settings_.loadSeconds});
}

void HouseAdProvider::show(const std::shared_ptr<Ad>& ad) {
  countShow();
  auto fail = [&](std::string message) {
    post([ad, message] { raise(ad->onFailedToShow, message); });
  };
  if (settings_.failShow) return fail("house adverts are set to fail to show");
  if (playing_) return fail("another advert is playing");
  switch (ad->state) {
    case Ad::State::Loaded:
      return play(ad);
    case Ad::State::Loading:
      // Nothing is posted yet; tick() picks this up when the load succeeds.
      ad->showWhenLoaded = true;
      return;
    case Ad::State::Shown:
      return fail("this advert has been shown already");
    case Ad::State::Fresh:
    case Ad::State::Failed:
      return fail("the advert has not loaded");
  }
}

void HouseAdProvider::tick(double realSeconds) {
  // The index moves on only past loads that are still waiting, since erasing one brings the next
  // into its place. With loadSeconds 1.5 and ticks of 0.5, the time left goes 1.0, 0.5, 0 and the
  // load ends on the third tick.
  for (size_t i = 0; i < loading_.size();) {
    Loading& l = loading_[i];
    l.left -= realSeconds;
    if (l.left > 0) {
      ++i;
      continue;
    }
    // Copied before the erase, which leaves the reference l unusable.
    std::shared_ptr<Ad> ad = l.ad;
    loading_.erase(loading_.begin() + static_cast<std::ptrdiff_t>(i));
    // The off message wins over failLoad; an empty result means the load succeeded.
    std::string failure = !settings_.offMessage.empty() ? settings_.offMessage
                          : settings_.failLoad          ? "house adverts are set to fail to load"
                                                        : "";
    if (!failure.empty()) {
      ad->state = Ad::State::Failed;
      post([ad, failure] { raise(ad->onFailedToLoad, failure); });
      continue;
    }
    ad->state = Ad::State::Loaded;
    post([ad] { raise(ad->onLoaded); });
    // Comes after onLoaded is posted, so the game hears of loading before opening. show() checks
    // again: if two waiting adverts finish loading together, the first plays and the second fails
    // because another is playing.
    if (ad->showWhenLoaded) show(ad);
  }
  if (!playing_) return;
  // A scene load that swept the card away ends the advert unwatched.
  if (!card_) return finish(false);
  playLeft_ -= realSeconds;
  if (playLeft_ > 0) {
    if (Label* l = countdown_.get())
      l->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(playLeft_)));
    return;
  }
  // The card stays up after the countdown until it is closed, so this flag keeps later ticks from
  // paying again.
  if (!rewarded_) {
    rewarded_ = true;
    std::shared_ptr<Ad> ad = playing_;
    post([ad] { raise(ad->onEarnedReward, AdReward{"reward", 1}); });
    if (Label* l = countdown_.get()) l->text = "Reward earned";
    if (Button* b = closeButton_.get()) b->interactable = true;
    if (Button* b = skipButton_.get()) b->gameObject().SetActive(false);
  }
}

void HouseAdProvider::play(const std::shared_ptr<Ad>& ad) {
  // Marked as shown even when there is no engine to play in, so a second show() reports it as
  // already shown.
  ad->state = Ad::State::Shown;
  ad->showWhenLoaded = false;
  if (!engine_) {
    post([ad] { raise(ad->onFailedToShow, "house adverts have no window to play in"); });
    return;
  }
  playing_ = ad;
  playLeft_ = settings_.showSeconds;
  rewarded_ = false;
  const std::vector<std::string>& features = settings_.features;
  // Features take turns: with three, successive adverts use 0, 1, 2, then 0 again.
  buildCard(features.empty() ? "Skidpad" : features[nextFeature_++ % features.size()]);
  post([ad] { raise(ad->onOpening); });
}

void HouseAdProvider::close() {
  if (playing_) finish(rewarded_);
}

void HouseAdProvider::finish(bool /*watched*/) {
  // Cleared before onClosed is posted, so a handler that shows another advert isn't refused
  // because of this one.
  std::shared_ptr<Ad> ad = std::move(playing_);
  playing_.reset();
  // The card may already be gone after a scene load, and then there is nothing to destroy.
  if (GameObject* card = card_.get()) engine_->Destroy(*card);
  card_ = {};
  post([ad] { raise(ad->onClosed); });
}

// Drops pending loads and the current advert without posting any event, so no onClosed follows.
void HouseAdProvider::dropAdverts() {
  loading_.clear();
  playing_.reset();
  card_ = {};
}

// Drawn by the interface's own rules (UiLayer.h): two full-screen panels
// after the canvas's first child dim the scene deeply, the card sits on top.
void HouseAdProvider::buildCard(const std::string& feature) {
  Engine& e = *engine_;
  auto panel = [&](const char* name, GameObject* parent, Layout at) -> GameObject& {
    GameObject& o = e.create(name, parent);
    o.layout = at;
    return o;
  };
  auto label = [&](const char* name, GameObject& parent, Layout at, std::string text,
                   int size) -> Label& {
    Label& l = panel(name, &parent, at).add<Label>();
    l.text = std::move(text);
    l.fontSize = size;
    return l;
  };
  auto button = [&](const char* name, GameObject& parent, Layout at, std::string text,
                    GameObject& target) -> Button& {
    GameObject& o = panel(name, &parent, at);
    Button& b = o.add<Button>();
    // The text becomes the button's first child, where Button::label() looks for it.
    label((std::string(name) + "Text").c_str(), o, {0, 0, at.width, at.height}, std::move(text),
          44);
    // The click calls Close by its registered name on the canvas, which carries the HouseAdScreen.
    b.onClick.push_back({ObjectRef(&target), "Close", {}});
    return b;
  };

  GameObject& canvas = panel("HouseAdvert", nullptr, {0, 0, 1920, 1080});
  canvas.add<HouseAdScreen>().provider = this;
  // Fills the first child's place, so that the next two panels are the ones that dim.
  panel("houseAdBase", &canvas, {0, 0, 1920, 1080});
  panel("houseAdDim", &canvas, {0, 0, 1920, 1080});
  panel("houseAdDimmer", &canvas, {0, 0, 1920, 1080});
  // Centred on the 1920 by 1080 canvas: 260 is left on both sides, 120 above and below.
  GameObject& card = panel("houseAdCard", &canvas, {260, 120, 1400, 840});
  label("houseAdBrand", card, {0, 60, 1400, 140}, "SKIDPAD", 120);
  label("houseAdFeature", card, {100, 240, 1200, 120}, feature, 64);
  label("houseAdLine", card, {100, 370, 1200, 80}, "Thirty cars, three maps, four ways to drive",
        40);
  panel("rewardCashPicture", &card, {470, 480, 200, 100}).add<Image>().picture = "rewardCash";
  panel("rewardGoldPicture", &card, {730, 480, 200, 100}).add<Image>().picture = "rewardGold";
  countdown_ = &label("houseAdCountdown", card, {400, 620, 600, 80}, "", 48);
  closeButton_ = &button("houseAdClose", card, {1220, 30, 140, 110}, "X", canvas);
  // Locked until tick() grants the reward; Skip is the way out before that.
  closeButton_->interactable = false;
  skipButton_ = &button("houseAdSkip", card, {1060, 700, 300, 110}, "Skip", canvas);
  card_ = &canvas;
  // Rounded up, so 4.2 seconds left reads 5 and the count never shows 0.
  if (Label* l = countdown_.get())
    l->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(playLeft_)));
}

}  // namespace sp::runtime

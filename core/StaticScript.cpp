/*
 * Runs the music, counts played time and days since the first login, and carries out the reaching
 * and collecting of achievements. One copy persists across scenes; when another awakes, it takes
 * over the old one's time state and destroys it. Awake prepares the store keys that the checks in
 * Start and Update rely on. Those checks go through reachChain, which calls back into Achieving.
 * Lasting state lives in the store, from which RefreshAchievements redraws the rows.
 */
#include "core/StaticScript.h"

#include "core/Achievements.h"
#include "core/Keys.h"
#include "core/SceneIndex.h"
#include "locale/Texts.h"
#include "menu/GarageManager.h"
#include "platform/Engine.h"

namespace sp {

SP_DESCRIBE(StaticScript, 0) {
  c.field("activeCarColorStatic", &StaticScript::activeCarColorStatic)
      .field("priceImages", &StaticScript::priceImages)
      .field("collectButtons", &StaticScript::collectButtons)
      .field("collectPrices", &StaticScript::collectPrices)
      .field("goldOrCredit", &StaticScript::goldOrCredit)
      .field("achNor", &StaticScript::achNor)
      .field("achOther", &StaticScript::achOther)
      .field("achButton", &StaticScript::achButton)
      .field("musics", &StaticScript::musics)
      .field("totaltime", &StaticScript::totaltime)
      .field("musicButton", &StaticScript::musicButton)
      .field("musicOff", &StaticScript::musicOff)
      .field("musicOn", &StaticScript::musicOn)
      .field("staticAudio", &StaticScript::staticAudio)
      .field("garageManage", &StaticScript::garageManage)
      .field("numMusicPlayers", &StaticScript::numMusicPlayers);
  c.op("MusicLoad", &StaticScript::MusicLoad)
      .op("Achieving", &StaticScript::Achieving)
      .op("Collect", &StaticScript::Collect)
      .op("RefreshAchievements", &StaticScript::RefreshAchievements);
}

void StaticScript::Awake() {
  Engine& e = engine();
  Store& store = e.store();
  staticAudio = gameObject().get<AudioSource>();
  numMusicPlayers.clear();
  for (StaticScript* s : e.FindObjectsOfType<StaticScript>()) numMusicPlayers.emplace_back(s);
  GameObject* garage = e.Find("GarageManager");
  garageManage = garage ? garage->get<GarageManager>() : nullptr;

  StaticScript* older = nullptr;
  for (auto& s : numMusicPlayers)
    if (s.get() != this) {
      older = s.get();
      break;
    }
  if (older) {
    // The menu was loaded again: take over from the copy of the last menu load.
    activeCarColorStatic = older->activeCarColorStatic;
    // playedTime adds the whole launch's clock to totaltime, so the new copy needs the same base,
    // and the same save mark to keep the interval running.
    totaltime = older->totaltime;
    lastPlayedTimeSave_ = older->lastPlayedTimeSave_;
    e.Destroy(older->gameObject());
    staticAudio = gameObject().get<AudioSource>();
    if (store.getString(keys::Music) == keys::True) startMenuMusic();
    if (garageManage) garageManage->staticGO = this;
  } else {
    // A missing setting counts as music on and is stored so. A value other than True or False
    // leaves picture and player as they are.
    std::string music = store.getString(keys::Music);
    if (!store.hasKey(keys::Music)) {
      store.setString(keys::Music, keys::True);
      showMusicPicture(musicOn);
      startMenuMusic();
    } else if (music == keys::True) {
      showMusicPicture(musicOn);
      startMenuMusic();
    } else if (music == keys::False) {
      showMusicPicture(musicOff);
      if (staticAudio) staticAudio->Stop();
    }
    // The played time of earlier launches is read once per launch; a later
    // copy inherits it above, since the stored value already holds this
    // launch's time.
    if (store.hasKey(keys::TotalPlayedTime))
      totaltime = store.getFloatWithin(keys::TotalPlayedTime, 0, kMaxPlayedTime, 0);
  }
  e.DontDestroyOnLoad(gameObject());
  // dayCount needs the first-login date stored here, and an achievement can be reached only once
  // its key holds NotFinished, so both calls must come before any check.
  rememberFirstLogin();
  createMissingKeys();
}

void StaticScript::OnEnable() {
  engine().onSceneLoaded(*this, [this](const SceneInfo& scene) { OnSceneLoaded(scene); });
}

void StaticScript::Start() {
  Store& store = engine().store();
  int days = dayCount();
  // A chain reaches one achievement per call: with 20 days passed and both 28 and 29 open, this
  // reaches 28, and 29 waits for the next Start.
  reachChain(*this, store, {{28, days >= 6}, {29, days >= 16}, {30, days >= 31}});
}

void StaticScript::Update() {
  Engine& e = engine();
  Store& store = e.store();
  double played = playedTime();
  reachChain(*this, store, {{1, played >= 600}, {2, played >= 1800}, {3, played >= 3600}});
  if (e.time().realtimeSinceStartup - lastPlayedTimeSave_ >= kPlayedTimeSaveInterval)
    savePlayedTime();

  AudioSource* audio = staticAudio.get();
  // Raises the volume by 0.1 per second of deltaTime up to kFadeTarget; the last step may pass it
  // slightly.
  if (audio && audio->isPlaying() && audio->volume < kFadeTarget)
    audio->volume += e.time().deltaTime / 10;

  int scene = e.activeScene().index;
  // Map tracks do not loop, so a finished one is followed here by a random pick. A time scale
  // other than 1 holds that back, so no track starts while the game is paused or slowed.
  if (audio && scene != kMenuScene && scene != kShowcaseScene && !audio->isPlaying() &&
      store.getString(keys::Music) == keys::True && e.time().timeScale == 1) {
    int track = e.random().range(kFirstMapTrack, kLastMapTrack + 1);
    audio->Stop();
    if (static_cast<size_t>(track) < musics.size())
      audio->clip = musics[static_cast<size_t>(track)];
    audio->volume = kStartVolume;
    audio->Play();
  }
}

void StaticScript::OnApplicationQuit() { savePlayedTime(); }

void StaticScript::OnSceneLoaded(const SceneInfo& scene) {
  if (scene.name == "AnimScene") {
    MusicLoad(0, false);
  } else if (scene.name == "Menu") {
    MusicLoad(1, true);
  } else if (scene.name == "City" || scene.name == "Waterfront" || scene.name == "drift_arena") {
    MusicLoad(engine().random().range(kFirstMapTrack, kLastMapTrack + 1), false);
  }
}

void StaticScript::MusicLoad(int index, bool loop) {
  // The player is looked up by object name on each call, so staticAudio becomes null when the
  // search finds none.
  GameObject* player = engine().Find("Static");
  staticAudio = player ? player->get<AudioSource>() : nullptr;
  AudioSource* audio = staticAudio.get();
  if (!audio) return;
  audio->Stop();
  if (index >= 0 && static_cast<size_t>(index) < musics.size())
    audio->clip = musics[static_cast<size_t>(index)];
  audio->loop = loop;
  audio->volume = kStartVolume;
  // Clip, loop and volume are set even with music off; only playing depends on the setting.
  if (engine().store().getString(keys::Music) == keys::True) audio->Play();
}

void StaticScript::startMenuMusic() {
  AudioSource* audio = staticAudio.get();
  if (!audio) return;
  audio->volume = kStartVolume;
  audio->Play();
  audio->loop = true;
}

void StaticScript::showMusicPicture(const std::string& picture) {
  Button* button = musicButton.get();
  Image* image = button ? button->gameObject().get<Image>() : nullptr;
  if (image) image->picture = picture;
}

void StaticScript::rememberFirstLogin() {
  Store& store = engine().store();
  Date today = engine().time().today;
  if (!store.hasKey(keys::FirstLoginTimeDay)) store.setInt(keys::FirstLoginTimeDay, today.day);
  if (store.hasKey(keys::FirstLoginDayNumber)) return;
  // A save from before the full date was kept: take the latest date, up to
  // today, that falls on the stored day of the month, so the count goes on
  // from where the day-of-month difference left it.
  int firstDay = store.getInt(keys::FirstLoginTimeDay);
  int64_t number = today.dayNumber();
  // With day 28 stored and today 10 May, the search stops at back = 12, which is 28 April. A fresh
  // save matches at 0. If no date matches, today becomes the first day.
  for (int back = 0; back < 366; ++back) {
    if (Date::fromDayNumber(number - back).day == firstDay) {
      number -= back;
      break;
    }
  }
  store.setInt(keys::FirstLoginDayNumber, static_cast<int32_t>(number));
}

int StaticScript::dayCount() const {
  const Store& store = engine().store();
  int64_t first = store.getInt(keys::FirstLoginDayNumber);
  int64_t days = engine().time().today.dayNumber() - first;
  // A clock set back before the first launch gives 0 rather than a negative count.
  return days < 0 ? 0 : static_cast<int>(days);
}

// totaltime covers earlier launches only: 1000 seconds there and 300 since startup give 1300.
// Using the saved total as the base in mid-launch would count this launch twice.
double StaticScript::playedTime() const { return totaltime + engine().time().realtimeSinceStartup; }

void StaticScript::savePlayedTime() {
  engine().store().setFloat(keys::TotalPlayedTime, static_cast<float>(playedTime()));
  lastPlayedTimeSave_ = engine().time().realtimeSinceStartup;
}

void StaticScript::createMissingKeys() {
  Store& store = engine().store();
  // The loop writes in ascending order, so the last key's presence stands for the others and the
  // loop can be skipped. States already stored are kept.
  if (!store.hasKey(keys::achievement(keys::kAchievementCount))) {
    for (int n = 1; n <= keys::kAchievementCount; ++n)
      if (!store.hasKey(keys::achievement(n)))
        store.setString(keys::achievement(n), keys::NotFinished);
  }
  RefreshAchievements();
  if (!store.hasKey(keys::NotCollectedAchsInt)) store.setInt(keys::NotCollectedAchsInt, 0);
  if (Image* button = achButton.get())
    button->picture = store.getInt(keys::NotCollectedAchsInt) > 0 ? achOther : achNor;
  for (std::string_view key :
       {keys::TimeLevels3Star, keys::ParkLevels3Star, keys::DriftLevels3Star, keys::AllLevels3Star,
        keys::AllStarsCount, keys::DriftLevelsStarCount})
    if (!store.hasKey(key)) store.setInt(key, 0);
}

// --- Achievements ------------------------------------------------------------

Button* StaticScript::collectButton(int k) const {
  if (k < 0 || static_cast<size_t>(k) >= collectButtons.size()) return nullptr;
  return collectButtons[static_cast<size_t>(k)].get();
}

// k counts from 0, so k = 0 changes ACH1. The stored state is not tested here: reachChain and
// reachEach do that first, since a second call would raise the uncollected count again.
void StaticScript::Achieving(int k) {
  if (k < 0 || k >= keys::kAchievementCount) return;
  Store& store = engine().store();
  // The rows belong to the menu; in other scenes only the store changes, and RefreshAchievements
  // shows the result when the menu's copy awakes.
  if (engine().activeScene().index == kMenuScene) {
    size_t i = static_cast<size_t>(k);
    if (i < priceImages.size())
      if (GameObject* price = priceImages[i].get()) price->SetActive(false);
    if (Button* button = collectButton(k)) {
      button->gameObject().SetActive(true);
      if (Label* label = button->label()) label->fontSize = 40;
    }
    if (Image* image = achButton.get()) image->picture = achOther;
  }
  store.addInt(keys::NotCollectedAchsInt, 1);
  store.setString(keys::achievement(k + 1), keys::NotCollected);
}

void StaticScript::Collect(GameObject* row) {
  if (!row) return;
  // The row's place among its siblings is the achievement index, so the rows must stand in the
  // order of the numbers.
  int k = row->siblingIndex();
  if (k >= keys::kAchievementCount) return;
  Store& store = engine().store();
  size_t i = static_cast<size_t>(k);
  // The payout is twice the listed price: 250 pays 500. An index without a currency entry gives
  // -1, which pays nothing yet still marks the achievement collected.
  int amount = i < collectPrices.size() ? 2 * collectPrices[i] : 0;
  int currency = i < goldOrCredit.size() ? goldOrCredit[i] : -1;
  if (currency == 0) {
    store.addInt(keys::PlayerCredit, amount);
    store.addInt(keys::TotalEarnedPlayerCredit, amount);
    int total = store.getInt(keys::TotalEarnedPlayerCredit);
    // The total already includes this payout. The thresholds are independent, so a rise from 90000
    // to 600000 reaches both 46 and 47 if they are open.
    reachEach(*this, store, {{46, total >= 100000}, {47, total >= 500000}, {48, total >= 1000000}});
  } else if (currency == 1) {
    store.addInt(keys::PlayerCoin, amount);
    store.addInt(keys::TotalEarnedPlayerCoin, amount);
    int total = store.getInt(keys::TotalEarnedPlayerCoin);
    reachEach(*this, store, {{49, total >= 500}, {50, total >= 5000}, {51, total >= 10000}});
  }
  if (Image* image = achButton.get()) image->picture = achNor;
  if (Button* button = collectButton(k)) {
    if (Label* label = button->label()) {
      if (auto* word = inLanguage(texts::Collected, store.getString(keys::PreferredLanguage)))
        label->text = *word;
      label->fontSize = 36;
    }
    button->interactable = false;
  }
  store.addInt(keys::NotCollectedAchsInt, -1);
  store.setString(keys::achievement(k + 1), keys::Collected);
}

// Unfinished rows are skipped and keep their present look. Both other states hide the price and
// show the button, and a collected one also disables it.
void StaticScript::RefreshAchievements() {
  Store& store = engine().store();
  for (int n = 1; n <= keys::kAchievementCount; ++n) {
    std::string state = store.getString(keys::achievement(n));
    bool collected = state == keys::Collected;
    if (!collected && state != keys::NotCollected) continue;
    size_t i = static_cast<size_t>(n - 1);
    if (i < priceImages.size())
      if (GameObject* price = priceImages[i].get()) price->SetActive(false);
    Button* button = collectButton(n - 1);
    if (!button) continue;
    button->gameObject().SetActive(true);
    Label* label = button->label();
    if (label) label->fontSize = collected ? 36 : 40;
    if (collected) {
      if (label) label->text = "Collected";
      button->interactable = false;
    }
  }
  if (Image* image = achButton.get())
    image->picture = store.getInt(keys::NotCollectedAchsInt) > 0 ? achOther : achNor;
}

}  // namespace sp

// The persistent game object "Static": it lives across every scene load,
// plays the music of each scene, carries the paint of the player's car from
// the garage into the map scenes, keeps the played time and the day count,
// creates the counters and achievement keys of a new save, and holds the
// achievements list of the menu with the operations Achieving and Collect.
//
// Each load of the menu brings a new copy; the waking copy takes over from the
// older one (its paint and played-time base) and the older one is destroyed,
// so exactly one copy runs after every load.
#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "platform/Widgets.h"

namespace sp {

class GarageManager;

class StaticScript : public Behaviour {
  SP_BEHAVIOUR(StaticScript)

 public:
  MaterialRef activeCarColorStatic;
  std::vector<ObjectRef> priceImages;       // per achievement: the row's reward picture
  std::vector<Ref<Button>> collectButtons;  // per achievement: the collect button
  std::vector<int> collectPrices;           // per achievement: half the amount paid
  std::vector<int> goldOrCredit;            // per achievement: 0 cash, 1 gold
  std::string achNor = "achNor";            // pictures of the achievements button
  std::string achOther = "achOther";
  Ref<Image> achButton;
  std::vector<AudioClip> musics;  // 0 showcase, 1 menu, 2 to 4 the map scenes
  float totaltime = 0;            // seconds played in earlier launches
  Ref<Button> musicButton;
  std::string musicOff = "musicOff";
  std::string musicOn = "musicOn";
  Ref<AudioSource> staticAudio;
  Ref<GarageManager> garageManage;
  std::vector<Ref<StaticScript>> numMusicPlayers;

  static constexpr float kStartVolume = 0.066f;
  static constexpr float kFadeTarget = 0.5f;
  static constexpr int kFirstMapTrack = 2, kLastMapTrack = 4;
  // Played time is stored at least this often, so a crash loses little of it.
  static constexpr double kPlayedTimeSaveInterval = 10;  // seconds of real time
  // A century of play: a stored played time beyond it (or a NaN) is a broken
  // value, not a player's, and a float that large could not count on anyway.
  static constexpr float kMaxPlayedTime = 100 * 365.25f * 24 * 3600;  // seconds

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  void MusicLoad(int index, bool loop);
  void OnSceneLoaded(const SceneInfo& scene);
  // Reaches achievement k + 1 (k from 0); callers check it is still open.
  void Achieving(int k);
  // Pays and closes the achievement of the row the collect button sits in.
  void Collect(GameObject* row);
  void RefreshAchievements();

  // Played time: earlier launches plus this one, in seconds.
  double playedTime() const;
  // Whole days since the first launch.
  int dayCount() const;

 private:
  void startMenuMusic();
  void showMusicPicture(const std::string& picture);
  void createMissingKeys();
  void rememberFirstLogin();
  void savePlayedTime();
  Button* collectButton(int k) const;

  double lastPlayedTimeSave_ = 0;
};

}  // namespace sp

// The engine: the object tree, scenes, the frame loop, time, audio output,
// the save store and the game's log.
//
// One frame (`frame(seconds)`), always in this order:
//   0. the advertising provider's timers advance and the advert events it
//      posted since the last frame reach their handlers (Ads.h);
//   1. a scene load asked for since the last frame: every object not kept
//      across loads is disabled and destroyed, the new scene is built, all its
//      active objects wake (Awake, OnEnable), then the scene-loaded hooks run;
//   2. the clock advances; audio play positions advance on real time;
//   3. start pass: Start of every behaviour that woke and has not started;
//   4. Update of every started, active and enabled behaviour;
//   5. timed sequences whose wait is over resume;
//   6. objects destroyed during the frame go: OnDisable, OnDestroy, and every
//      Ref to them reads as missing from here on;
//   7. the store commits the frame's writes.
// Steps 3 to 5 run in class order (ClassInfo::order), then in waking order.
// Nothing edits the tree's storage while it is walked: destroys wait for
// step 6 and loads for step 1 of the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/VehicleSettings.h"

namespace sp {

class AdProvider;
class AudioSource;
class KeyControls;
class VehiclePackage;

using SceneBuilder = std::function<void(Engine&)>;
// Builds an object tree and returns its root; used to make objects mid-game.
using Prefab = std::function<GameObject&(Engine&)>;

struct SceneInfo {
  int index = -1;
  std::string name;
};

class Engine {
 public:
  explicit Engine(Store& store);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- Scenes -------------------------------------------------------------
  void addScene(int index, std::string name, SceneBuilder build);
  bool hasScene(int index) const;
  // Asks for scene `index`; it loads at the start of the next frame.
  void LoadScene(int index);
  bool sceneLoadPending() const { return pendingScene_ >= 0; }
  const SceneInfo& activeScene() const { return active_; }
  // The hook after every scene load; dropped when `owner`'s object is destroyed.
  void onSceneLoaded(Behaviour& owner, std::function<void(const SceneInfo&)> hook);

  // --- Objects ------------------------------------------------------------
  // Makes an object under `parent` (or at the root of the active scene).
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // Builds a prefab, places its root and wakes it.
  GameObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation);
  // The object and its children go at the end of this frame.
  void Destroy(GameObject& object);
  // Keeps a root object (and its children) alive through scene loads.
  void DontDestroyOnLoad(GameObject& object);
  GameObject* resolve(ObjectId id) const;

  // The first active object with this name, in depth-first scene order.
  GameObject* Find(std::string_view name) const;
  // Every behaviour of type T on active objects, in depth-first scene order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    walk([&](GameObject& o) {
      if (!o.activeInHierarchy() || o.destroyed()) return;
      for (T* t : o.getAll<T>()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }
  // Depth-first over every object: the kept ones, then the active scene's.
  void walk(const std::function<void(GameObject&)>& visit) const;
  const std::vector<GameObject*>& roots() const { return roots_; }

  // --- The frame ------------------------------------------------------------
  void frame(float realSeconds);
  Clock& time() { return clock_; }
  const Clock& time() const { return clock_; }
  Random& random() { return random_; }
  Store& store() { return store_; }

  // --- Audio output, quality, quitting, log ---------------------------------
  // The global pause of every audio source.
  bool audioPaused() const { return audioPaused_; }
  void setAudioPaused(bool paused) { audioPaused_ = paused; }
  // Every audio source of every object, active or not, for the backend that plays them.
  const std::vector<AudioSource*>& audioSources() const { return audioSources_; }
  VehicleSettings& vehicleSettings() { return vehicleSettings_; }
  // The backend's vehicle package; set once by whoever assembles the game.
  VehiclePackage* vehicles() const { return vehicles_; }
  void setVehicles(VehiclePackage* vehicles) { vehicles_ = vehicles; }
  // The backend's advertising provider, or nullptr for a game without adverts;
  // set once by whoever assembles the game, and outlived by the engine.
  AdProvider* ads() const { return ads_; }
  void setAds(AdProvider* ads) { ads_ = ads; }
  // The window's driving keys (KeyControls.h), or nullptr without a keyboard;
  // set by whoever assembles the game, and cleared before it goes.
  KeyControls* keyControls() const { return keyControls_; }
  void setKeyControls(KeyControls* keys) { keyControls_ = keys; }
  int qualityLevel() const { return quality_; }
  void setQualityLevel(int level) { quality_ = level; }
  static constexpr int kQualityLevels = 4;
  // "Low", "Medium", "High", "Ultra"; "" for a level outside them.
  static std::string_view qualityName(int level);
  // Asks the platform to open an address (the game's page in the app store).
  // The last address asked is kept; the opener, when one is set, shows it.
  void OpenURL(std::string address);
  const std::string& lastOpenedAddress() const { return lastOpened_; }
  void setAddressOpener(std::function<void(const std::string&)> opener) {
    opener_ = std::move(opener);
  }
  // Asks the loop to end; the loop then calls shutdown().
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The quit steps: OnApplicationQuit of every behaviour, then the store is
  // committed and checkpointed.
  void shutdown();
  // The game's own log lines ("expect log" reads them); echoed to stdout when asked.
  void log(std::string line);
  const std::vector<std::string>& logLines() const { return log_; }
  bool echoLog = false;

  // Called by behaviours; see Behaviour.h.
  void startCoroutine(Behaviour& owner, Task task);
  void scheduleResume(Behaviour& owner, std::coroutine_handle<Task::promise_type> h,
                      double seconds);
  // Runs one hook of a behaviour, reporting a missing reference instead of failing the frame.
  template <class F>
  void guarded(Behaviour& b, const char* hook, F&& f);

  // Called by GameObject.
  void activeChanged(GameObject& object, bool wasActiveInHierarchy);
  void attached(GameObject& object, Component& component);
  void behaviourEnabledChanged(Behaviour& b);

 private:
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct Resume {
    Behaviour* owner;
    ObjectId ownerObject;
    std::coroutine_handle<Task::promise_type> handle;
    double at;  // game time
  };
  struct Hook {
    Behaviour* owner;
    ObjectId ownerObject;
    std::function<void(const SceneInfo&)> fn;
  };

  void loadPendingScene();
  void wakeTree(GameObject& root);
  void enableTree(GameObject& object);
  void disableTree(GameObject& object);
  void wake(Behaviour& b);
  void runStarts();
  void runUpdates();
  void runResumes();
  void destroyNow(GameObject& object);
  void flushDestroys();
  void dropSequencesOf(const GameObject& object);
  void reportFailure(const Behaviour& b, const char* hook, const std::exception& e);

  Store& store_;
  Clock clock_;
  Random random_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  std::vector<std::pair<int, SceneInfo>> sceneTable_;
  std::vector<SceneBuilder> builders_;
  SceneInfo active_;
  int pendingScene_ = -1;
  int building_ = 0;                    // > 0 while a scene or prefab is built: objects wake after
  std::vector<Behaviour*> behaviours_;  // every behaviour, sorted by class order then waking order
  std::vector<Behaviour*> toStart_;
  std::vector<GameObject*> toDestroy_;
  std::vector<Resume> resumes_;
  std::vector<Hook> hooks_;
  std::vector<AudioSource*> audioSources_;
  std::vector<GameObject*> built_;  // objects made by the scene or prefab being built
  std::vector<std::string> reported_;
  uint64_t nextSequence_ = 1;
  bool audioPaused_ = false;
  int quality_ = 2;
  VehicleSettings vehicleSettings_;
  VehiclePackage* vehicles_ = nullptr;
  AdProvider* ads_ = nullptr;
  KeyControls* keyControls_ = nullptr;
  bool quitRequested_ = false;
  std::vector<std::string> log_;
  std::string lastOpened_;
  std::function<void(const std::string&)> opener_;
};

template <class F>
void Engine::guarded(Behaviour& b, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    reportFailure(b, hook, e);
  }
}

}  // namespace sp

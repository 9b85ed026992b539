/*
 * Owns the game objects, calls their behaviours' hooks and steps the game frame by frame. Destroy
 * and LoadScene only record a request, which frame carries out at a fixed point, so the passes
 * over behaviours can hold plain pointers. Objects made during a build are collected in built_ and
 * wake together once it is complete. The enableCalled_ flag pairs OnEnable with OnDisable and also
 * decides whether a behaviour gets Start and Update.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Registry.h"

namespace sp {
namespace {

// Waits end on the first frame whose game time reaches them; the tolerance
// absorbs the rounding of summed frame times (180 frames of 1/60 s are 3 s).
constexpr double kWaitTolerance = 1e-6;

// Class order first, then waking order.
bool runsBefore(const Behaviour* a, const Behaviour* b) {
  int orderA = a->classInfo().order, orderB = b->classInfo().order;
  return orderA != orderB ? orderA < orderB : a->wakingOrder() < b->wakingOrder();
}

template <class T>
void eraseValue(std::vector<T>& v, const T& value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

GameObject* resolveObject(const Engine* engine, ObjectId id) {
  return engine ? engine->resolve(id) : nullptr;
}

Engine::Engine(Store& store) : store_(store) {}

Engine::~Engine() {
  // Unload everything the way a scene load would, so behaviours see OnDisable and OnDestroy.
  std::vector<GameObject*> roots = roots_;
  // Runs over a copy, since destroyNow takes the root out of roots_.
  for (GameObject* r : roots) destroyNow(*r);
  for (auto& r : resumes_) r.handle.destroy();
}

// --- Scenes ------------------------------------------------------------------

void Engine::addScene(int index, std::string name, SceneBuilder build) {
  // sceneTable_ and builders_ grow together: loadPendingScene uses a scene's position in one as
  // the index into the other.
  sceneTable_.push_back({index, SceneInfo{index, std::move(name)}});
  builders_.push_back(std::move(build));
}

bool Engine::hasScene(int index) const {
  return std::any_of(sceneTable_.begin(), sceneTable_.end(),
                     [&](const auto& e) { return e.first == index; });
}

// The load waits until frame reaches loadPendingScene, so the caller's own object outlives this
// call. A later request made before then replaces this one.
void Engine::LoadScene(int index) { pendingScene_ = index; }

void Engine::onSceneLoaded(Behaviour& owner, std::function<void(const SceneInfo&)> hook) {
  // The object's id is stored beside the pointer so that the owner can be checked before it is
  // used.
  hooks_.push_back({&owner, owner.gameObject().id(), std::move(hook)});
}

void Engine::loadPendingScene() {
  int index = pendingScene_;
  // Cleared before the build, so a LoadScene called by a hook during this load is kept for the
  // next frame.
  pendingScene_ = -1;
  auto it = std::find_if(sceneTable_.begin(), sceneTable_.end(),
                         [&](auto& e) { return e.first == index; });
  if (it == sceneTable_.end()) {
    std::cerr << "skidpad: there is no scene with build index " << index << "\n";
    return;
  }
  std::vector<GameObject*> old;
  for (GameObject* r : roots_)
    if (!r->kept_) old.push_back(r);
  for (GameObject* r : old) destroyNow(*r);

  active_ = it->second;
  built_.clear();
  // While building_ is above zero, create makes objects that are not live, and their behaviours do
  // not wake. An Awake therefore finds the scene complete.
  ++building_;
  try {
    builders_[static_cast<size_t>(it - sceneTable_.begin())](*this);
  } catch (...) {
    // A scene whose data does not load leaves nothing half-built behind.
    --building_;
    // Roots are held by id: one that has already gone resolves to null and is skipped.
    std::vector<ObjectId> roots;
    for (GameObject* o : built_)
      if (!o->parent_) roots.push_back(o->id());
    built_.clear();
    for (ObjectId id : roots)
      if (GameObject* o = resolve(id)) destroyNow(*o);
    throw;
  }
  --building_;
  std::vector<GameObject*> built = std::move(built_);
  built_.clear();
  // Objects go live before the first one wakes, because attached and activeChanged ignore those
  // that are not. An Awake that activates another object of the scene then takes effect at once.
  for (GameObject* o : built) o->live_ = true;
  for (GameObject* o : built)
    if (!o->parent_ && !o->destroyPending_) wakeTree(*o);

  // A hook may subscribe or destroy others, so a copy is walked and the owner looked up again
  // before its call.
  std::vector<Hook> hooks = hooks_;
  for (Hook& h : hooks)
    if (resolve(h.ownerObject)) guarded(*h.owner, "OnSceneLoaded", [&] { h.fn(active_); });
  store_.checkpoint();
}

// --- Objects -----------------------------------------------------------------

GameObject& Engine::create(std::string name, GameObject* parent) {
  uint32_t index;
  // A freed slot is used again under the generation that destroyNow raised, so ids of its former
  // object do not match the new one.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object =
      std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  GameObject& o = *slot.object;
  o.scene_ = active_.index;
  o.live_ = building_ == 0;
  if (building_ > 0) built_.push_back(&o);
  if (parent) {
    o.parent_ = parent;
    // A child made under a kept object is kept too, matching what DontDestroyOnLoad does to a
    // whole tree.
    o.kept_ = parent->kept_;
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  return o;
}

GameObject& Engine::instantiate(const Prefab& prefab, Vec3 position, Quat rotation) {
  // Marks where this prefab's objects begin in built_. Inside a scene build they stay there and
  // wake with the scene; otherwise they are taken out and woken below.
  size_t mark = built_.size();
  ++building_;
  GameObject& root = prefab(*this);
  --building_;
  // Placed before waking, so Awake already sees the final position and rotation.
  root.setPosition(position);
  root.setRotation(rotation);
  if (building_ == 0) {
    std::vector<GameObject*> made(built_.begin() + static_cast<long>(mark), built_.end());
    built_.resize(mark);
    for (GameObject* o : made) o->live_ = true;
    wakeTree(root);
  }
  return root;
}

void Engine::Destroy(GameObject& object) {
  // Also returns for a descendant of a destroyed object, since the mark covers the whole tree. The
  // object stays in memory until flushDestroys, but Find, Start and Update pass over it from now
  // on.
  if (object.destroyPending_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyPending_ = true;
    for (GameObject* c : o.children_) mark(*c);
  };
  mark(object);
  toDestroy_.push_back(&object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // loadPendingScene tests the flag on roots only, so the whole tree is kept, from its root down.
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  std::function<void(GameObject&)> keep = [&](GameObject& o) {
    o.kept_ = true;
    for (GameObject* c : o.children_) keep(*c);
  };
  keep(*root);
}

GameObject* Engine::resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  // For example, an id with slot 4 and generation 2 gives null once that slot has moved on to
  // generation 3.
  return s.generation == id.generation ? s.object.get() : nullptr;
}

void Engine::walk(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> down = [&](GameObject& o) {
    visit(o);
    for (size_t i = 0; i < o.children_.size(); ++i) down(*o.children_[i]);
  };
  for (bool kept : {true, false})
    for (size_t i = 0; i < roots_.size(); ++i)
      if (roots_[i]->kept_ == kept) down(*roots_[i]);
}

GameObject* Engine::Find(std::string_view name) const {
  GameObject* found = nullptr;
  walk([&](GameObject& o) {
    // The first match in walk's order is kept, with kept trees before those of the scene; the walk
    // still visits the rest.
    if (!found && o.name() == name && !o.destroyPending_ && o.activeInHierarchy()) found = &o;
  });
  return found;
}

// --- Lifecycle ---------------------------------------------------------------

void Engine::attached(GameObject& object, Component& component) {
  if (auto* a = dynamic_cast<AudioSource*>(&component)) audioSources_.push_back(a);
  auto* b = dynamic_cast<Behaviour*>(&component);
  // On an object that is hidden or still being built, the behaviour stays unwoken until wakeTree
  // reaches it.
  if (b && object.live_ && object.activeInHierarchy()) wake(*b);
}

void Engine::wake(Behaviour& b) {
  // Set before Awake runs, so activity changes made inside it cannot wake this behaviour twice.
  // The waking number must also come before the insertion, which sorts by it.
  b.awoken_ = true;
  b.sequence_ = nextSequence_++;
  behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), &b, runsBefore), &b);
  toStart_.push_back(&b);
  guarded(b, "Awake", [&] { b.Awake(); });
  // Awake may have disabled the behaviour, hidden the object or already caused OnEnable, hence the
  // fresh check. A behaviour that is not enabled still gets its Awake.
  if (b.enabled_ && !b.enableCalled_ && b.gameObject().activeInHierarchy()) {
    b.enableCalled_ = true;
    guarded(b, "OnEnable", [&] { b.OnEnable(); });
  }
}

void Engine::wakeTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  // Indices, not iterators: a wake-up may add components or children.
  for (size_t i = 0; i < root.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(root.components_[i].get());
    // Checked again for each component, because a hook of an earlier one may have hidden the
    // object.
    if (!b || !root.activeInHierarchy()) continue;
    if (!b->awoken_) {
      wake(*b);
    } else if (b->enabled_ && !b->enableCalled_) {
      b->enableCalled_ = true;
      guarded(*b, "OnEnable", [&] { b->OnEnable(); });
    }
  }
  for (size_t i = 0; i < root.children_.size(); ++i) wakeTree(*root.children_[i]);
}

void Engine::disableTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b || !b->enableCalled_) continue;
    b->enableCalled_ = false;
    guarded(*b, "OnDisable", [&] { b->OnDisable(); });
  }
  // Hiding an object ends its waiting sequences for good; showing it again does not bring them
  // back.
  dropSequencesOf(object);
  for (size_t i = 0; i < object.children_.size(); ++i)
    if (object.children_[i]->active_) disableTree(*object.children_[i]);
}

void Engine::activeChanged(GameObject& object, bool wasActiveInHierarchy) {
  if (!object.live_) return;
  bool now = object.activeInHierarchy();
  // Only a change in the hierarchy counts: activating a child under a hidden parent calls no hooks
  // until the parent is shown.
  if (!wasActiveInHierarchy && now) wakeTree(object);
  if (wasActiveInHierarchy && !now) disableTree(object);
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
  // Nothing to call yet; wakeTree reads enabled_ when the object becomes active. Unlike hiding the
  // object, disabling a behaviour leaves its timed sequences running.
  if (!b.awoken_ || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled_ && !b.enableCalled_) {
    b.enableCalled_ = true;
    guarded(b, "OnEnable", [&] { b.OnEnable(); });
  } else if (!b.enabled_ && b.enableCalled_) {
    b.enableCalled_ = false;
    guarded(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Engine::runStarts() {
  // A Start may wake further behaviours; they start in the same pass.
  while (!toStart_.empty()) {
    std::vector<Behaviour*> batch = std::move(toStart_);
    toStart_.clear();
    std::stable_sort(batch.begin(), batch.end(), runsBefore);
    std::vector<Behaviour*> waiting;
    bool ranAny = false;
    for (Behaviour* b : batch) {
      if (b->started_) continue;
      if (!b->enableCalled_ || b->gameObject().destroyPending_) {
        waiting.push_back(b);  // starts once it is active and enabled
        continue;
      }
      b->started_ = true;
      ranAny = true;
      guarded(*b, "Start", [&] { b->Start(); });
    }
    toStart_.insert(toStart_.end(), waiting.begin(), waiting.end());
    // Without this, a list holding only behaviours that cannot start yet would go round forever.
    if (!ranAny) break;
  }
}

void Engine::runUpdates() {
  // Behaviours woken during this pass wait for their Start next frame, and
  // nothing is deleted before the end of the frame, so a snapshot is safe.
  std::vector<Behaviour*> snapshot = behaviours_;
  for (Behaviour* b : snapshot) {
    // Tested just before the call, so a behaviour that an earlier Update disabled or destroyed is
    // skipped in this same pass.
    if (!b->started_ || !b->enableCalled_ || b->gameObject().destroyPending_) continue;
    guarded(*b, "Update", [&] { b->Update(); });
  }
}

void Engine::startCoroutine(Behaviour& owner, Task task) {
  auto h = task.release();
  if (!h) return;
  // A sequence that ended without waiting is in no list, so its error is reported and its frame
  // freed here.
  if (h.done()) {
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        reportFailure(owner, "timed sequence", e);
      }
    }
    h.destroy();
  }
  // Otherwise it waits in resumes_, where its first wait put it.
}

void Engine::scheduleResume(Behaviour& owner, std::coroutine_handle<Task::promise_type> h,
                            double seconds) {
  // The deadline is in game time: a 3 s wait begun at 10 is due at 13 and does not come nearer
  // while the time scale is 0.
  resumes_.push_back({&owner, owner.gameObject().id(), h, clock_.time + seconds});
}

void Engine::runResumes() {
  std::vector<Resume> due;
  std::vector<Resume> later;
  // Split before anything resumes, because a resumed sequence that waits again adds itself to
  // resumes_. Even a wait of 0 therefore takes until the next frame.
  for (Resume& r : resumes_) (r.at <= clock_.time + kWaitTolerance ? due : later).push_back(r);
  resumes_ = std::move(later);
  for (Resume& r : due) {
    if (!resolve(r.ownerObject)) {
      r.handle.destroy();
      continue;
    }
    r.handle.resume();
    if (r.handle.done()) {
      Task::promise_type& p = r.handle.promise();
      if (p.error) {
        try {
          std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
          reportFailure(*r.owner, "timed sequence", e);
        }
      }
      r.handle.destroy();
    }
  }
}

void Engine::dropSequencesOf(const GameObject& object) {
  auto owned = [&](const Resume& r) { return r.ownerObject == object.id(); };
  for (Resume& r : resumes_)
    if (owned(r)) r.handle.destroy();
  resumes_.erase(std::remove_if(resumes_.begin(), resumes_.end(), owned), resumes_.end());
}

void Engine::destroyNow(GameObject& object) {
  if (object.live_ && object.activeInHierarchy()) disableTree(object);
  // Children first, so a behaviour's OnDestroy still finds its parent.
  while (!object.children_.empty()) destroyNow(*object.children_.back());
  for (auto& c : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      // Objects dropped from a failed build have not woken, so they get no OnDestroy.
      if (b->awoken_) guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
      eraseValue(behaviours_, b);
      eraseValue(toStart_, b);
    }
    if (auto* a = dynamic_cast<AudioSource*>(c.get())) eraseValue(audioSources_, a);
  }
  dropSequencesOf(object);
  std::erase_if(hooks_, [&](const Hook& h) { return h.ownerObject == object.id(); });
  eraseValue(toDestroy_, &object);
  eraseValue(built_, &object);
  if (object.parent_) {
    eraseValue(object.parent_->children_, &object);
  } else {
    eraseValue(roots_, &object);
  }
  Slot& slot = slots_[object.id_.index];
  // From here on, old ids of this object resolve to null. The object itself is freed last, since
  // the lines above still read its id.
  ++slot.generation;
  freeSlots_.push_back(object.id_.index);
  slot.object.reset();
}

void Engine::flushDestroys() {
  while (!toDestroy_.empty()) {
    // Takes the front afresh each time, because an OnDestroy may queue more objects; those go in
    // the same flush.
    GameObject* o = toDestroy_.front();
    destroyNow(*o);  // also takes it off toDestroy_
  }
}

// --- The frame ---------------------------------------------------------------

void Engine::frame(float realSeconds) {
  // Runs before the scene check, so a LoadScene from an advert's handler takes effect in this
  // frame.
  if (ads_) ads_->update(realSeconds);
  if (pendingScene_ >= 0) loadPendingScene();
  clock_.advance(realSeconds);
  if (!audioPaused_) {
    for (AudioSource* a : audioSources_)
      if (a->gameObject().activeInHierarchy()) a->advance(realSeconds);
  }
  runStarts();
  runUpdates();
  runResumes();
  // Comes after the hooks and sequences, which may still hold pointers to objects destroyed during
  // the frame.
  flushDestroys();
  store_.endFrame();
}

void Engine::shutdown() {
  std::vector<Behaviour*> all = behaviours_;
  for (Behaviour* b : all)
    if (b->enableCalled_) guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  // Follows the quit hooks, so values they put in the store are included.
  store_.flush();
  store_.checkpoint();
}

std::string_view Engine::qualityName(int level) {
  static constexpr std::string_view kNames[kQualityLevels] = {"Low", "Medium", "High", "Ultra"};
  return level >= 0 && level < kQualityLevels ? kNames[level] : std::string_view();
}

void Engine::OpenURL(std::string address) {
  lastOpened_ = std::move(address);
  if (opener_) opener_(lastOpened_);
}

void Engine::log(std::string line) {
  if (echoLog) std::cout << line << "\n";
  log_.push_back(std::move(line));
}

void Engine::reportFailure(const Behaviour& b, const char* hook, const std::exception& e) {
  std::string what =
      b.classInfo().name + "." + hook + " on '" + b.gameObject().name() + "': " + e.what();
  // The same message is printed once, so an Update that fails in every frame does not flood the
  // error output.
  if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
  reported_.push_back(what);
  std::cerr << "skidpad: " << what << "\n";
}

// --- Behaviour and GameObject parts that need the engine ---------------------

Engine& Component::engine() const { return owner_->engine(); }

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine().behaviourEnabledChanged(*this);
}

void Behaviour::startCoroutine(Task task) { engine().startCoroutine(*this, std::move(task)); }

void Behaviour::Wait::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  owner->engine().scheduleResume(*owner, h, seconds);
}

}  // namespace sp

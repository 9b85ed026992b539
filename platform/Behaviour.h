// The base of every game behaviour, and its lifecycle.
//
// A behaviour is a component whose hooks the engine calls:
//
//   Awake      once, when its object is first active in the hierarchy: for the
//              objects of a loaded scene, all of them before any Start; for an
//              object activated or made later, at once, inside that call.
//   OnEnable   right after Awake, and each time it becomes active again.
//   Start      once, at the beginning of the first frame after it woke (or in
//              the same frame's start pass when it woke during another Start),
//              before its first Update. Start steps of one pass run in class
//              order (ClassInfo::order, lower first), then in waking order.
//   Update     every frame while active and enabled, in the same order.
//   timed sequences (Task.h) resume after all Update steps.
//   OnDisable  when it stops being active (deactivated, destroyed, unloaded).
//   OnDestroy  at the end of the frame in which its object was destroyed, or
//              when its scene is unloaded.
//   OnApplicationQuit  when the player quits, before the store is committed.
//
// Trigger and collision callbacks arrive between frames or from the physics
// step, never while another hook of the same frame runs.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Task.h"

namespace sp {

struct ClassInfo;

// A collider that touches a trigger volume: the object it belongs to and its tag.
struct Contact {
  ObjectRef object;
  std::string tag;
};

class Behaviour : public Component {
 public:
  virtual const ClassInfo& classInfo() const = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  // A solid contact with another body starts or ends (physics step or script).
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }
  uint64_t wakingOrder() const { return sequence_; }

 protected:
  void startCoroutine(Task task);
  // Awaitable: `co_await wait(seconds)` suspends a sequence for that much game time.
  struct Wait {
    Behaviour* owner;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
  };
  Wait wait(double seconds) { return {this, seconds}; }

 private:
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  uint64_t sequence_ = 0;  // waking order
};

}  // namespace sp

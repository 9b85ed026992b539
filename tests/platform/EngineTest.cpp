// The engine's lifecycle order, timed sequences and destroy semantics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace sp {
namespace {

// Shared by all probes, so its order is the order of hooks across objects. It outlives each test,
// which is why SetUp clears it.
std::vector<std::string> journal;

// Records every hook it sees as "name.Hook".
class Probe : public Behaviour {
  SP_BEHAVIOUR(Probe)

 public:
  std::string tag;
  // Each callback runs after its hook has been noted, so what it writes to the journal follows the
  // hook's own entry.
  std::function<void(Probe&)> onAwake, onStart, onUpdate;
  void note(const char* hook) { journal.push_back(tag + "." + hook); }
  void Awake() override {
    note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { note("OnEnable"); }
  void Start() override {
    note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }

  // A sequence that leaves one mark before its wait and one after it. The seconds are passed by
  // value, so they live on in the coroutine while it is suspended.
  Task Sequence(double seconds) {
    note("seq-begin");
    co_await wait(seconds);
    note("seq-end");
  }
  void Begin(double seconds) { startCoroutine(Sequence(seconds)); }
};
// Registers the class with order 0 and its tag as a field that can be looked up by name.
SP_DESCRIBE(Probe, 0) { c.field("tag", &Probe::tag); }

// Same hooks, but a class that runs before Probe.
class EarlyProbe : public Probe {
  SP_BEHAVIOUR(EarlyProbe)
};
// The lower number goes first in Start and Update. Awake does not follow it, as the first test
// shows.
SP_DESCRIBE(EarlyProbe, -10) {}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  // The tag is set after the component is added. That works in a scene builder because objects
  // wake only once the builder is done; otherwise Awake would be noted without a name.
  Probe& probe(GameObject& o, std::string tag) {
    Probe& p = o.add<Probe>();
    p.tag = std::move(tag);
    return p;
  }
  Store store;
  Engine engine{store};
};

// "a" is created first and so wakes first, yet "early" starts and updates before it by class
// order. The inactive object gets no hook at all.
TEST_F(EngineTest, SceneLoadWakesEveryObjectBeforeAnyStartAndStartsByClassOrder) {
  engine.addScene(0, "Menu", [&](Engine& e) {
    probe(e.create("a"), "a");
    GameObject& b = e.create("b");
    EarlyProbe& early = b.add<EarlyProbe>();
    early.tag = "early";
    GameObject& hidden = e.create("hidden");
    hidden.SetActive(false);
    probe(hidden, "hidden");
  });
  engine.LoadScene(0);
  engine.frame(1.0f / 60);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "early.Awake", "early.OnEnable",
                                      "early.Start", "a.Start", "early.Update", "a.Update"}));
}

TEST_F(EngineTest, ActivationDuringWakeUpWakesAtOnceAndStartsInTheSamePass) {
  engine.addScene(0, "Map", [&](Engine& e) {
    GameObject& controller = e.create("controller");
    controller.SetActive(false);
    probe(controller, "controller");
    Probe& manager = e.create("manager").add<EarlyProbe>();
    manager.tag = "manager";
    // The captured name is itself a reference, so the hook reaches the object in the scene even
    // though the builder has returned by the time it runs.
    manager.onAwake = [&controller](Probe& self) {
      controller.SetActive(true);
      self.note("activated");
    };
  });
  engine.LoadScene(0);
  engine.frame(0.1f);
  // The controller's Awake and OnEnable are nested inside the manager's Awake: both come before
  // SetActive returns and "activated" is noted. The manager's own OnEnable follows only after
  // that.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"manager.Awake", "controller.Awake", "controller.OnEnable",
                                      "manager.activated", "manager.OnEnable", "manager.Start",
                                      "controller.Start", "manager.Update", "controller.Update"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadMissing) {
  Ref<Probe> ref;
  ObjectRef child;
  engine.addScene(0, "Menu", [&](Engine& e) {
    GameObject& o = e.create("victim");
    ref = &probe(o, "victim");
    // The child is never destroyed by name; it has to go with its parent.
    child = &e.create("child", &o);
    // The test runs a single frame, because in a second one this callback would read a reference
    // that is already missing.
    probe(e.create("killer"), "killer").onUpdate = [&](Probe& self) {
      self.engine().Destroy(ref->gameObject());
      EXPECT_TRUE(ref) << "still there until the frame ends";
      EXPECT_EQ(self.engine().Find("victim"), nullptr) << "no longer found";
    };
  });
  engine.LoadScene(0);
  engine.frame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
  EXPECT_THROW((void)ref->tag, MissingReference);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "victim.OnDestroy"), journal.end());
}

// Reading a missing reference throws, which ends the Update of "user" at that line. The engine
// goes on to the next behaviour, so "after" still gets its update.
TEST_F(EngineTest, AMissingReferenceEndsOneStepNotTheFrame) {
  Ref<Probe> dangling;
  engine.addScene(0, "Menu", [&](Engine& e) {
    GameObject& gone = e.create("gone");
    dangling = &probe(gone, "gone");
    e.Destroy(gone);
    probe(e.create("user"), "user").onUpdate = [&](Probe& self) {
      self.note("before");
      (void)dangling->tag;
      self.note("never");
    };
    probe(e.create("after"), "after");
  });
  engine.LoadScene(0);
  engine.frame(0.1f);  // "gone" goes at the end of this frame
  // In the first frame "gone" was still alive, so "user" ran through to its last note. Those
  // entries are dropped to leave only the frame with the missing reference.
  journal.clear();
  engine.frame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"user.Update", "user.before", "after.Update"}));
}

TEST_F(EngineTest, SequencesRunAtOnceToTheirFirstWaitAndResumeOnScaledTime) {
  Probe* p = nullptr;
  engine.addScene(0, "Menu", [&](Engine& e) { p = &probe(e.create("p"), "p"); });
  engine.LoadScene(0);
  engine.frame(1.0f / 60);
  journal.clear();
  p->Begin(3);
  EXPECT_EQ(journal, std::vector<std::string>{"p.seq-begin"});
  // 179 frames of 1/60 s make 2.98 s, one frame short of the wait. The 600 paused frames add
  // nothing to scaled time, so the single frame after them is the 180th and completes the 3 s.
  for (int i = 0; i < 179; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.seq-end"), 0);
  engine.time().timeScale = 0;
  for (int i = 0; i < 600; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.seq-end"), 0) << "paused time";
  engine.time().timeScale = 1;
  engine.frame(1.0f / 60);
  EXPECT_EQ(journal.back(), "p.seq-end") << "resumes after the frame's updates, at 3 s";
}

TEST_F(EngineTest, SequencesOfADeactivatedOrDestroyedOwnerAreDropped) {
  Probe *a = nullptr, *b = nullptr;
  engine.addScene(0, "Menu", [&](Engine& e) {
    a = &probe(e.create("a"), "a");
    b = &probe(e.create("b"), "b");
  });
  engine.LoadScene(0);
  engine.frame(0.1f);
  a->Begin(1);
  b->Begin(1);
  a->gameObject().SetActive(false);
  engine.Destroy(b->gameObject());
  // 20 frames of 0.1 s make 2 s, twice the wait, so a sequence that was still held would have
  // ended by now.
  for (int i = 0; i < 20; ++i) engine.frame(0.1f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.seq-end"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.seq-end"), 0);
}

TEST_F(EngineTest, SceneLoadsKeepMarkedObjectsAndRunTheHookAfterWaking) {
  int loads = 0;
  engine.addScene(0, "Menu", [&](Engine& e) {
    GameObject& keeper = e.create("keeper");
    Probe& p = probe(keeper, "keeper");
    e.DontDestroyOnLoad(keeper);
    // Registered while the menu is being built, the hook still runs for the menu's own load. With
    // the city's load that makes the two counted at the end.
    e.onSceneLoaded(p, [&](const SceneInfo& s) {
      ++loads;
      journal.push_back("hook:" + s.name);
    });
  });
  engine.addScene(1, "City", [&](Engine& e) { probe(e.create("city"), "city"); });
  engine.LoadScene(0);
  engine.frame(0.1f);
  engine.LoadScene(1);
  EXPECT_EQ(engine.activeScene().index, 0) << "loads wait for the next frame";
  engine.frame(0.1f);
  EXPECT_EQ(engine.activeScene().name, "City");
  ASSERT_NE(engine.Find("keeper"), nullptr);
  // Positions in the journal stand for time: the city's object wakes, then the hook runs, then the
  // object starts. A hook can thus rely on woken objects and prepare things before their Start.
  auto awake = std::find(journal.begin(), journal.end(), "city.Awake");
  auto hook = std::find(journal.begin(), journal.end(), "hook:City");
  auto start = std::find(journal.begin(), journal.end(), "city.Start");
  EXPECT_LT(awake, hook);
  EXPECT_LT(hook, start);
  EXPECT_EQ(loads, 2);
}

TEST_F(EngineTest, PathsOfRegistryFieldsAndOperations) {
  const ClassInfo& info = Probe::info();
  ASSERT_NE(info.field("tag"), nullptr);
  Probe* p = nullptr;
  engine.addScene(0, "Menu", [&](Engine& e) { p = &probe(e.create("p"), "old"); });
  engine.LoadScene(0);
  engine.frame(0.1f);
  // A set through the registry reports success as a bool: a value of the field's kind is written,
  // while an int for a text field is refused. An unknown field name gives null, so look-ups need a
  // check before use.
  EXPECT_TRUE(info.field("tag")->set(*p, 0, Value(std::string("new"))));
  EXPECT_EQ(p->tag, "new");
  EXPECT_FALSE(info.field("tag")->set(*p, 0, Value(3))) << "wrong kind is refused";
  EXPECT_EQ(info.field("missing"), nullptr);
}

}  // namespace
}  // namespace sp

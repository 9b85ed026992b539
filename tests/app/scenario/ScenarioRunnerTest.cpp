// The scenario runner against a small fixture game: lexing, object paths,
// every command and check, and the exact line a failure prints.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ObjectPath.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScriptError.h"
#include "app/scenario/ScriptLexer.h"
#include "app/scenario/ScriptValues.h"
#include "platform/Audio.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

namespace sp {
namespace {

// One field of every kind the registry carries, operations to call, and a
// record of the trigger contacts it heard.
class Gauge : public Behaviour {
  SP_BEHAVIOUR(Gauge)

 public:
  // Click adds one and Add adds n, so a test can set a starting value and see the sum: 7 set by a
  // script and then Add 3 gives 10.
  int clicks = 0;
  float speed = 0;
  bool lit = false;
  std::string title;
  Vec3 offset;
  // Three entries make index 2 the last good one, so a script asking for goldTimes[3] must be told
  // that the index is past the end.
  std::vector<int> goldTimes{10, 20, 30};
  ObjectRef target;
  // Left out of SP_DESCRIBE below, so scripts have no name for it; the trigger test reads it from
  // C++ through World::gauge.
  std::vector<std::string> contacts;

  void Click() { ++clicks; }
  void Add(int n) { clicks += n; }
  void Rename(std::string t) { title = std::move(t); }
  // Takes an object, so a script passes an object path as the word: "call checkpoint Aim NL" has
  // to arrive here as the visible winScreen/box/NL.
  void Aim(GameObject* o) { target = o; }
  void Place(Vec3 v) { offset = v; }
  void Light(bool on) { lit = on; }
  // The line goes to the engine's log, which is where "expect log" looks for it.
  void Note(std::string line) { engine().log(std::move(line)); }
  // Asks for the scene from inside a click. The active scene stays 0 until the next frame, which
  // the press test checks on both sides of a "frames 1".
  void LoadCity() { engine().LoadScene(1); }
  // Asks the engine to quit but does not end the frame loop by itself: the next frame still runs,
  // and the quit steps follow it.
  void Close() { engine().Quit(); }
  void OnTriggerEnter(const Contact& c) override { contacts.push_back("enter " + describe(c)); }
  void OnTriggerExit(const Contact& c) override { contacts.push_back("exit " + describe(c)); }
  // Leaves a trace in the store, which a test can still read once the game has ended. The key
  // carries the object's name, so the gauges on "gauge" and "checkpoint" write "quit gauge" and
  // "quit checkpoint" without overwriting each other.
  void OnApplicationQuit() override {
    engine().store().setString("quit " + gameObject().name(), title);
  }

 private:
  // A contact may come without an object, as with "enter checkpoint Enemy", where nothing in the
  // scene has that tag; it is then recorded as "Enemy nothing" instead of following a null
  // pointer.
  static std::string describe(const Contact& c) {
    return c.tag + " " + (c.object ? c.object->name() : "nothing");
  }
};
// The strings here are the names scripts use, so renaming one breaks the scripts and the expected
// messages below even if the C++ member keeps its name.
SP_DESCRIBE(Gauge, 0) {
  c.field("clicks", &Gauge::clicks)
      .field("speed", &Gauge::speed)
      .field("lit", &Gauge::lit)
      .field("title", &Gauge::title)
      .field("offset", &Gauge::offset)
      .field("goldTimes", &Gauge::goldTimes)
      .field("target", &Gauge::target);
  // Each operation's parameter decides how script words are converted: Add takes one whole number,
  // Place takes three numbers for its Vec3, and Click refuses any word at all.
  c.op("Click", &Gauge::Click)
      .op("Add", &Gauge::Add)
      .op("Rename", &Gauge::Rename)
      .op("Aim", &Gauge::Aim)
      .op("Place", &Gauge::Place)
      .op("Light", &Gauge::Light)
      .op("Note", &Gauge::Note)
      .op("LoadCity", &Gauge::LoadCity)
      .op("Close", &Gauge::Close);
}

// The music player: plays track 1 of its list when it wakes.
class Jukebox : public Behaviour {
  SP_BEHAVIOUR(Jukebox)

 public:
  // The menu track sits at index 1, not 0, so "expect music == 1" cannot pass on a default index
  // of zero.
  std::vector<AudioClip> musics{{"showcase", 100}, {"menu", 100}};
  // Needs an AudioSource on the same object by the time it wakes, since the pointer is used
  // without a check; the Menu scene adds the source before the Jukebox.
  void Awake() override {
    AudioSource* source = gameObject().get<AudioSource>();
    source->clip = musics[1];
    source->Play();
  }
  // Plays no part in the list: giving it a name that musics does not hold is how a test gets
  // "expect music == -1".
  void Swap(std::string name) { gameObject().get<AudioSource>()->clip = {name, 100}; }
};
SP_DESCRIBE(Jukebox, 0) {
  c.field("musics", &Jukebox::musics);
  c.op("Swap", &Jukebox::Swap);
}

// A shop that holds its rows, paints and bay marking in fields, whatever the
// objects are called, and opens the game's page.
class Shelf : public Behaviour {
  SP_BEHAVIOUR(Shelf)

 public:
  // Script paths can go through this field: rows[1] finds the object stored second, here "Van",
  // and list/rows[1] also requires it to lie under "list".
  std::vector<ObjectRef> rows;
  std::vector<MaterialRef> paints;
  MaterialRef bay;
  int picked = 0;
  // Two buttons call this with different numbers, so "#Pick(3)" has to match the argument as well
  // as the operation to find the right one.
  void Pick(int n) { picked = n; }
  void Rate() { engine().OpenURL("https://example.test/skidpad?id=1"); }
};
// The finder "@Shelf" uses the class name, while rows, paints, bay and picked are reached by the
// names given here.
SP_DESCRIBE(Shelf, 0) {
  c.field("rows", &Shelf::rows)
      .field("paints", &Shelf::paints)
      .field("bay", &Shelf::bay)
      .field("picked", &Shelf::picked);
  c.op("Pick", &Shelf::Pick).op("Rate", &Shelf::Rate);
}

// Builds the button as an object with its label on a child named after it plus "Text". The text
// and font size checks on a button therefore read the child. The Button is returned so that the
// caller can add bindings or switch it off.
Button& button(Engine& e, std::string name, GameObject* parent, std::string text) {
  GameObject& o = e.create(std::move(name), parent);
  // The child's name is taken from o.name(), because the name parameter has already been moved
  // from.
  Label& label = e.create(o.name() + "Text", &o).add<Label>();
  label.text = std::move(text);
  // Differs from the 32 that the gauge's own label reports, so the font size cases can tell which
  // label was read.
  label.fontSize = 40;
  return o.add<Button>();
}

// The fixture game. Menu (scene 0):
//   Static (kept)             AudioSource, Jukebox; child marker
//   panel [inactive] / NL     a button "Hidden"
//   winScreen / box / NL      a button "Next" that clicks the gauge
//   marker
//   gauge                     Gauge, Label "Ready", Image "achOther"
//   city                      a button that loads scene 1
//   locked                    a button that is not interactable
//   light                     a toggle bound to Gauge.Light
//   checkpoint                a trigger volume with a Gauge
//   shelf1 [inactive] / item, shelf2 [inactive] / item
//   PlayerCar                 tagged Player, at (1, 2, 3)
// City (scene 1): CarSpawnManager with a Gauge.
class World {
 public:
  // Only registers the scene builders. No object exists until the start hook loads scene 0, so
  // paths resolve to something only after a script has run "start".
  World() {
    engine.addScene(0, "Menu", [](Engine& e) {
      GameObject& stat = e.create("Static");
      stat.add<AudioSource>();
      stat.add<Jukebox>();
      e.create("marker", &stat);
      // Keeps Static and its child marker through scene changes. That is why "marker" still
      // resolves in City, which creates none, and why Static heads the tree dump there.
      e.DontDestroyOnLoad(stat);

      GameObject& panel = e.create("panel");
      // This panel and its NL come before winScreen in scene order, so a search that ignored
      // visibility would pick the hidden button for the plain path "NL".
      panel.SetActive(false);
      button(e, "NL", &panel, "Hidden");
      GameObject& win = e.create("winScreen");
      GameObject& gauge = e.create("gauge");
      Gauge& g = gauge.add<Gauge>();
      gauge.add<Label>().text = "Ready";
      gauge.add<Image>().picture = "achOther";
      // The extra "box" level makes winScreen an ancestor of NL and not its parent, which the path
      // "winScreen/NL" relies on.
      button(e, "NL", &e.create("box", &win), "Next").onClick.push_back({&gauge, "Click", {}});
      e.create("marker");
      button(e, "city", nullptr, "City").onClick.push_back({&gauge, "LoadCity", {}});
      button(e, "locked", nullptr, "Locked").interactable = false;
      e.create("light").add<Toggle>().onValueChanged.push_back({&gauge, "Light", {}});
      GameObject& checkpoint = e.create("checkpoint");
      checkpoint.add<Trigger>();
      // A second Gauge in the scene: it records the trigger contacts, and lets a test call one
      // gauge without touching the other.
      checkpoint.add<Gauge>();
      // Both shelves are hidden and both hold an "item", so the plain path "item" has no active
      // match and must fall back to the first, shelf1/item.
      for (const char* shelf : {"shelf1", "shelf2"}) {
        GameObject& s = e.create(shelf);
        s.SetActive(false);
        e.create("item", &s);
      }
      GameObject& car = e.create("PlayerCar");
      // "enter checkpoint" without a tag reports the collider as Player, and this tag is what ties
      // that to PlayerCar.
      car.tag = "Player";
      // Three different coordinates, so a check that mixed up the axes would fail. "set gauge
      // offset PlayerCar" copies this same place.
      car.localPosition = {1, 2, 3};
      // Set last because the car must exist first; g still refers to the Gauge added further up.
      g.target = &car;
    });
    // City's manager carries a Gauge of its own, so after the scene change a script can see a
    // fresh count of 0 there.
    engine.addScene(1, "City", [](Engine& e) { e.create("CarSpawnManager").add<Gauge>(); });
    // Shop (scene 2):
    //   shop                    Shelf: rows = list's Coupe and Van, paints N1 and M2, bay red
    //   spare [inactive]        a second Shelf
    //   list                    ScrollView 200 high over five rows of 120: Coupe, Van, r2..r4
    //   pick2, pick3, rate      buttons bound to Pick(2), Pick(3) and Rate
    //   body / wheel            Renderer with both paints' copies, AudioSource at 0.25; wheel at
    //                           (0, 0, 2) under it
    engine.addScene(2, "Shop", [](Engine& e) {
      Shelf& shelf = e.create("shop").add<Shelf>();
      // A second carrier of Shelf that is hidden: "@Shelf[1]" must still count it, while
      // "@Shelf[2]" is past the last one.
      GameObject& spare = e.create("spare");
      spare.add<Shelf>();
      spare.SetActive(false);
      GameObject& list = e.create("list");
      // The view is 200 high over five rows of 120, which is 600 of content, so the list can move
      // by 600 - 200 = 400.
      list.layout = Layout{0, 0, 400, 200};
      list.add<ScrollView>();
      for (const char* row : {"Coupe", "Van", "r2", "r3", "r4"}) {
        GameObject& o = e.create(row, &list);
        // The new row is already among the children when its place is worked out, hence the minus
        // one: the first row lands at 0, the second at 120 and the fifth at 480.
        o.layout = Layout{0, 120.0f * static_cast<float>(list.children().size() - 1), 400, 120};
        // Stops after two, so rows holds Coupe and Van while r2 to r4 stay plain children of the
        // list.
        if (shelf.rows.size() < 2) shelf.rows.emplace_back(&o);
      }
      auto paint = [](std::string name, Color c) {
        return std::make_shared<const Material>(Material{std::move(name), c});
      };
      shelf.paints = {paint("N1", {1, 0, 0, 1}), paint("M2", {0, 1, 0, 1})};
      // The red here is 255 while the other paints use 1. The color check compares the stored
      // numbers as they are, so the script writes 255 as well.
      shelf.bay = paint("bay", {255, 0, 0, 1});
      // The bound number is part of what a path can match: "#Pick(2)" finds this button and
      // "#Pick(3)" the next, though both call the same operation on the same object.
      button(e, "pick2", nullptr, "2").onClick.push_back({&shelf.gameObject(), "Pick", 2});
      button(e, "pick3", nullptr, "3").onClick.push_back({&shelf.gameObject(), "Pick", 3});
      button(e, "rate", nullptr, "Rate").onClick.push_back({&shelf.gameObject(), "Rate", {}});
      GameObject& body = e.create("body");
      // The renderer reports its materials with " (Instance)" after the name, so the paint checks
      // on body expect "N1 (Instance)" while the shelf's own list still says "N1".
      body.add<Renderer>().setMaterials(shelf.paints);
      // A quarter is exact in a float, so the failure message can print 0.25 without rounding
      // noise.
      body.add<AudioSource>().volume = 0.25f;
      // Two units ahead of body. With body at (1, 2, 3) and turned 90 degrees about y, ahead
      // points along x, so the wheel's world position becomes (3, 2, 3) while its local one stays
      // (0, 0, 2).
      e.create("wheel", &body).localPosition = {0, 0, 2};
    });
  }

  struct Result {
    ScenarioStatus status;
    std::string out, err;
  };

  // Runs a script under the name "t.scn", which starts each error line. The texts returned are
  // everything the streams hold so far, so a second run on the same World would include the first
  // run's output; tests that compare output take a new World.
  Result run(const std::string& script, ScenarioRunner* runner = nullptr) {
    std::optional<ScenarioRunner> own;
    // Builds a runner for this call alone when none is given. A runner passed in must write to
    // this World's out and err, otherwise the Result comes back without its output.
    if (!runner) runner = &own.emplace(engine, store, hooks(), out, err);
    ScenarioStatus status = runner->run("t.scn", script);
    return {status, out.str(), err.str()};
  }

  // What the runner needs from the game. Starting loads scene 0 and runs one frame, so frameCount
  // is already 1 after "start"; the frame counts expected below are written as 1 plus the script's
  // own frames for that reason.
  ScenarioHooks hooks() {
    return {[this](float dt) {
              engine.LoadScene(0);
              engine.frame(dt);
            },
            [this] { engine.shutdown(); },
            {}};
  }

  // For use after "start", with a path that names an object carrying a Gauge: nothing on the way
  // is checked, and a wrong name would follow an empty result.
  Gauge& gauge(const char* name) { return *ObjectPath::parse(name)->resolve(engine)->get<Gauge>(); }

  // The resolved object as its chain of names from the root, or "none".
  std::string where(const std::string& path) {
    GameObject* o = ObjectPath::parse(path)->resolve(engine);
    if (!o) return "none";
    std::string chain = o->name();
    // Puts each parent in front of the chain, so the result reads from the root down, as in
    // "winScreen/box/NL".
    for (GameObject* p = o->parent(); p; p = p->parent()) chain = p->name() + "/" + chain;
    return chain;
  }

  // Declared before the engine, which is built on it; members are made in this order and destroyed
  // in reverse, so the store outlives the engine.
  Store store;
  Engine engine{store};
  std::ostringstream out, err;
};

// --- Lexing --------------------------------------------------------------------

TEST(ScriptLexerTest, SplitsWordsAndKeepsWhatWasQuoted) {
  struct Case {
    const char* line;
    std::vector<ScriptWord> words;
  };
  // The true beside a word marks it as quoted, and the lexer has to keep that: it is how a later
  // check tells the text "True" from a bare True. Inside quotes a # is text, an empty pair is
  // still a word, and a carriage return at the line's end is dropped.
  const Case cases[] = {
      {"", {}},
      {"   # only a comment", {}},
      {"frames\t 3  ", {{"frames"}, {"3"}}},
      {"frames 3# no space before the comment", {{"frames"}, {"3"}}},
      {R"(expect prefs Music == "True")",
       {{"expect"}, {"prefs"}, {"Music"}, {"=="}, {"True", true}}},
      {R"("two words" "# not a comment" "")",
       {{"two words", true}, {"# not a comment", true}, {"", true}}},
      {R"("say \"hi\"" "a\\b" "1\n2")", {{"say \"hi\"", true}, {"a\\b", true}, {"1\n2", true}}},
      {"frames 3\r", {{"frames"}, {"3"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lexScriptLine(c.line), c.words) << c.line;
}

TEST(ScriptLexerTest, RejectsMalformedQuotes) {
  struct Case {
    const char* line;
    const char* error;
  };
  // In the second case the line ends on a backslash, so no closing quote follows and the message
  // is the same as for a quote left open.
  const Case cases[] = {
      {R"(prefs.string A "open)", "a quoted word is not closed: add the closing \""},
      {R"(prefs.string A "ends in \)", "a quoted word is not closed: add the closing \""},
      {R"(prefs.string A "tab\t")",
       "unknown escape \\t in a quoted word; the escapes are \\\", \\\\ and \\n"},
      {R"(prefs.string A "a"b)",
       "the quoted word \"a\" runs into the next one; put a space after the closing quote"},
      {R"(prefs.string A a"b")", "a quote inside the word a\"; quote the whole word instead"},
  };
  for (const Case& c : cases) {
    try {
      lexScriptLine(c.line);
      // Reached only when the lexer accepted the line; without it a bad line that threw nothing
      // would pass unnoticed.
      ADD_FAILURE() << "accepted " << c.line;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.line;
    }
  }
}

// --- Values --------------------------------------------------------------------

TEST(ScriptValuesTest, ReadsOnlyPlainDecimalNumbers) {
  struct Case {
    const char* word;
    std::optional<double> decimal;
    std::optional<int64_t> whole;
  };
  // An empty optional means the word is refused. The last case splits the two parsers: twenty
  // nines fit a double, as 1e20, but not a 64-bit integer, so only the decimal reading succeeds.
  const Case cases[] = {
      {"-3", -3, -3},    {"0.5", 0.5, std::nullopt},
      {"12", 12, 12},    {"1e5", {}, {}},
      {".5", {}, {}},    {"5.", {}, {}},
      {"+1", {}, {}},    {"0x10", {}, {}},
      {"", {}, {}},      {"-", {}, {}},
      {"1.2.3", {}, {}}, {"99999999999999999999", 1e20, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseDecimal(c.word), c.decimal) << c.word;
    EXPECT_EQ(parseWholeNumber(c.word), c.whole) << c.word;
  }
}

TEST(ScriptValuesTest, FloatsWithinToleranceAreEqualForEveryOperator) {
  struct Case {
    double actual, expected;
    bool eq, ne, lt, le, gt, ge;
  };
  // A gap of 0.00005 counts as equal, so Less and Greater are false while LessEqual and
  // GreaterEqual are true. A gap of 0.0002 is a real difference. The first case is the everyday
  // one: 0.1f widened to a double is not exactly 0.1.
  const Case cases[] = {
      {0.1f, 0.1, true, false, false, true, false, true},
      {0.10005, 0.1, true, false, false, true, false, true},
      {0.09995, 0.1, true, false, false, true, false, true},
      {0.1002, 0.1, false, true, false, false, true, true},
      {0.0998, 0.1, false, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    double a = c.actual, e = c.expected, t = kFloatTolerance;
    EXPECT_EQ(compareNumbers(CompareOp::Equal, a, e, t), c.eq) << a;
    EXPECT_EQ(compareNumbers(CompareOp::NotEqual, a, e, t), c.ne) << a;
    EXPECT_EQ(compareNumbers(CompareOp::Less, a, e, t), c.lt) << a;
    EXPECT_EQ(compareNumbers(CompareOp::LessEqual, a, e, t), c.le) << a;
    EXPECT_EQ(compareNumbers(CompareOp::Greater, a, e, t), c.gt) << a;
    EXPECT_EQ(compareNumbers(CompareOp::GreaterEqual, a, e, t), c.ge) << a;
  }
}

// --- Object paths --------------------------------------------------------------

TEST(ObjectPathTest, PicksTheFirstActiveMatchAndMatchesAncestorsAtAnyDepth) {
  World w;
  // The objects exist only once "start" has loaded the menu; before that each lookup would find
  // nothing.
  ASSERT_EQ(w.run("start").status, ScenarioStatus::Passed);
  struct Case {
    const char* path;
    const char* found;
  };
  const Case cases[] = {
      {"NL", "winScreen/box/NL"},            // the hidden panel/NL comes first but is inactive
      {"panel/NL", "panel/NL"},              // the only match wins though inactive
      {"winScreen/NL", "winScreen/box/NL"},  // an ancestor, not the parent
      {"winScreen/box/NL", "winScreen/box/NL"},
      {"item", "shelf1/item"},  // none active: the first
      {"shelf2/item", "shelf2/item"},
      {"marker", "Static/marker"},  // kept objects come first in scene order
      {"NL/winScreen", "none"},     // names run from the top down
      {"box/winScreen/NL", "none"},
      {"ghost", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(w.where(c.path), c.found) << c.path;
  // An empty name anywhere makes the path itself invalid, which parse reports by returning
  // nothing. A well-formed path with no match, like "ghost", parses and then resolves to null.
  for (const char* bad : {"a//b", "/a", "a/", ""}) EXPECT_FALSE(ObjectPath::parse(bad)) << bad;
}

// --- Checks --------------------------------------------------------------------

struct ScriptCase {
  const char* script;  // runs after "start"
  ScenarioStatus status;
  const char* err;  // the printed line without "t.scn:"
};

// Gives each case its own World, so stored keys, clicks and log lines cannot leak into the next
// one. Standard output must stay empty throughout, since checks speak only through err.
void runCases(std::span<const ScriptCase> cases) {
  for (const ScriptCase& c : cases) {
    World w;
    World::Result r = w.run(std::string("start\n") + c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    // An empty expected text means that nothing at all may be printed, not a bare "t.scn:" prefix.
    EXPECT_EQ(r.err, c.err[0] ? "t.scn:" + std::string(c.err) + "\n" : "") << c.script;
    EXPECT_EQ(r.out, "") << c.script;
  }
}

TEST(ScenarioRunnerTest, EachCheckPassesOrSaysWhatItExpectedAndGot) {
  constexpr auto Pass = ScenarioStatus::Passed;
  constexpr auto Fail = ScenarioStatus::Failed;
  // Positions allow more slack than the tolerance test above: a z of 3.0005 passes for 3, although
  // a gap of 0.0002 already counts as different there, and 3.01 fails.
  const ScriptCase cases[] = {
      // prefs: numbers numerically, texts as text, a missing key or another type fails.
      {"prefs.int A 5\nexpect prefs A == 5\nexpect prefs A >= 4.5\nexpect prefs A != 6", Pass, ""},
      {"prefs.int A 5\nexpect prefs A < 5", Fail, "3: expected prefs A < 5, got 5"},
      {"prefs.float F 0.1\nexpect prefs F == 0.10005\nexpect prefs F > 0", Pass, ""},
      {"prefs.float F 1\nexpect prefs F == 1.001", Fail, "3: expected prefs F == 1.001, got 1.0"},
      {"prefs.string S \"a b\"\nexpect prefs S == \"a b\"\nexpect prefs S != \"c\"", Pass, ""},
      {"prefs.string S abc\nexpect prefs S == 5", Fail, "3: expected prefs S == 5, got \"abc\""},
      {"prefs.int A 0\nexpect prefs A == \"0\"", Fail, "3: expected prefs A == \"0\", got 0"},
      {"expect prefs Nope != 3", Fail, "2: expected prefs Nope != 3, got missing"},
      {"prefs.int A 1\nexpect prefs A present\nexpect prefs B missing", Pass, ""},
      {"expect prefs B present", Fail, "2: expected prefs B present, got missing"},
      {"prefs.string B \"x\"\nexpect prefs B missing", Fail,
       "3: expected prefs B missing, got \"x\""},
      // Labels, of a label object or of a button (its first child's).
      {"expect text gauge == \"Ready\"\nexpect text NL == \"Next\"\nexpect text NL != Hidden", Pass,
       ""},
      {"expect text panel/NL == \"Next\"", Fail,
       "2: expected text panel/NL == \"Next\", got \"Hidden\""},
      {"expect fontsize NL == 40\nexpect fontsize gauge < 33", Pass, ""},
      {"expect fontsize gauge > 32", Fail, "2: expected fontsize gauge > 32, got 32"},
      {"expect active NL true\nexpect active panel/NL false", Pass, ""},
      {"expect active panel/NL true", Fail, "2: expected active panel/NL true, got false"},
      {"expect interactable NL true\nexpect interactable locked false", Pass, ""},
      {"expect interactable locked true", Fail, "2: expected interactable locked true, got false"},
      {"expect image gauge == achOther\nexpect image gauge != achNor", Pass, ""},
      {"expect image gauge == achNor", Fail,
       "2: expected image gauge == \"achNor\", got \"achOther\""},
      {"expect position PlayerCar 1 2 3.0005", Pass, ""},
      {"expect position PlayerCar 1 2 3.01", Fail,
       "2: expected position PlayerCar (1, 2, 3.01), got (1.0, 2.0, 3.0)"},
      // Fields by name, any kind, arrays by index.
      {"expect field gauge clicks == 0\nexpect field gauge goldTimes[2] > 25\n"
       "expect field gauge title == \"\"\nexpect field gauge lit == false\n"
       "expect field gauge offset == 0 0 0\nexpect field gauge target == PlayerCar\n"
       "expect field Static musics[1] == menu",
       Pass, ""},
      {"expect field gauge goldTimes[0] >= 11", Fail,
       "2: expected field gauge goldTimes[0] >= 11, got 10"},
      {"expect field gauge target != PlayerCar", Fail,
       "2: expected field gauge target != PlayerCar, got PlayerCar"},
      {"expect scene == 0\nexpect timescale == 1\nexpect audio playing", Pass, ""},
      {"expect scene > 0", Fail, "2: expected scene > 0, got 0"},
      {"expect timescale == 0", Fail, "2: expected timescale == 0, got 1.0"},
      {"expect audio paused", Fail, "2: expected audio paused, got playing"},
      // Music: the player's clip, as an index into the list on "Static".
      {"expect music == 1\nexpect music playing", Pass, ""},
      {"expect music == 0", Fail, "2: expected music == 0, got 1"},
      {"call Static Swap unlisted\nexpect music == -1", Pass, ""},
      {"expect music stopped", Fail, "2: expected music stopped, got playing"},
      {"call gauge Note \"hello there\"\nexpect log \"hello there\"", Pass, ""},
      {"call gauge Note one\nexpect log two", Fail,
       "3: expected log \"two\", got no such line; the last is \"one\""},
      {"expect log two", Fail, "2: expected log \"two\", got an empty log"},
  };
  runCases(cases);
}

TEST(ScenarioRunnerTest, PathsFindObjectsByWhatTheyCarryAndHoldWhateverTheirNames) {
  constexpr auto Pass = ScenarioStatus::Passed;
  constexpr auto Fail = ScenarioStatus::Failed;
  constexpr auto Stop = ScenarioStatus::CannotRun;
  // Failed means the check was read and the answer was wrong; CannotRun means there was nothing to
  // compare. Quotes matter for "#Pick(3)": bare, the # starts a comment, so press is left without
  // a path. Braces put a name into a word, so "{name:rows[0]}ColorCount" becomes the key
  // CoupeColorCount, while messages show the word as it was written.
  const ScriptCase cases[] = {
      // An array entry by its field; a class by the behaviour; the i-th carrier, active or not.
      {"load 2\nexpect name rows[1] == \"Van\"\nexpect name @Shelf == \"shop\"\n"
       "expect name @Shelf[1] == \"spare\"\nexpect active @Shelf[1] false",
       Pass, ""},
      {"load 2\nexpect name rows[0] == \"Van\"", Fail,
       "3: expected name rows[0] == \"Van\", got \"Coupe\""},
      {"load 2\nexpect name list/rows[1] == \"Van\"\nexpect count list/rows[0] == 1", Pass, ""},
      {"load 2\nexpect name @Shelf[2] == \"x\"", Stop, "3: there is no object @Shelf[2]"},
      // A button by the operation it calls, and by its argument.
      {"load 2\npress \"#Pick(3)\"\nexpect field shop picked == 3\npress \"#Pick(2)\"\n"
       "expect field shop picked == 2\npress \"#Rate\"\nexpect opened == "
       "\"https://example.test/skidpad?id=1\"",
       Pass, ""},
      {"load 2\nexpect opened == \"x\"", Fail, "3: expected opened == \"x\", got \"\""},
      {"load 2\npress \"#Pick(9)\"", Stop, "3: there is no object #Pick(9)"},
      {"load 2\npress #Pick(3)", Stop, "3: press: missing PATH (usage: press PATH)"},
      // Names of entries inside keys and texts: objects, and materials of a list.
      {"load 2\nprefs.int \"{name:rows[0]}ColorCount\" 1\nexpect prefs CoupeColorCount == 1\n"
       "expect paint body == \"{name:paints[0]} (Instance)\"\nexpect paint body 1 == \"M2 "
       "(Instance)\"\n"
       "expect name shop/paints[1] == \"M2\"",
       Pass, ""},
      {"load 2\nexpect paint body == \"{name:paints[1]} (Instance)\"", Fail,
       "3: expected paint body == \"{name:paints[1]} (Instance)\", got \"N1 (Instance)\""},
      {"load 2\nexpect paint body 2 == x", Stop,
       "3: the renderer of body has 2 material slots, so no slot 2"},
      {"load 2\nexpect paint body == \"{name:paints[5]}\"", Stop,
       "3: paints[5] is past the end: paints has 2 entries"},
      {"expect count item == 2\nexpect count NL > 1\nexpect count ghost == 0", Pass, ""},
      {"expect count NL == 1", Fail, "2: expected count NL == 1, got 2"},
  };
  runCases(cases);
  // Finders that are cut off or lack a name are refused by parse, before any scene is searched.
  for (const char* bad : {"@", "#", "@A[", "#Op(", "#(x)", "a/@"})
    EXPECT_FALSE(ObjectPath::parse(bad)) << bad;
}

TEST(ScenarioRunnerTest, PlacesColoursVolumesAndScrollingReadWhatTheGameHolds) {
  constexpr auto Pass = ScenarioStatus::Passed;
  constexpr auto Fail = ScenarioStatus::Failed;
  constexpr auto Stop = ScenarioStatus::CannotRun;
  // The count of numbers decides what a color check reads: "body 1 0 0 1" is four, the colour of
  // the first slot, while "body 1 0 1 0 1" is five, slot 1 and then its green. Angles wrap, so -90
  // reads back as 270. Scrolling by 0.1 moves 60 of the 600 of content, which is 60 / 400 = 0.15
  // of the way, and large steps stop at 0 or 1.
  const ScriptCase cases[] = {
      {"load 2\nplace body 1 2 3 0 90 0\nexpect position body 1 2 3\nexpect rotation body 0 90 0\n"
       "expect localposition wheel 0 0 2\nexpect position wheel 3 2 3",
       Pass, ""},
      {"load 2\nplace body 0 0 0 0 -90 0\nexpect rotation body 0 270 0", Pass, ""},
      {"load 2\nplace body 0 0 0 0 90 0\nexpect rotation body 0 91 0", Fail,
       "4: expected rotation body (0, 91, 0), got (0.0, 89.99999, 0.0)"},
      {"load 2\nexpect localposition wheel 0 0 3", Fail,
       "3: expected localposition wheel (0, 0, 3), got (0.0, 0.0, 2.0)"},
      {"set gauge offset PlayerCar\nexpect field gauge offset == 1 2 3", Pass, ""},
      {"load 2\nexpect color shop bay 255 0 0 1\nexpect color body 1 0 1 0 1\n"
       "expect color body 1 0 0 1",
       Pass, ""},
      {"load 2\nexpect color body 1 1 0 0 1", Fail,
       "3: expected color body 1 1 0 0 1, got 0.0 1.0 0.0 1.0"},
      {"load 2\nexpect color shop picked 1 1 1 1", Stop,
       "3: picked of shop does not hold a material"},
      {"load 2\nexpect volume body == 0.25\nexpect volume music == 1", Pass, ""},
      {"load 2\nexpect volume body > 0.25", Fail, "3: expected volume body > 0.25, got 0.25"},
      // 600 of content in a 200 view: half the content is 300 of the 400 it can move.
      {"load 2\nexpect scroll list == 0\nscroll list 0.5\nexpect scroll list == 0.75\n"
       "scroll list 1\nexpect scroll list == 1\nscroll list -5\nexpect scroll list == 0",
       Pass, ""},
      {"load 2\nscroll list 0.1\nexpect scroll list == 0.1", Fail,
       "4: expected scroll list == 0.1, got 0.15"},
      {"scroll gauge 1", Stop, "2: gauge has no scroll view"},
      {"prefs.int A 1\nprefs.delete A\nexpect prefs A missing\nprefs.delete B", Pass, ""},
      {"expect quality == High\nexpect handling == semiarcade\nexpect controls == buttons", Pass,
       ""},
      {"expect quality != High", Fail, "2: expected quality != High, got High"},
      {"expect quality == Best", Stop,
       "2: expect quality: NAME must be one of Low, Medium, High, Ultra, not Best"},
      {"expect camera == chase", Stop, "2: this game has no vehicle package, so no chase camera"},
      {"expect control true", Stop, "2: PlayerCar has no vehicle"},
  };
  runCases(cases);
}

TEST(ScenarioRunnerTest, ALineThatCannotRunSaysWhy) {
  constexpr auto Stop = ScenarioStatus::CannotRun;
  // The car and ads cases show an order: a command's words are checked first, so "car skid -1"
  // complains about the number, and only a well-formed command goes on to report that the vehicle
  // is absent. In a repeat, the message names the inner command, not the repeat.
  const ScriptCase cases[] = {
      {"jump 3", Stop, "2: unknown command jump"},
      {"frames x", Stop, "2: frames: N must be a whole number, not x"},
      {"frames -1", Stop, "2: frames: N must be at least 0, not -1"},
      {"frames", Stop, "2: frames: missing N (usage: frames N)"},
      {"frames 1 2", Stop, "2: frames: unexpected 2 (usage: frames N)"},
      {"dt 0", Stop, "2: dt: SECONDS must be above 0, not 0"},
      {"seed -1", Stop, "2: seed: N must be at least 0, not -1"},
      {"date 2025-02-29", Stop, "2: date: 2025-02 has no day 29"},
      {"date 2024-13-01", Stop, "2: date: there is no month 13 in 2024-13-01"},
      {"date 15.01.2026", Stop,
       "2: date: the date must be written YYYY-MM-DD, as in 2026-01-15, not 15.01.2026"},
      {"start", Stop, "2: the game has already started"},
      {"expect prefs A == True", Stop,
       "2: expect prefs: VALUE must be a number, or a text in quotes such as \"True\", not True"},
      {"expect prefs A < \"x\"", Stop,
       "2: expect prefs: a text compares with == or != only, not <"},
      {"expect text gauge < \"x\"", Stop, "2: expect text: OP must be == or !=, not <"},
      {"expect colour gauge", Stop,
       "2: expect: there is no check colour; one of prefs, text, fontsize, active, interactable, "
       "image, position, field, scene, timescale, audio, music, log, localposition, rotation, "
       "name, count, scroll, "
       "control, handling, camera, controls, quality, volume, paint, color, opened, ads"},
      {"press ghost", Stop, "2: there is no object ghost"},
      {"press winScreen//NL", Stop,
       "2: press: the path winScreen//NL has an empty name between its slashes"},
      {"press panel/NL", Stop, "2: button 'NL' is hidden"},
      {"press locked", Stop, "2: button 'locked' is not interactable"},
      {"press gauge", Stop, "2: gauge has no button"},
      {"expect text marker == x", Stop, "2: marker has no label"},
      {"set gauge clicks many", Stop, "2: set: VALUE must be a whole number, not many"},
      {"set gauge goldTimes 3", Stop,
       "2: goldTimes of gauge is a list; pick an entry, as in goldTimes[0]"},
      {"set gauge goldTimes[3] 1", Stop,
       "2: goldTimes[3] is past the end: goldTimes of gauge has 3 entries"},
      {"set gauge clicks[0] 1", Stop, "2: clicks of gauge is not a list; drop the index"},
      {"set gauge wheels 4", Stop, "2: no behaviour on gauge has a field wheels"},
      {"set gauge offset 1 2", Stop, "2: set: missing VALUE Z (usage: set PATH FIELD VALUE)"},
      {"set gauge target ghost", Stop, "2: there is no object ghost"},
      {"set Static musics[0] x", Stop, "2: musics[0] of Static cannot take \"x\""},
      {"call gauge Fly", Stop, "2: no behaviour on gauge has an operation Fly"},
      {"call gauge Add", Stop, "2: Add takes an int, got 0 words"},
      {"call gauge Click now", Stop, "2: Click takes no arguments, got 1 word"},
      {"call gauge Add 1.5", Stop, "2: call: argument 1 must be a whole number, not 1.5"},
      {"call gauge Aim marker/x", Stop, "2: there is no object marker/x"},
      {"enter gauge", Stop, "2: gauge has no trigger volume"},
      {"toggle light maybe", Stop, "2: toggle: the state must be true or false, not maybe"},
      {"dump everything", Stop, "2: dump: there is no dump of everything; dump prefs or dump tree"},
      {"load 7", Stop, "2: there is no scene with build index 7"},
      {"repeat 3", Stop, "2: repeat: missing COMMAND (usage: repeat N COMMAND...)"},
      {"repeat 2 frames x", Stop, "2: frames: N must be a whole number, not x"},
      // The vehicle and the advertising provider are checked, then missing.
      {"car speed fast", Stop, "2: car speed: KMH must be a number such as -3 or 0.5, not fast"},
      {"car skid -1", Stop, "2: car skid: N must be at least 0, not -1"},
      {"car fly", Stop,
       "2: car: there is no action fly; one of speed, position, rotation, drifting, direction, "
       "skid, hit"},
      {"car position 1 2 3", Stop,
       "2: car commands need the vehicle, which this build does not have yet"},
      {"car hit", Stop, "2: car commands need the vehicle, which this build does not have yet"},
      {"ads failed", Stop, "2: ads failed: missing TEXT (usage: ads failed TEXT)"},
      {"ads reward now", Stop, "2: ads reward: unexpected now (usage: ads reward)"},
      {"ads show-failed \"no fill\"", Stop,
       "2: ads commands need the advertising provider, which this build does not have yet"},
  };
  runCases(cases);
}

TEST(ScenarioRunnerTest, FramesRunOnlyWhileTheGameIsOpenAndABadLineStopsTheScriptBeforeAnyRuns) {
  World w;
  World::Result r = w.run("frames 1");
  EXPECT_EQ(r.status, ScenarioStatus::CannotRun);
  EXPECT_EQ(r.err, "t.scn:1: the game has not started yet; write start first\n");

  World late;
  r = late.run("prefs.int A 1\nstart\n\n# fine so far\nframes 1.5\n");
  EXPECT_EQ(r.err, "t.scn:5: frames: N must be a whole number, not 1.5\n");
  EXPECT_FALSE(late.store.hasKey("A"));
  EXPECT_EQ(late.engine.activeScene().index, -1);

  // A game that closes itself runs its quit steps after that frame and no frame after.
  World closing;
  // Close is called before the title is set, yet the title "closed" reaches the store, so the quit
  // steps wait for the next frame. "frames 5" runs one frame and drops the other four without an
  // error; checks still work afterwards, but a new "frames 1" is refused.
  r = closing.run(
      "start\ncall gauge Close\nset gauge title closed\nframes 5\nexpect scene == 0\nframes 1");
  EXPECT_EQ(r.err, "t.scn:6: the game has quit; no more frames run\n");
  // One frame from "start" and the single frame of "frames 5" during which the game closed.
  EXPECT_EQ(closing.engine.time().frameCount, 2u);
  EXPECT_EQ(closing.store.getString("quit gauge"), "closed");
}

// --- Commands ------------------------------------------------------------------

TEST(ScenarioRunnerTest, PressRunsTheBindingsAndTheSceneItAsksForLoadsNextFrame) {
  World w;
  // The press only asks for City, so the scene is still 0 until a frame has run. "load 0" differs:
  // the scene is there on the very next line, with a newly built gauge whose count is back to 0.
  World::Result r = w.run(
      "start\npress winScreen/NL\nexpect field gauge clicks == 1\n"
      "press city\nexpect scene == 0\nframes 1\nexpect scene == 1\n"
      "expect active marker true\nexpect field CarSpawnManager clicks == 0\n"
      "load 0\nexpect scene == 0\nexpect field gauge clicks == 0");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, ScenarioStatus::Passed);
}

TEST(ScenarioRunnerTest, SetAndCallConvertWordsByTheFieldsAndParametersKinds) {
  World w;
  // Later lines overwrite or build on earlier ones: 7 and then Add 3 gives 10, and Place replaces
  // the offset that was set as (1, -2, 0.5).
  World::Result r = w.run(
      "start\n"
      "set gauge clicks 7\nset gauge speed 2.5\nset gauge lit true\nset gauge title \"a b\"\n"
      "set gauge offset 1 -2 0.5\nset gauge goldTimes[1] 99\nset gauge target marker\n"
      "call gauge Add 3\ncall gauge Place 4 5 6\ncall checkpoint Aim NL\ncall checkpoint Rename "
      "\"x y\"\n"
      "toggle light true\n");
  // Stops here on a script error, since the gauge lookups below rely on the started scene.
  ASSERT_EQ(r.err, "");
  Gauge& g = w.gauge("gauge");
  EXPECT_EQ(g.clicks, 10);
  EXPECT_FLOAT_EQ(g.speed, 2.5f);
  EXPECT_TRUE(g.lit);
  EXPECT_EQ(g.title, "a b");
  EXPECT_EQ(g.offset, (Vec3{4, 5, 6}));
  EXPECT_EQ(g.goldTimes, (std::vector<int>{10, 99, 30}));
  // The script said only "marker"; Static's child and the Menu's own object both match, and the
  // kept one comes first.
  EXPECT_EQ(g.target.get(), ObjectPath::parse("Static/marker")->resolve(w.engine));
  Gauge& checkpoint = w.gauge("checkpoint");
  EXPECT_EQ(checkpoint.target.get(), ObjectPath::parse("winScreen/NL")->resolve(w.engine));
  EXPECT_EQ(checkpoint.title, "x y");
}

TEST(ScenarioRunnerTest, EnterAndExitReportTheTaggedColliderToTheTrigger) {
  World w;
  ASSERT_EQ(w.run("start\nenter checkpoint\nexit checkpoint\nenter checkpoint Enemy").err, "");
  EXPECT_EQ(w.gauge("checkpoint").contacts,
            (std::vector<std::string>{"enter Player PlayerCar", "exit Player PlayerCar",
                                      "enter Enemy nothing"}));
}

TEST(ScenarioRunnerTest, RepeatRunsTheRestOfTheLineAndNests) {
  World w;
  // Nested repeats multiply, 2 times 3 giving 6 frames, and a count of 0 runs nothing, so the 9
  // frames do not appear in the total.
  ASSERT_EQ(
      w.run("start\nrepeat 3 call gauge Click\nrepeat 2 repeat 3 frames 1\nrepeat 0 frames 9").err,
      "");
  EXPECT_EQ(w.gauge("gauge").clicks, 3);
  EXPECT_EQ(w.engine.time().frameCount, 1u + 6u);
}

TEST(ScenarioRunnerTest, SecondsCountsWholeFramesDespiteFloatRounding) {
  struct Case {
    float dt;
    double seconds;
    int64_t frames;
  };
  // Time is rounded up to whole frames, but not by a stray float error. 2.1 / 0.7f comes out
  // slightly above 3 and must still give 3, not 4, while 1.001 seconds at 60 frames a second is
  // 60.06 frames and does need 61.
  const Case cases[] = {
      {1.0f / 60, 1, 60}, {1.0f / 60, 600, 36000}, {1.0f / 60, 0.5, 30}, {0.7f, 2.1, 3},
      {0.1f, 0.3, 3},     {1.0f / 60, 0.01, 1},    {1.0f / 60, 0, 0},    {1.0f / 60, 1.001, 61},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScenarioSession::framesFor(c.seconds, c.dt), c.frames) << c.dt << " " << c.seconds;

  World w;
  ASSERT_EQ(w.run("dt 0.7\nstart\nseconds 2.1").err, "");
  // One frame from "start" and three of 0.7 seconds for the 2.1 asked for.
  EXPECT_EQ(w.engine.time().frameCount, 1u + 3u);
}

TEST(ScenarioRunnerTest, DateSeedAndQuitReachTheGame) {
  World w;
  // The script has no quit line: the runner ends the game itself when the script is done, and that
  // writes the title under "quit gauge".
  ASSERT_EQ(w.run("date 2024-02-29\nseed 7\nstart\nset gauge title bye").err, "");
  EXPECT_EQ(w.engine.time().today, (Date{2024, 2, 29}));
  Random seven(7);
  // Holds only while the fixture draws no random number during "start"; a behaviour that did would
  // move the engine's sequence on and break this comparison.
  EXPECT_EQ(w.engine.random().value(), seven.value());
  EXPECT_EQ(w.store.getString("quit gauge"), "bye");  // the quit steps ran at the end

  // A failed check stops the script, but the game is still closed properly, so whatever a game
  // saves on quitting is saved here too.
  World failed;
  EXPECT_EQ(failed.run("start\nset gauge title early\nexpect scene == 3").status,
            ScenarioStatus::Failed);
  EXPECT_EQ(failed.store.getString("quit gauge"), "early");
}

TEST(ScenarioRunnerTest, DumpsPrintThePrefsSortedAndTheTreeIndented) {
  World w;
  // The keys are written in the order b, a, c, so a dump in order of writing would not match the
  // sorted one expected below.
  World::Result r = w.run(
      "prefs.string b \"say \\\"hi\\\"\"\nprefs.float a 2\nprefs.int c -1\ndump prefs\n"
      "start\nload 1\ndump tree");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "a = 2.0\nb = \"say \\\"hi\\\"\"\nc = -1\n"
            "Static [active]\n  marker [active]\nCarSpawnManager [active]\n");

  World menu;
  r = menu.run("start\ndump tree");
  // The dump shows an object's own switch, so NL reads [active] under an inactive panel, while
  // "expect active panel/NL" takes the parents into account and says false.
  EXPECT_NE(r.out.find("panel [inactive]\n  NL [active]\n    NLText [active]\n"), std::string::npos)
      << r.out;
}

TEST(ScenarioRunnerTest, VerboseEchoesEachLineAsItRuns) {
  World w;
  // Built on this World's own streams, because run reads its Result from them.
  ScenarioRunner runner(w.engine, w.store, w.hooks(), w.out, w.err);
  runner.setVerbose(true);
  World::Result r = w.run("start\n  frames 2   # two\nexpect scene == 4", &runner);
  // The echo drops the indent but keeps the inner spacing and the comment. The failing line is
  // echoed too, since the echo comes before the line runs.
  EXPECT_EQ(r.out, "t.scn:1: start\nt.scn:2: frames 2   # two\nt.scn:3: expect scene == 4\n");
  EXPECT_EQ(r.err, "t.scn:3: expected scene == 4, got 0\n");
}

// A stand-in vehicle that records what the runner hands it.
class RecordingVehicle : public ScenarioExtension {
 public:
  // Keeps a reference to the caller's list, which must outlive the runner that owns this object;
  // the test below declares the list before the runner.
  explicit RecordingVehicle(std::vector<std::string>& seen) : seen_(seen) {}
  bool handles(std::string_view command) const override { return command == "car"; }
  void run(const ExtensionCommand& c) override {
    // Stands for a vehicle that cannot carry out a valid command: the runner turns the exception
    // into CannotRun and puts the script's line number in front of the text.
    if (c.action == "hit") throw ScriptError("no car has spawned");
    std::string line = c.command + " " + c.action;
    // Arguments arrive already converted, which the printed form shows: the speed 120 becomes
    // 120.0, the skid count stays 4, and the three position words arrive as one vector.
    for (const Value& v : c.args) line += " " + formatValue(v);
    seen_.push_back(line);
  }

 private:
  std::vector<std::string>& seen_;
};

TEST(ScenarioRunnerTest, AnExtensionRunsTheCheckedCommandsOfItsFamily) {
  World w;
  std::vector<std::string> seen;
  ScenarioRunner runner(w.engine, w.store, w.hooks(), w.out, w.err);
  // The runner takes ownership, so the test keeps no pointer and checks what arrived through the
  // list.
  runner.addExtension(std::make_unique<RecordingVehicle>(seen));
  // With an extension that handles "car", the same commands that stopped for want of a vehicle now
  // run, here even without a "start". The four lines before "car hit" are recorded, and the fifth
  // ends the script.
  World::Result r = w.run(
      "car speed 120\ncar position 1 2.5 -3\ncar drifting true\ncar skid 4\ncar hit\n", &runner);
  EXPECT_EQ(r.status, ScenarioStatus::CannotRun);
  EXPECT_EQ(r.err, "t.scn:5: no car has spawned\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"car speed 120.0", "car position (1.0, 2.5, -3.0)",
                                            "car drifting true", "car skid 4"}));
}

}  // namespace
}  // namespace sp

/*
 * Builds the checks that follow the word `expect`. parseExpect() picks a check from a table, and
 * its parser reads the words, composes a restatement of the line for reports and returns an
 * action. When run, the action reads the live value from the session and compares it; a mismatch
 * throws ExpectFailure with the restatement and the value found, while a script that cannot be
 * judged, for instance one naming a missing material, throws ScriptError. Numbers go through
 * holds(), which decides between exact and tolerant comparison, and texts, names and flags are
 * compared for equality only.
 */
#include "app/scenario/ScenarioExpect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Render.h"
#include "platform/ScrollView.h"
#include "platform/Vehicle.h"

namespace sp {
namespace {

// Euler angles pass through quaternions, so they get the widest match.
constexpr double kAngleTolerance = 0.01;
// More material slots than any renderer has; a bigger SLOT is a typo.
constexpr int64_t kMostSlots = 1024;

// Marked noreturn so that callers may use a pointer straight after testing it: `if (!stored)
// failed(...)` leaves it non-null on the next line.
[[noreturn]] void failed(const std::string& what, const std::string& got) {
  throw ExpectFailure(what, got);
}

// A word the way the script wrote it, for restating the check.
std::string written(const ScriptWord& w) { return w.quoted ? quoteText(w.text) : w.text; }

std::string written(std::span<const ScriptWord> words) {
  std::string out;
  // Quotes are put back word by word, so a report shows whether the script wrote 5 or "5", which
  // the prefs check treats differently.
  for (const ScriptWord& w : words) out += (out.empty() ? "" : " ") + written(w);
  return out;
}

std::string flagText(bool b) { return b ? "true" : "false"; }

// An expected number with the text it was written as; "0.5" makes the
// comparison a float one even against an int.
struct Expected {
  double value;
  bool isFloat;
  std::string text;
};

Expected expectedNumber(ScriptArgs& a, std::string_view name) {
  // The word is looked at before number() consumes it, because its spelling, lost in the double,
  // decides whether the comparison is a float one.
  const ScriptWord* w = a.peek();
  double value = a.number(name);
  return {value, writtenAsFloat(w->text), w->text};
}

bool holds(CompareOp op, double actual, bool actualIsFloat, const Expected& e) {
  // Two whole numbers must match exactly; a float on either side brings in the tolerance. A font
  // size of 24 against `24` is compared exactly, against `24.5` with tolerance.
  return compareNumbers(op, actual, e.value, actualIsFloat || e.isFloat ? kFloatTolerance : 0);
}

std::string restate(std::string_view check, const std::string& subject, CompareOp op,
                    const std::string& value) {
  // Gives for example `count winScreen/NL == 2`, the line as the script put it without the word
  // expect.
  return std::string(check) + " " + subject + " " + std::string(opText(op)) + " " + value;
}

ScenarioAction prefs(ScriptArgs& a, ScenarioSession& s) {
  std::string key = a.text("KEY");
  const ScriptWord* next = a.peek();
  // Quoting matters: only a bare `present` or `missing` selects this form.
  if (next && !next->quoted && (next->text == "present" || next->text == "missing")) {
    bool wanted = a.word("present|missing").text == "present";
    a.end();
    std::string what = "prefs " + key + " " + next->text;
    return [&s, key, wanted, what] {
      const StoreValue* stored = s.store().find(s.expandNames(key));
      // A stored value and a wish for `missing`, or the reverse, is the mismatch; the report then
      // gives the value itself, or says missing.
      if ((stored != nullptr) != wanted)
        failed(what, stored ? formatStoreValue(*stored) : "missing");
    };
  }
  CompareOp op = a.op(true);
  const ScriptWord& value = a.word("VALUE");
  a.end();
  std::string what = restate("prefs", key, op, written(value));
  // Quotes choose the type compared: `prefs Level == "5"` wants a stored text, `prefs Level == 5`
  // a stored number.
  if (value.quoted) {
    if (!isEquality(op))
      a.fail("a text compares with == or != only, not " + std::string(opText(op)));
    return [&s, key, op, text = value.text, what] {
      const StoreValue* stored = s.store().find(s.expandNames(key));
      // A missing key fails under any operator, so `!=` cannot pass by the key being absent.
      if (!stored) failed(what, "missing");
      const auto* str = std::get_if<std::string>(stored);
      // A number in the store fails here even under `!=`, as `str` is then null.
      if (!str || !compareEquality(op, *str == s.expandNames(text)))
        failed(what, formatStoreValue(*stored));
    };
  }
  // An unquoted word that is no number is refused while parsing, with a hint that texts need
  // quotes.
  std::optional<double> number = parseDecimal(value.text);
  if (!number)
    a.fail("VALUE must be a number, or a text in quotes such as \"True\", not " + value.text);
  Expected expected{*number, writtenAsFloat(value.text), value.text};
  return [&s, key, op, expected, what] {
    const StoreValue* stored = s.store().find(s.expandNames(key));
    if (!stored) failed(what, "missing");
    // Stays false for a stored text, so a number check on one fails whatever the operator.
    bool ok = false;
    if (const auto* i = std::get_if<int32_t>(stored)) ok = holds(op, *i, false, expected);
    if (const auto* f = std::get_if<float>(stored)) ok = holds(op, *f, true, expected);
    if (!ok) failed(what, formatStoreValue(*stored));
  };
}

ScenarioAction text(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  // false asks for an equality operator, since compareEquality() takes no ordering; checks on
  // numbers pass true.
  CompareOp op = a.op(false);
  std::string text = a.text("TEXT");
  a.end();
  std::string what = restate("text", path.text(), op, quoteText(text));
  return [&s, path, op, text, what] {
    const std::string& shown = s.label(path).text;
    // Expanded only now, while `what` keeps the text as the script wrote it.
    if (!compareEquality(op, shown == s.expandNames(text))) failed(what, quoteText(shown));
  };
}

ScenarioAction fontsize(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "N");
  a.end();
  std::string what = restate("fontsize", path.text(), op, expected.text);
  return [&s, path, op, expected, what] {
    int size = s.label(path).fontSize;
    if (!holds(op, size, false, expected)) failed(what, std::to_string(size));
  };
}

ScenarioAction active(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  bool wanted = a.flag("the state");
  a.end();
  std::string what = "active " + path.text() + " " + flagText(wanted);
  return [&s, path, wanted, what] {
    // Asks about the whole chain of parents, so an object switched on under a hidden parent counts
    // as inactive; `dump tree` shows the object's own flag instead.
    bool is = s.object(path).activeInHierarchy();
    if (is != wanted) failed(what, flagText(is));
  };
}

ScenarioAction interactable(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  bool wanted = a.flag("the state");
  a.end();
  std::string what = "interactable " + path.text() + " " + flagText(wanted);
  return [&s, path, wanted, what] {
    bool is = s.component<Button>(path, "button").interactable;
    if (is != wanted) failed(what, flagText(is));
  };
}

ScenarioAction image(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  CompareOp op = a.op(false);
  std::string name = a.text("NAME");
  a.end();
  std::string what = restate("image", path.text(), op, quoteText(name));
  return [&s, path, op, name, what] {
    const std::string& shown = s.component<Image>(path, "image").picture;
    if (!compareEquality(op, shown == s.expandNames(name))) failed(what, quoteText(shown));
  };
}

// Three expected coordinates, and the check's own words for them.
struct ExpectedVec {
  Expected x, y, z;
  std::string text() const { return "(" + x.text + ", " + y.text + ", " + z.text + ")"; }
};

ExpectedVec expectedVec(ScriptArgs& a) {
  // Separate statements fix the reading order X, Y, Z; as arguments of one function call the order
  // would be up to the compiler.
  Expected x = expectedNumber(a, "X");
  Expected y = expectedNumber(a, "Y");
  Expected z = expectedNumber(a, "Z");
  return {x, y, z};
}

// `position` and `localposition`: the world place, or the place under the parent.
ScenarioAction place(ScriptArgs& a, ScenarioSession& s, bool local) {
  ObjectPath path = a.path();
  ExpectedVec e = expectedVec(a);
  a.end();
  std::string what = (local ? "localposition " : "position ") + path.text() + " " + e.text();
  return [&s, path, e, local, what] {
    GameObject& o = s.object(path);
    Vec3 at = local ? o.localPosition : o.position();
    // Only closeness is tested, so these checks take no operator and a whole number such as 3 gets
    // the same tolerance as 3.0.
    auto near = [](float actual, const Expected& x) {
      return compareNumbers(CompareOp::Equal, actual, x.value, kPositionTolerance);
    };
    if (!near(at.x, e.x) || !near(at.y, e.y) || !near(at.z, e.z)) failed(what, formatValue(at));
  };
}

ScenarioAction position(ScriptArgs& a, ScenarioSession& s) { return place(a, s, false); }
ScenarioAction localposition(ScriptArgs& a, ScenarioSession& s) { return place(a, s, true); }

ScenarioAction rotation(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  ExpectedVec e = expectedVec(a);
  a.end();
  std::string what = "rotation " + path.text() + " " + e.text();
  return [&s, path, e, what] {
    Vec3 angles = s.object(path).eulerAngles();
    // 359.995 and -0.005 are the same turn.
    auto near = [](float actual, const Expected& x) {
      // The gap is brought into 0 to 360 and then measured the short way round: 359.995 against 0
      // gives 359.995, and 360 - 359.995 = 0.005 is within 0.01.
      double gap = std::fmod(std::fabs(actual - x.value), 360.0);
      return std::min(gap, 360.0 - gap) <= kAngleTolerance;
    };
    // Axes are compared one by one, so a different set of angles that describes the same
    // orientation does not match.
    if (!near(angles.x, e.x) || !near(angles.y, e.y) || !near(angles.z, e.z))
      failed(what, formatValue(angles));
  };
}

ScenarioAction name(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  CompareOp op = a.op(false);
  std::string text = a.text("NAME");
  a.end();
  std::string what = restate("name", path.text(), op, quoteText(text));
  return [&s, path, op, text, what] {
    std::string own = s.nameOf(path);
    if (!compareEquality(op, own == s.expandNames(text))) failed(what, quoteText(own));
  };
}

ScenarioAction count(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "N");
  a.end();
  std::string what = restate("count", path.text(), op, expected.text);
  return [&s, path, op, expected, what] {
    // Counts inactive matches too but not destroyed ones. No match gives 0 instead of an error, so
    // `count PATH == 0` can state that something is gone.
    auto n = static_cast<int>(path.resolveAll(s.engine()).size());
    if (!holds(op, n, false, expected)) failed(what, std::to_string(n));
  };
}

ScenarioAction scrollPosition(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "X");
  a.end();
  std::string what = restate("scroll", path.text(), op, expected.text);
  return [&s, path, op, expected, what] {
    // Passed as a float, so `scroll PATH == 1` gets the tolerance although 1 is written whole.
    float at = s.component<ScrollView>(path, "scroll view").position();
    if (!holds(op, at, true, expected)) failed(what, formatFloat(at));
  };
}

// Whether the field's value matches the expected words, read by the field's kind.
bool fieldHolds(ScenarioSession& s, const Value& actual, ValueKind kind, CompareOp op,
                ScriptArgs& value) {
  // Numbers take their own route, because the expected word may be a float for an int field: `0.5`
  // against an int is compared with tolerance.
  if (kind == ValueKind::Int || kind == ValueKind::Float) {
    Expected e = expectedNumber(value, "VALUE");
    value.end();
    if (const auto* i = std::get_if<int>(&actual)) return holds(op, *i, false, e);
    return holds(op, std::get<float>(actual), true, e);
  }
  // This can only be checked now, as the operator was accepted before the field's kind was known.
  if (!isEquality(op))
    throw ScriptError(std::string("the field holds ") + kindName(kind) +
                      ", which compares with == or != only");
  Value wanted = s.readValue(kind, value, "VALUE");
  value.end();
  if (kind == ValueKind::Vec3) {
    Vec3 a = std::get<Vec3>(actual), b = std::get<Vec3>(wanted);
    auto near = [](float p, float q) {
      return compareNumbers(CompareOp::Equal, p, q, kFloatTolerance);
    };
    // The three results are joined before the operator is applied, so `!=` holds as soon as one
    // component differs: (1, 2, 3) against (1, 2, 4).
    return compareEquality(op, near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z));
  }
  // Identity counts, not the name: both sides must point to the same object, and two empty
  // references are equal.
  if (kind == ValueKind::Object)
    return compareEquality(op,
                           std::get<ObjectRef>(actual).get() == std::get<ObjectRef>(wanted).get());
  return compareEquality(op, actual == wanted);
}

ScenarioAction field(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  FieldName name = a.field();
  CompareOp op = a.op(true);
  std::span<const ScriptWord> rest = a.rest();
  if (rest.empty()) a.fail("missing VALUE (usage: expect field PATH FIELD OP VALUE)");
  std::string what = "field " + path.text() + " " + name.text() + " " + std::string(opText(op)) +
                     " " + written(rest);
  return [&s, path, name, op, words = std::vector<ScriptWord>(rest.begin(), rest.end()), what] {
    FieldSlot slot = s.field(path, name);
    Value actual = slot.read();
    ScriptArgs value("expect field", "expect field PATH FIELD OP VALUE", words);
    if (!fieldHolds(s, actual, slot.field->kind, op, value)) failed(what, formatValue(actual));
  };
}

ScenarioAction scene(ScriptArgs& a, ScenarioSession& s) {
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "N");
  a.end();
  std::string what = "scene " + std::string(opText(op)) + " " + expected.text;
  return [&s, op, expected, what] {
    int index = s.engine().activeScene().index;
    if (!holds(op, index, false, expected)) failed(what, std::to_string(index));
  };
}

ScenarioAction timescale(ScriptArgs& a, ScenarioSession& s) {
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "X");
  a.end();
  std::string what = "timescale " + std::string(opText(op)) + " " + expected.text;
  return [&s, op, expected, what] {
    float scale = s.engine().time().timeScale;
    if (!holds(op, scale, true, expected)) failed(what, formatFloat(scale));
  };
}

ScenarioAction audio(ScriptArgs& a, ScenarioSession& s) {
  std::string state = a.text("paused|playing");
  a.end();
  if (state != "paused" && state != "playing")
    a.fail("the state must be paused or playing, not " + state);
  bool wantPaused = state == "paused";
  return [&s, wantPaused, state] {
    // Reads the engine's pause flag, not any single source, so `audio playing` says nothing about
    // whether a track is running; `music playing` asks that.
    bool paused = s.engine().audioPaused();
    if (paused != wantPaused) failed("audio " + state, paused ? "paused" : "playing");
  };
}

// The music player is the audio source on the persistent object "Static".
AudioSource& musicPlayer(ScenarioSession& s) {
  // Parsed on the first call and kept; the dereference needs no test because a plain word is a
  // well-formed element.
  static const ObjectPath kStatic = *ObjectPath::parse("Static");
  return s.component<AudioSource>(kStatic, "audio source, so there is no music player");
}

// The track's position in the `musics` list of the behaviour on "Static", by clip name.
int trackIndex(ScenarioSession& s) {
  AudioSource& player = musicPlayer(s);
  // The first behaviour with an array called musics decides, and later ones are not consulted.
  for (Behaviour* b : player.gameObject().getAll<Behaviour>()) {
    const FieldInfo* musics = b->classInfo().field("musics");
    if (!musics || !musics->isArray) continue;
    // Gives -1, as for a clip that is not in the list below, so an equality check against a real
    // track fails and reports -1.
    if (player.clip.name.empty()) return -1;
    for (size_t i = 0, n = musics->size(*b); i < n; ++i) {
      Value track = musics->get(*b, i);
      const auto* name = std::get_if<std::string>(&track);
      if (name && *name == player.clip.name) return static_cast<int>(i);
    }
    return -1;
  }
  throw ScriptError("no behaviour on Static has the list of tracks, musics");
}

ScenarioAction music(ScriptArgs& a, ScenarioSession& s) {
  const ScriptWord* next = a.peek();
  // Either state word selects this form; anything else is read as an operator and a track number.
  if (next && (next->text == "playing" || next->text == "stopped")) {
    bool wantPlaying = a.word("playing|stopped").text == "playing";
    a.end();
    return [&s, wantPlaying] {
      bool playing = musicPlayer(s).isPlaying();
      if (playing != wantPlaying)
        failed(wantPlaying ? "music playing" : "music stopped", playing ? "playing" : "stopped");
    };
  }
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "N");
  a.end();
  std::string what = "music " + std::string(opText(op)) + " " + expected.text;
  return [&s, op, expected, what] {
    int index = trackIndex(s);
    if (!holds(op, index, false, expected)) failed(what, std::to_string(index));
  };
}

ScenarioAction log(ScriptArgs& a, ScenarioSession& s) {
  std::string line = a.text("LINE");
  a.end();
  return [&s, line] {
    std::vector<std::string> lines = s.logSinceStart();
    // A whole line must match exactly, at any place in the log; no names are expanded in it.
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return;
    failed("log " + quoteText(line),
           lines.empty() ? "an empty log" : "no such line; the last is " + quoteText(lines.back()));
  };
}

// --- Settings of the engine and the vehicle package, by name -----------------

// A setting read as one of a fixed set of names; a name outside the set is a
// typo in the script, not a failed check.
using NameReader = std::string (*)(ScenarioSession&);

ScenarioAction namedSetting(ScriptArgs& a, ScenarioSession& s, std::string_view check,
                            std::vector<std::string_view> names, NameReader read) {
  CompareOp op = a.op(false);
  std::string wanted = a.text("NAME");
  a.end();
  // Without this test a misspelt name would make `!=` pass every time.
  if (std::find(names.begin(), names.end(), wanted) == names.end()) {
    std::string all;
    for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    a.fail("NAME must be one of " + all + ", not " + wanted);
  }
  std::string what = std::string(check) + " " + std::string(opText(op)) + " " + wanted;
  return [&s, op, wanted, read, what] {
    // read() must return names spelt as in the list, or `==` could never hold.
    std::string is = read(s);
    if (!compareEquality(op, is == wanted)) failed(what, is);
  };
}

std::string handlingName(ScenarioSession& s) {
  switch (s.engine().vehicleSettings().handling) {
    case HandlingPreset::Simulator:
      return "simulator";
    case HandlingPreset::SemiArcade:
      return "semiarcade";
    case HandlingPreset::Drift:
      return "drift";
  }
  // Reached only by a value outside the cases; it is not a name a script may write, so `==` fails
  // and reports it.
  return "?";
}

std::string controlsName(ScenarioSession& s) {
  // The script's words differ from the enumerators in places: TouchScreen is written `buttons` and
  // SteeringWheel `wheel`.
  switch (s.engine().vehicleSettings().control) {
    case MobileControl::Tilt:
      return "tilt";
    case MobileControl::TouchScreen:
      return "buttons";
    case MobileControl::SteeringWheel:
      return "wheel";
    case MobileControl::Joystick:
      return "joystick";
  }
  return "?";
}

std::string cameraName(ScenarioSession& s) {
  const VehiclePackage* vehicles = s.engine().vehicles();
  // Without vehicles there is no camera to judge, so this is a script error and not a failed
  // check.
  if (!vehicles) throw ScriptError("this game has no vehicle package, so no chase camera");
  switch (vehicles->cameraMode()) {
    case CameraMode::ThirdPersonChase:
      return "chase";
    case CameraMode::TopDown:
      return "topdown";
    case CameraMode::Cockpit:
      return "cockpit";
  }
  return "?";
}

std::string qualityName(ScenarioSession& s) {
  int level = s.engine().qualityLevel();
  std::string_view name = Engine::qualityName(level);
  // A level with no name is reported by number; since such text is not an accepted NAME, it
  // matches no `==` check.
  return name.empty() ? "level " + std::to_string(level) : std::string(name);
}

ScenarioAction handling(ScriptArgs& a, ScenarioSession& s) {
  // Each list here repeats the names its reader returns, so a new preset needs a change in both
  // places.
  return namedSetting(a, s, "handling", {"simulator", "semiarcade", "drift"}, handlingName);
}
ScenarioAction controls(ScriptArgs& a, ScenarioSession& s) {
  return namedSetting(a, s, "controls", {"tilt", "buttons", "wheel", "joystick"}, controlsName);
}
ScenarioAction camera(ScriptArgs& a, ScenarioSession& s) {
  return namedSetting(a, s, "camera", {"chase", "topdown", "cockpit"}, cameraName);
}
ScenarioAction quality(ScriptArgs& a, ScenarioSession& s) {
  return namedSetting(a, s, "quality", {"Low", "Medium", "High", "Ultra"}, qualityName);
}

ScenarioAction control(ScriptArgs& a, ScenarioSession& s) {
  bool wanted = a.flag("the state");
  a.end();
  return [&s, wanted] {
    // Kept after the first run; later runs still look the car up afresh, as only the parsed path
    // is stored.
    static const ObjectPath kCar = *ObjectPath::parse("PlayerCar");
    bool is = s.component<Vehicle>(kCar, "vehicle").controllable();
    if (is != wanted) failed("control " + flagText(wanted), flagText(is));
  };
}

ScenarioAction volume(ScriptArgs& a, ScenarioSession& s) {
  const ScriptWord& where = a.word("PATH");
  // A bare `music` means the music player; quoted, it is a path to an object of that name.
  bool music = !where.quoted && where.text == "music";
  std::optional<ObjectPath> path = ObjectPath::parse(where.text);
  if (!path) a.fail("the path " + where.text + " has an empty or malformed element");
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "X");
  a.end();
  std::string what = restate("volume", where.text, op, expected.text);
  return [&s, music, path = *path, op, expected, what] {
    float v = music ? musicPlayer(s).volume : s.component<AudioSource>(path, "audio source").volume;
    if (!holds(op, v, true, expected)) failed(what, formatFloat(v));
  };
}

// The renderer's material in a slot; error 2 when there is none to read.
const Material& slotMaterial(ScenarioSession& s, const ObjectPath& path, size_t slot) {
  const Renderer& r = s.component<Renderer>(path, "renderer");
  std::vector<MaterialRef> all = r.materials();
  // Slots count from 0, so a renderer with 2 materials accepts 0 and 1.
  if (slot >= all.size())
    throw ScriptError("the renderer of " + path.text() + " has " + std::to_string(all.size()) +
                      " material slots, so no slot " + std::to_string(slot));
  if (!all[slot])
    throw ScriptError("slot " + std::to_string(slot) + " of " + path.text() + " holds no material");
  return *all[slot];
}

ScenarioAction paint(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  size_t slot = 0;
  // SLOT is optional and recognised by what it is not: in `paint Car 1 == Red` the 1 is no
  // operator, so it is read as the slot; in `paint Car == Red` the slot stays 0.
  if (const ScriptWord* w = a.peek(); w && !parseCompareOp(w->text))
    slot = static_cast<size_t>(a.whole("SLOT", 0, kMostSlots));
  CompareOp op = a.op(false);
  std::string name = a.text("NAME");
  a.end();
  std::string what = restate("paint", path.text(), op, quoteText(name));
  return [&s, path, slot, op, name, what] {
    const std::string& shown = slotMaterial(s, path, slot).name;
    if (!compareEquality(op, shown == s.expandNames(name))) failed(what, quoteText(shown));
  };
}

ScenarioAction color(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  std::span<const ScriptWord> rest = a.rest();
  // Four words are the colour alone; a fifth before them is a slot or a field.
  std::optional<size_t> slot;
  std::optional<FieldName> field;
  // A reader of its own for the remaining words, which rest() took from `a`; so the end() below is
  // called on this one.
  ScriptArgs colour("expect color", "expect color PATH [SLOT|FIELD] R G B A", rest);
  // `color Car 2 1 0 0 1` is slot 2 with R 1, G 0, B 0, A 1; a first word that is no whole number
  // is taken as a field.
  if (rest.size() == 5) {
    if (parseWholeNumber(rest[0].text)) {
      slot = static_cast<size_t>(colour.whole("SLOT", 0, kMostSlots));
    } else {
      field = colour.field();
    }
  }
  // Declarators are evaluated in order, so the words are taken as R, G, B, A.
  Expected r = expectedNumber(colour, "R"), g = expectedNumber(colour, "G"),
           b = expectedNumber(colour, "B"), al = expectedNumber(colour, "A");
  colour.end();
  std::string what = "color " + path.text() + " " + written(rest);
  return [&s, path, slot, field, r, g, b, al, what] {
    Color c;
    if (field) {
      FieldSlot f = s.field(path, *field);
      // Only fields with a material accessor can be read; the accessor may still return nothing,
      // which is a separate error.
      if (!f.field->material)
        throw ScriptError(field->text() + " of " + path.text() + " does not hold a material");
      MaterialRef m = f.field->material(*f.behaviour, f.index);
      if (!m) throw ScriptError(field->text() + " of " + path.text() + " holds no material");
      c = m->color;
    } else {
      c = slotMaterial(s, path, slot.value_or(0)).color;
    }
    // Colour channels are matched with the tolerance used for positions, and alpha counts like the
    // others.
    auto near = [](float actual, const Expected& e) {
      return compareNumbers(CompareOp::Equal, actual, e.value, kPositionTolerance);
    };
    if (!near(c.r, r) || !near(c.g, g) || !near(c.b, b) || !near(c.a, al))
      failed(what, formatFloat(c.r) + " " + formatFloat(c.g) + " " + formatFloat(c.b) + " " +
                       formatFloat(c.a));
  };
}

ScenarioAction opened(ScriptArgs& a, ScenarioSession& s) {
  CompareOp op = a.op(false);
  std::string address = a.text("ADDRESS");
  a.end();
  std::string what = "opened " + std::string(opText(op)) + " " + quoteText(address);
  return [&s, op, address, what] {
    // Only the last address is compared, so one opened earlier cannot be checked after another has
    // followed.
    const std::string& last = s.engine().lastOpenedAddress();
    if (!compareEquality(op, last == s.expandNames(address))) failed(what, quoteText(last));
  };
}

// How often the game asked the advertising provider to load and to show.
ScenarioAction ads(ScriptArgs& a, ScenarioSession& s) {
  std::string count = a.text("requests|shows");
  if (count != "requests" && count != "shows") a.fail("expected requests or shows, got " + count);
  CompareOp op = a.op(true);
  Expected expected = expectedNumber(a, "N");
  a.end();
  std::string what = "ads " + count + " " + std::string(opText(op)) + " " + expected.text;
  return [&s, count, op, expected, what] {
    AdProvider* provider = s.engine().ads();
    // Without a provider the count is 0 rather than an error, so `ads shows == 0` holds in a game
    // with no adverts.
    int n = !provider ? 0 : count == "requests" ? provider->requests() : provider->shows();
    if (!holds(op, n, false, expected)) failed(what, std::to_string(n));
  };
}

struct CheckForm {
  std::string_view name;
  std::string_view usage;
  ScenarioAction (*parse)(ScriptArgs&, ScenarioSession&);
};

// A check is added by a parser above and one row here; parseExpect() uses the first row whose name
// matches, so names must differ.
constexpr CheckForm kChecks[] = {
    {"prefs", "expect prefs KEY OP VALUE | expect prefs KEY present|missing", prefs},
    {"text", "expect text PATH OP \"TEXT\"", text},
    {"fontsize", "expect fontsize PATH OP N", fontsize},
    {"active", "expect active PATH true|false", active},
    {"interactable", "expect interactable PATH true|false", interactable},
    {"image", "expect image PATH OP NAME", image},
    {"position", "expect position PATH X Y Z", position},
    {"field", "expect field PATH FIELD OP VALUE", field},
    {"scene", "expect scene OP N", scene},
    {"timescale", "expect timescale OP X", timescale},
    {"audio", "expect audio paused|playing", audio},
    {"music", "expect music OP N | expect music playing|stopped", music},
    {"log", "expect log \"LINE\"", log},
    {"localposition", "expect localposition PATH X Y Z", localposition},
    {"rotation", "expect rotation PATH X Y Z", rotation},
    {"name", "expect name PATH OP \"NAME\"", name},
    {"count", "expect count PATH OP N", count},
    {"scroll", "expect scroll PATH OP X", scrollPosition},
    {"control", "expect control true|false", control},
    {"handling", "expect handling OP NAME", handling},
    {"camera", "expect camera OP NAME", camera},
    {"controls", "expect controls OP NAME", controls},
    {"quality", "expect quality OP NAME", quality},
    {"volume", "expect volume PATH|music OP X", volume},
    {"paint", "expect paint PATH [SLOT] OP NAME", paint},
    {"color", "expect color PATH [SLOT|FIELD] R G B A", color},
    {"opened", "expect opened OP \"ADDRESS\"", opened},
    {"ads", "expect ads requests|shows OP N", ads},
};

}  // namespace

ScenarioAction parseExpect(ScriptArgs& args, ScenarioSession& session) {
  std::string names;
  for (const CheckForm& c : kChecks) names += (names.empty() ? "" : ", ") + std::string(c.name);
  std::string what = args.text("what to check (" + names + ")");
  for (const CheckForm& c : kChecks) {
    if (c.name != what) continue;
    ScriptArgs rest("expect " + what, std::string(c.usage), args.rest());
    return c.parse(rest, session);
  }
  // fail() must throw: there is nothing to return past this point.
  args.fail("there is no check " + what + "; one of " + names);
}

}  // namespace sp

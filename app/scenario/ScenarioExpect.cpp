#include "app/scenario/ScenarioExpect.h"

#include <algorithm>

#include "platform/Audio.h"

namespace sp {
namespace {

[[noreturn]] void failed(const std::string& what, const std::string& got) {
  throw ExpectFailure(what, got);
}

// A word the way the script wrote it, for restating the check.
std::string written(const ScriptWord& w) { return w.quoted ? quoteText(w.text) : w.text; }

std::string written(std::span<const ScriptWord> words) {
  std::string out;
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
  const ScriptWord* w = a.peek();
  double value = a.number(name);
  return {value, writtenAsFloat(w->text), w->text};
}

bool holds(CompareOp op, double actual, bool actualIsFloat, const Expected& e) {
  return compareNumbers(op, actual, e.value, actualIsFloat || e.isFloat ? kFloatTolerance : 0);
}

std::string restate(std::string_view check, const std::string& subject, CompareOp op,
                    const std::string& value) {
  return std::string(check) + " " + subject + " " + std::string(opText(op)) + " " + value;
}

ScenarioAction prefs(ScriptArgs& a, ScenarioSession& s) {
  std::string key = a.text("KEY");
  const ScriptWord* next = a.peek();
  if (next && !next->quoted && (next->text == "present" || next->text == "missing")) {
    bool wanted = a.word("present|missing").text == "present";
    a.end();
    std::string what = "prefs " + key + " " + next->text;
    return [&s, key, wanted, what] {
      const StoreValue* stored = s.store().find(key);
      if ((stored != nullptr) != wanted)
        failed(what, stored ? formatStoreValue(*stored) : "missing");
    };
  }
  CompareOp op = a.op(true);
  const ScriptWord& value = a.word("VALUE");
  a.end();
  std::string what = restate("prefs", key, op, written(value));
  if (value.quoted) {
    if (!isEquality(op))
      a.fail("a text compares with == or != only, not " + std::string(opText(op)));
    return [&s, key, op, text = value.text, what] {
      const StoreValue* stored = s.store().find(key);
      if (!stored) failed(what, "missing");
      const auto* str = std::get_if<std::string>(stored);
      if (!str || !compareEquality(op, *str == text)) failed(what, formatStoreValue(*stored));
    };
  }
  std::optional<double> number = parseDecimal(value.text);
  if (!number)
    a.fail("VALUE must be a number, or a text in quotes such as \"True\", not " + value.text);
  Expected expected{*number, writtenAsFloat(value.text), value.text};
  return [&s, key, op, expected, what] {
    const StoreValue* stored = s.store().find(key);
    if (!stored) failed(what, "missing");
    bool ok = false;
    if (const auto* i = std::get_if<int32_t>(stored)) ok = holds(op, *i, false, expected);
    if (const auto* f = std::get_if<float>(stored)) ok = holds(op, *f, true, expected);
    if (!ok) failed(what, formatStoreValue(*stored));
  };
}

ScenarioAction text(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  CompareOp op = a.op(false);
  std::string text = a.text("TEXT");
  a.end();
  std::string what = restate("text", path.text(), op, quoteText(text));
  return [&s, path, op, text, what] {
    const std::string& shown = s.label(path).text;
    if (!compareEquality(op, shown == text)) failed(what, quoteText(shown));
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
    if (!compareEquality(op, shown == name)) failed(what, quoteText(shown));
  };
}

ScenarioAction position(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  Expected x = expectedNumber(a, "X");
  Expected y = expectedNumber(a, "Y");
  Expected z = expectedNumber(a, "Z");
  a.end();
  std::string what =
      "position " + path.text() + " (" + x.text + ", " + y.text + ", " + z.text + ")";
  return [&s, path, x, y, z, what] {
    Vec3 at = s.object(path).position();
    auto near = [](float actual, const Expected& e) {
      return compareNumbers(CompareOp::Equal, actual, e.value, kPositionTolerance);
    };
    if (!near(at.x, x) || !near(at.y, y) || !near(at.z, z)) failed(what, formatValue(at));
  };
}

// Whether the field's value matches the expected words, read by the field's kind.
bool fieldHolds(ScenarioSession& s, const Value& actual, ValueKind kind, CompareOp op,
                ScriptArgs& value) {
  if (kind == ValueKind::Int || kind == ValueKind::Float) {
    Expected e = expectedNumber(value, "VALUE");
    value.end();
    if (const auto* i = std::get_if<int>(&actual)) return holds(op, *i, false, e);
    return holds(op, std::get<float>(actual), true, e);
  }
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
    return compareEquality(op, near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z));
  }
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
    bool paused = s.engine().audioPaused();
    if (paused != wantPaused) failed("audio " + state, paused ? "paused" : "playing");
  };
}

// The music player is the audio source on the persistent object "Static".
AudioSource& musicPlayer(ScenarioSession& s) {
  static const ObjectPath kStatic = *ObjectPath::parse("Static");
  return s.component<AudioSource>(kStatic, "audio source, so there is no music player");
}

// The track's position in the `musics` list of the behaviour on "Static", by clip name.
int trackIndex(ScenarioSession& s) {
  AudioSource& player = musicPlayer(s);
  for (Behaviour* b : player.gameObject().getAll<Behaviour>()) {
    const FieldInfo* musics = b->classInfo().field("musics");
    if (!musics || !musics->isArray) continue;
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
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) return;
    failed("log " + quoteText(line),
           lines.empty() ? "an empty log" : "no such line; the last is " + quoteText(lines.back()));
  };
}

struct CheckForm {
  std::string_view name;
  std::string_view usage;
  ScenarioAction (*parse)(ScriptArgs&, ScenarioSession&);
};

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
  args.fail("there is no check " + what + "; one of " + names);
}

}  // namespace sp

/*
 * Turns one script line into a closure that runs it later. parseCommand() looks the first word up
 * in a table and hands the remaining words to that command's parser, which checks them at once and
 * returns the action. Actions keep a reference to the session, so it must outlive them, and they
 * look up objects, fields and the engine only when run, since a script may have loaded another
 * scene by then. The `car` and `ads` commands are checked against a second table and then passed
 * to whichever extension handles them.
 */
#include "app/scenario/ScenarioCommands.h"

#include <limits>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/scenario/ScenarioExpect.h"
#include "platform/Bindings.h"
#include "platform/Render.h"
#include "platform/ScrollView.h"

namespace sp {
namespace {

// Bounds for whole(), which refuses a number outside them, so the later narrowing casts cannot
// change a value.
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

using Words = std::vector<ScriptWord>;

std::string keyArg(ScriptArgs& a) {
  std::string key = a.text("KEY");
  if (key.empty()) a.fail("KEY must not be empty");
  return key;
}

ScenarioAction prefsInt(ScriptArgs& a, ScenarioSession& s) {
  std::string key = keyArg(a);
  auto n = static_cast<int32_t>(a.whole("N", kIntMin, kIntMax));
  a.end();
  // expandNames() is called inside the action, so under `repeat` the key is worked out afresh for
  // each run.
  return [&s, key, n] { s.store().setInt(s.expandNames(key), n); };
}

ScenarioAction prefsFloat(ScriptArgs& a, ScenarioSession& s) {
  std::string key = keyArg(a);
  auto x = static_cast<float>(a.number("X"));
  a.end();
  return [&s, key, x] { s.store().setFloat(s.expandNames(key), x); };
}

ScenarioAction prefsString(ScriptArgs& a, ScenarioSession& s) {
  std::string key = keyArg(a);
  std::string text = a.text("TEXT");
  a.end();
  return [&s, key, text] { s.store().setString(s.expandNames(key), s.expandNames(text)); };
}

ScenarioAction prefsDelete(ScriptArgs& a, ScenarioSession& s) {
  std::string key = keyArg(a);
  a.end();
  return [&s, key] { s.store().erase(s.expandNames(key)); };
}

// 2024 is a leap year, 1900 is not (divisible by 100) and 2000 is (divisible by 400).
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12, as it indexes the table; date() checks that before calling.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

ScenarioAction date(ScriptArgs& a, ScenarioSession& s) {
  std::string word = a.text("YYYY-MM-DD");
  a.end();
  // Only digits and the two dashes get through, so the stoi calls below cannot throw: `2026-1-15`
  // fails on its length of 9.
  bool shaped = word.size() == 10 && word[4] == '-' && word[7] == '-';
  for (size_t i = 0; shaped && i < word.size(); ++i)
    if (i != 4 && i != 7 && (word[i] < '0' || word[i] > '9')) shaped = false;
  if (!shaped) a.fail("the date must be written YYYY-MM-DD, as in 2026-01-15, not " + word);
  Date d{std::stoi(word.substr(0, 4)), std::stoi(word.substr(5, 2)), std::stoi(word.substr(8, 2))};
  if (d.year < 1) a.fail("there is no year 0000");
  if (d.month < 1 || d.month > 12) a.fail("there is no month " + word.substr(5, 2) + " in " + word);
  // For 2026-02-29 the limit is 28, since 2026 is not divisible by 4, so the script is refused;
  // 2028-02-29 passes.
  if (d.day < 1 || d.day > daysInMonth(d.year, d.month))
    a.fail(word.substr(0, 7) + " has no day " + word.substr(8, 2));
  return [&s, d] { s.engine().time().today = d; };
}

ScenarioAction seed(ScriptArgs& a, ScenarioSession& s) {
  // The range is that of uint32_t, so 4294967295 is the largest seed and a negative one is
  // refused.
  auto n = static_cast<uint32_t>(a.whole("N", 0, std::numeric_limits<uint32_t>::max()));
  a.end();
  return [&s, n] { s.engine().random().seed(n); };
}

ScenarioAction frameTime(ScriptArgs& a, ScenarioSession& s) {
  const ScriptWord* word = a.peek();
  auto seconds = static_cast<float>(a.number("SECONDS"));
  a.end();
  // A tiny value that rounds to a zero float would freeze the clock just the same.
  if (!(seconds > 0)) a.fail("SECONDS must be above 0, not " + word->text);
  return [&s, seconds] { s.setFrameSeconds(seconds); };
}

ScenarioAction start(ScriptArgs& a, ScenarioSession& s) {
  a.end();
  return [&s] { s.start(); };
}

ScenarioAction load(ScriptArgs& a, ScenarioSession& s) {
  auto n = static_cast<int>(a.whole("N", 0, kIntMax));
  a.end();
  return [&s, n] { s.load(n); };
}

ScenarioAction restart(ScriptArgs& a, ScenarioSession& s) {
  a.end();
  return [&s] { s.restart(); };
}

ScenarioAction frames(ScriptArgs& a, ScenarioSession& s) {
  int64_t n = a.whole("N", 0, kIntMax);
  a.end();
  return [&s, n] { s.runFrames(n); };
}

ScenarioAction seconds(ScriptArgs& a, ScenarioSession& s) {
  const ScriptWord* word = a.peek();
  double seconds = a.number("S");
  a.end();
  if (seconds < 0) a.fail("S must not be below 0, not " + word->text);
  return [&s, seconds] { s.runSeconds(seconds); };
}

ScenarioAction repeat(ScriptArgs& a, ScenarioSession& s) {
  int64_t n = a.whole("N", 0, kIntMax);
  std::span<const ScriptWord> command = a.rest();
  if (command.empty()) a.fail("missing COMMAND (usage: repeat N COMMAND...)");
  // Parsed once, before any run, so a bad inner command is refused even with N of 0. The inner
  // command may itself be a repeat: `repeat 2 repeat 3 press X` presses six times.
  ScenarioAction once = parseCommand(command, s);
  return [once, n] {
    for (int64_t i = 0; i < n; ++i) once();
  };
}

ScenarioAction press(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  a.end();
  return [&s, path] {
    std::string error;
    // A refused click must become an error here, or the script would go on as if the button had
    // been pressed.
    if (!click(s.component<Button>(path, "button"), &error)) throw ScriptError(error);
  };
}

ScenarioAction toggle(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  bool on = a.flag("the state");
  a.end();
  return [&s, path, on] {
    std::string error;
    if (!setToggle(s.component<Toggle>(path, "toggle"), on, &error)) throw ScriptError(error);
  };
}

ScenarioAction set(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  FieldName name = a.field();
  std::span<const ScriptWord> rest = a.rest();
  if (rest.empty()) a.fail("missing VALUE (usage: set PATH FIELD VALUE)");
  // The field's kind, and so how many words its value takes, is known only
  // once the object is found.
  return [&s, path, name, words = Words(rest.begin(), rest.end())] {
    FieldSlot slot = s.field(path, name);
    // Built anew on each run over the copied words, so a repeated `set` starts reading at the
    // first word again.
    ScriptArgs value("set", "set PATH FIELD VALUE", words);
    Value v = s.readValue(slot.field->kind, value, "VALUE");
    // Extra words are refused before the field is written, so a badly formed line changes nothing.
    value.end();
    if (!slot.field->set(*slot.behaviour, slot.index, v))
      throw ScriptError(name.text() + " of " + path.text() + " cannot take " + formatValue(v));
  };
}

ScenarioAction place(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  // Braces make C++ evaluate the three reads from left to right, which the words' order depends
  // on.
  Vec3 at{static_cast<float>(a.number("X")), static_cast<float>(a.number("Y")),
          static_cast<float>(a.number("Z"))};
  // Left empty when the line stops after Z, so the object's rotation is untouched; a single
  // further word makes all three angles required.
  std::optional<Vec3> turn;
  if (!a.done())
    turn = Vec3{static_cast<float>(a.number("RX")), static_cast<float>(a.number("RY")),
                static_cast<float>(a.number("RZ"))};
  a.end();
  return [&s, path, at, turn] {
    GameObject& o = s.object(path);
    o.setPosition(at);
    if (turn) o.setRotation(Quat::fromEuler(*turn));
  };
}

ScenarioAction scroll(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  auto amount = static_cast<float>(a.number("AMOUNT"));
  a.end();
  return [&s, path, amount] { s.component<ScrollView>(path, "scroll view").scrollBy(amount); };
}

std::string describeParams(const std::vector<ValueKind>& params) {
  if (params.empty()) return "no arguments";
  std::string out;
  for (size_t i = 0; i < params.size(); ++i) {
    // The last separator is `and`: for three parameters, i of 1 adds a comma and i of 2 adds ` and
    // `.
    if (i > 0) out += i + 1 == params.size() ? " and " : ", ";
    out += params[i] == ValueKind::Vec3 ? "a vector (X Y Z)" : kindName(params[i]);
  }
  return out;
}

ScenarioAction call(ScriptArgs& a, ScenarioSession& s) {
  ObjectPath path = a.path();
  std::string name = a.text("OPERATION");
  std::span<const ScriptWord> rest = a.rest();
  return [&s, path, name, words = Words(rest.begin(), rest.end())] {
    BoundOperation bound = findOperation(s.object(path), name);
    if (!bound.op)
      throw ScriptError("no behaviour on " + path.text() + " has an operation " + name);
    // A vector takes three words and other kinds one, so an operation with a string and a vector
    // needs four words. The exact count takes the place of an end() after the reads.
    size_t wanted = 0;
    for (ValueKind k : bound.op->params) wanted += k == ValueKind::Vec3 ? 3 : 1;
    if (words.size() != wanted)
      throw ScriptError(name + " takes " + describeParams(bound.op->params) + ", got " +
                        std::to_string(words.size()) + (words.size() == 1 ? " word" : " words"));
    ScriptArgs args("call", "call PATH OPERATION [ARG...]", words);
    std::vector<Value> values;
    for (size_t i = 0; i < bound.op->params.size(); ++i)
      values.push_back(s.readValue(bound.op->params[i], args, "argument " + std::to_string(i + 1)));
    std::string error;
    s.engine().guarded(*bound.behaviour, bound.op->name.c_str(), [&] {
      // An invalid_argument is caught before it reaches guarded() and is carried out in `error`,
      // so that it ends as a script error naming the operation and the path.
      try {
        callOperation(*bound.behaviour, *bound.op, values);
      } catch (const std::invalid_argument& e) {
        error = name + " on " + path.text() + ": " + e.what();
      }
    });
    if (!error.empty()) throw ScriptError(error);
  };
}

// A collider stands in for whatever carries the tag; the player's car is the
// one tagged "Player" once it has spawned.
ObjectRef taggedObject(Engine& engine, const std::string& tag) {
  GameObject* found = nullptr;
  engine.walk([&](GameObject& o) {
    // The walk goes on after a hit, so the test on `found` keeps the first match. With none, the
    // result is an empty reference.
    if (!found && o.tag == tag && o.activeInHierarchy() && !o.destroyed()) found = &o;
  });
  return found;
}

ScenarioAction trigger(ScriptArgs& a, ScenarioSession& s, bool entering) {
  ObjectPath path = a.path();
  std::string tag = a.done() ? "Player" : a.text("TAG");
  a.end();
  return [&s, path, tag, entering] {
    GameObject& o = s.object(path);
    if (!o.get<Trigger>()) throw ScriptError(path.text() + " has no trigger volume");
    // A hidden trigger is not in the world; nothing touches it.
    if (!o.activeInHierarchy()) return;
    // The tag is passed even when no live object carries it, so a handler must expect a contact
    // whose object is empty.
    Contact contact{taggedObject(s.engine(), tag), tag};
    // Disabled behaviours hear their object's trigger too, so one can enable itself on contact.
    for (Behaviour* b : o.getAll<Behaviour>()) {
      if (entering) {
        s.engine().guarded(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(contact); });
      } else {
        s.engine().guarded(*b, "OnTriggerExit", [&] { b->OnTriggerExit(contact); });
      }
    }
  };
}

ScenarioAction enter(ScriptArgs& a, ScenarioSession& s) { return trigger(a, s, true); }
ScenarioAction leave(ScriptArgs& a, ScenarioSession& s) { return trigger(a, s, false); }

ScenarioAction dump(ScriptArgs& a, ScenarioSession& s) {
  std::string what = a.text("prefs|tree");
  a.end();
  // The choice is made while parsing, so each action does only one kind of dump and a misspelt
  // word is refused before the script runs.
  if (what == "prefs") {
    return [&s] {
      for (const auto& [key, value] : s.store().sorted())
        s.out() << key << " = " << formatStoreValue(value) << '\n';
    };
  }
  if (what != "tree") a.fail("there is no dump of " + what + "; dump prefs or dump tree");
  // The flag is the object's own: a child under a hidden parent shows whether
  // it will appear with the parent.
  return [&s] {
    s.engine().walk([&](GameObject& o) {
      if (o.destroyed()) return;
      // Depth is counted by climbing to the root: a root object gets no indent and a grandchild
      // four spaces.
      size_t depth = 0;
      for (GameObject* p = o.parent(); p; p = p->parent()) ++depth;
      s.out() << std::string(2 * depth, ' ') << o.name()
              << (o.activeSelf() ? " [active]" : " [inactive]") << '\n';
    });
  };
}

ScenarioAction expect(ScriptArgs& a, ScenarioSession& s) { return parseExpect(a, s); }

// --- Commands for parts that plug in (ScenarioExtension.h) -------------------

struct ExtensionArg {
  ValueKind kind;
  std::string_view name;
  int64_t min = kIntMin;  // for ints
};

// One allowed `command action` pair; the argument list decides both which words are read and which
// types the extension receives.
struct ExtensionForm {
  std::string_view command;
  std::string_view action;
  std::vector<ExtensionArg> args;
};

// The kinds of the arguments here must agree with what CarCommands and AdCommands take out with
// std::get, as a mismatch would throw when the command runs. Only `skid` sets a lower limit, so
// `direction` may be negative.
const std::vector<ExtensionForm>& extensionForms() {
  static const std::vector<ExtensionForm> forms{
      {"car", "speed", {{ValueKind::Float, "KMH"}}},
      {"car", "position", {{ValueKind::Vec3, "X Y Z"}}},
      {"car", "rotation", {{ValueKind::Vec3, "X Y Z"}}},
      {"car", "drifting", {{ValueKind::Bool, "true|false"}}},
      {"car", "direction", {{ValueKind::Int, "N"}}},
      {"car", "skid", {{ValueKind::Int, "N", 0}}},
      {"car", "hit", {}},
      {"ads", "loaded", {}},
      {"ads", "failed", {{ValueKind::String, "TEXT"}}},
      {"ads", "opening", {}},
      {"ads", "show-failed", {{ValueKind::String, "TEXT"}}},
      {"ads", "reward", {}},
      {"ads", "closed", {}},
  };
  return forms;
}

std::string_view missingPart(std::string_view command) {
  return command == "car"
             ? "car commands need the vehicle, which this build does not have yet"
             : "ads commands need the advertising provider, which this build does not have yet";
}

ScenarioAction extensionCommand(ScriptArgs& a, ScenarioSession& s) {
  // Gathered first because the list of actions appears both in the prompt for a missing word and
  // in the error for an unknown one.
  std::string actions;
  for (const ExtensionForm& f : extensionForms())
    if (f.command == a.command()) actions += (actions.empty() ? "" : ", ") + std::string(f.action);
  std::string action = a.text("an action (" + actions + ")");
  const ExtensionForm* form = nullptr;
  for (const ExtensionForm& f : extensionForms())
    if (f.command == a.command() && f.action == action) form = &f;
  if (!form) a.fail("there is no action " + action + "; one of " + actions);

  std::string name = a.command() + " " + action;
  std::string usage = name;
  for (const ExtensionArg& arg : form->args) usage += " " + std::string(arg.name);
  ScriptArgs args(name, usage, a.rest());
  ExtensionCommand command{a.command(), action, {}};
  for (const ExtensionArg& arg : form->args) {
    // The kinds are known from the form, so unlike `set` and `call` the values are read while
    // parsing, and a bad number stops the script before it starts.
    if (arg.kind == ValueKind::Int) {
      command.args.emplace_back(static_cast<int>(args.whole(arg.name, arg.min, kIntMax)));
    } else if (arg.kind == ValueKind::Vec3) {
      float x = static_cast<float>(args.number("X"));
      float y = static_cast<float>(args.number("Y"));
      float z = static_cast<float>(args.number("Z"));
      command.args.emplace_back(Vec3{x, y, z});
    } else if (arg.kind == ValueKind::Bool) {
      command.args.emplace_back(args.flag("the flag"));
    } else {
      command.args.push_back(s.readValue(arg.kind, args, arg.name));
    }
  }
  args.end();
  return [&s, command] {
    // Looked up when run, so a script with car or ads lines can be parsed without the extension
    // and fails only on reaching one.
    ScenarioExtension* extension = s.extensionFor(command.command);
    if (!extension) throw ScriptError(std::string(missingPart(command.command)));
    extension->run(command);
  };
}

// --- The command table -------------------------------------------------------

struct CommandForm {
  std::string_view name;
  std::string_view usage;
  ScenarioAction (*parse)(ScriptArgs&, ScenarioSession&);
};

// Names must be unique, as the first match is used. `car` and `ads` share a parser, which tells
// them apart by the reader's command name.
constexpr CommandForm kCommands[] = {
    {"prefs.int", "prefs.int KEY N", prefsInt},
    {"prefs.float", "prefs.float KEY X", prefsFloat},
    {"prefs.string", "prefs.string KEY TEXT", prefsString},
    {"prefs.delete", "prefs.delete KEY", prefsDelete},
    {"date", "date YYYY-MM-DD", date},
    {"seed", "seed N", seed},
    {"dt", "dt SECONDS", frameTime},
    {"start", "start", start},
    {"restart", "restart", restart},
    {"load", "load N", load},
    {"frames", "frames N", frames},
    {"seconds", "seconds S", seconds},
    {"repeat", "repeat N COMMAND...", repeat},
    {"press", "press PATH", press},
    {"toggle", "toggle PATH true|false", toggle},
    {"set", "set PATH FIELD VALUE", set},
    {"call", "call PATH OPERATION [ARG...]", call},
    {"place", "place PATH X Y Z [RX RY RZ]", place},
    {"scroll", "scroll PATH AMOUNT", scroll},
    {"car", "car ACTION [ARG...]", extensionCommand},
    {"enter", "enter PATH [TAG]", enter},
    {"exit", "exit PATH [TAG]", leave},
    {"ads", "ads EVENT [TEXT]", extensionCommand},
    {"expect", "expect WHAT ...", expect},
    {"dump", "dump prefs|tree", dump},
};

}  // namespace

ScenarioAction parseCommand(std::span<const ScriptWord> words, ScenarioSession& session) {
  // words must hold at least the command name; `repeat` checks this before it calls back in here.
  const std::string& name = words.front().text;
  for (const CommandForm& form : kCommands) {
    if (form.name != name) continue;
    ScriptArgs args(name, std::string(form.usage), words.subspan(1));
    return form.parse(args, session);
  }
  throw ScriptError("unknown command " + name);
}

}  // namespace sp

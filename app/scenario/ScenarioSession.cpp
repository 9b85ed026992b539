/*
 * Carries out a scenario's steps against a game: starting it, advancing frames, loading scenes,
 * restarting, and looking up objects, labels, fields and texts. Launching, relaunching and
 * quitting go through the hooks, while frames and lookups go straight to the current engine. The
 * order is start, then frames, loads and restarts until the game quits; requireRunning rejects
 * those steps outside that span. Quit requests are picked up after the start hook, after each
 * frame and after a restart. Problems with a step surface as ScriptError, with exceptions from the
 * hooks or a frame rewrapped to say which step failed.
 */
#include "app/scenario/ScenarioSession.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "locale/InGameLanguageScript.h"
#include "locale/LanguageScript.h"

namespace sp {
namespace {

// A script that needs more frames than this has a typo in its numbers.
constexpr int64_t kMostFrames = std::numeric_limits<int32_t>::max();

}  // namespace

// Remembers how many log lines the engine already holds, so logSinceStart leaves out whatever was
// written before the session existed.
ScenarioSession::ScenarioSession(Engine& engine, Store& store, ScenarioHooks hooks,
                                 std::ostream& out)
    : engine_(&engine),
      store_(store),
      hooks_(std::move(hooks)),
      out_(out),
      logStart_(engine.logLines().size()) {}

std::vector<std::string> ScenarioSession::logSinceStart() const {
  const auto& all = engine_->logLines();
  std::vector<std::string> lines = earlierLog_;
  lines.insert(lines.end(), all.begin() + static_cast<std::ptrdiff_t>(logStart_), all.end());
  return lines;
}

void ScenarioSession::requireRunning() const {
  if (!started_) throw ScriptError("the game has not started yet; write start first");
  if (quit_) throw ScriptError("the game has quit; no more frames run");
}

void ScenarioSession::start() {
  if (started_) throw ScriptError("the game has already started");
  // Set before the hook runs, so a start that throws still counts and a second start is refused.
  started_ = true;
  try {
    hooks_.start(frameSeconds_);
  } catch (const std::exception& e) {
    throw ScriptError(std::string("the game did not start: ") + e.what());
  }
  // The start hook already runs the first frame, which may itself ask to quit.
  if (engine_->quitRequested()) quitGame();
}

void ScenarioSession::runFrames(int64_t count) {
  requireRunning();
  // A quit drops the remaining frames without an error; the next call that needs a running game is
  // the one that throws. A count of zero still requires a running game.
  for (int64_t i = 0; i < count && !quit_; ++i) {
    // The engine guards every behaviour hook; what still escapes is a scene
    // whose data does not load.
    try {
      engine_->frame(frameSeconds_);
    } catch (const std::exception& e) {
      throw ScriptError(std::string("the frame did not run: ") + e.what());
    }
    if (engine_->quitRequested()) quitGame();
  }
}

int64_t ScenarioSession::framesFor(double seconds, float frameSeconds) {
  // At 0.02f, 1 s divides to about 50.000001 because the float lies just under 0.02. The factor
  // brings that to 49.99995, and ceil gives 50 instead of 51. A real fraction still rounds up:
  // 0.05 s is 2.5 frames and runs 3.
  double frames = seconds / static_cast<double>(frameSeconds);
  return static_cast<int64_t>(std::ceil(frames * (1 - 1e-6)));
}

void ScenarioSession::runSeconds(double seconds) {
  // Compared as doubles before framesFor casts, since converting a double beyond the int64_t range
  // is undefined.
  if (seconds / static_cast<double>(frameSeconds_) > static_cast<double>(kMostFrames))
    throw ScriptError("that is more than " + std::to_string(kMostFrames) +
                      " frames at the current frame time");
  runFrames(framesFor(seconds, frameSeconds_));
}

void ScenarioSession::load(int index) {
  requireRunning();
  if (!engine_->hasScene(index))
    throw ScriptError("there is no scene with build index " + std::to_string(index));
  // The index is checked first, so a wrong one is reported as a script mistake. The load then
  // spends one frame, and a failure in that frame is reported through runFrames.
  engine_->LoadScene(index);
  runFrames(1);
}

void ScenarioSession::restart() {
  requireRunning();
  if (!hooks_.restart) throw ScriptError("this game cannot restart");
  // Must happen before the hook replaces the engine, because the old log is read through engine_.
  // The result already contains earlierLog_, so lines from several restarts accumulate in order.
  earlierLog_ = logSinceStart();
  bool echo = engine_->echoLog;
  try {
    // From here on, lookups resolve in the new engine; references to objects of the old one must
    // not be kept across a restart. The echo setting lives on the engine, so it is carried over by
    // hand.
    engine_ = &hooks_.restart(frameSeconds_);
    engine_->echoLog = echo;
  } catch (const std::exception& e) {
    throw ScriptError(std::string("the game did not start again: ") + e.what());
  }
  // The new engine's log belongs wholly to this script, so nothing at its front is skipped.
  logStart_ = 0;
  if (engine_->quitRequested()) quitGame();
}

void ScenarioSession::quitGame() {
  if (quit_) return;
  // Set before the hook, so a second call returns early even if the hook calls back here or
  // throws.
  quit_ = true;
  hooks_.quit();
}

GameObject& ScenarioSession::object(const ObjectPath& path) const {
  if (GameObject* o = path.resolve(*engine_)) return *o;
  throw ScriptError("there is no object " + path.text());
}

Label& ScenarioSession::label(const ObjectPath& path) const {
  GameObject& o = object(path);
  // The button is tried first, so an object with both a button and its own label answers with the
  // button's. A button without one is an error, not a reason to fall back.
  if (Button* button = o.get<Button>()) {
    if (Label* l = button->label()) return *l;
    throw ScriptError("the button " + path.text() + " has no label on its first child");
  }
  if (Label* l = o.get<Label>()) return *l;
  throw ScriptError(path.text() + " has no label");
}

FieldSlot ScenarioSession::field(const ObjectPath& path, const FieldName& name) const {
  GameObject& o = object(path);
  // The first behaviour that knows the name decides. If its field does not fit the index, that is
  // an error, and later behaviours with the same field name are not tried.
  for (Behaviour* b : o.getAll<Behaviour>()) {
    const FieldInfo* f = b->classInfo().field(name.name);
    if (!f) continue;
    if (f->isArray && !name.index)
      throw ScriptError(name.name + " of " + path.text() + " is a list; pick an entry, as in " +
                        name.name + "[0]");
    if (!f->isArray && name.index)
      throw ScriptError(name.name + " of " + path.text() + " is not a list; drop the index");
    if (name.index) {
      size_t size = f->size(*b);
      // Valid entries are 0 to size - 1: with 4 entries, index 3 passes and index 4 throws.
      if (*name.index >= size)
        throw ScriptError(name.text() + " is past the end: " + name.name + " of " + path.text() +
                          " has " + std::to_string(size) + " entries");
    }
    return {b, f, name.index.value_or(0)};
  }
  throw ScriptError("no behaviour on " + path.text() + " has a field " + name.name);
}

Value ScenarioSession::readValue(ValueKind kind, ScriptArgs& args, std::string_view name) const {
  switch (kind) {
    case ValueKind::Bool:
      return args.flag(name);
    case ValueKind::Int:
      // The limits given to whole keep the value within 32 bits, so the narrowing loses nothing.
      return static_cast<int>(args.whole(name, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
    case ValueKind::Float:
      return static_cast<float>(args.number(name));
    case ValueKind::String:
      return args.text(name);
    case ValueKind::Vec3: {
      std::string n(name);
      // A next word that is not a decimal number is taken as a path. With no word left, peek is
      // null and control falls to number, which reports the missing X.
      if (const ScriptWord* w = args.peek(); w && !parseDecimal(w->text))
        return object(args.path(name)).position();
      float x = static_cast<float>(args.number(n + " X"));
      float y = static_cast<float>(args.number(n + " Y"));
      float z = static_cast<float>(args.number(n + " Z"));
      return Vec3{x, y, z};
    }
    case ValueKind::Object:
      return ObjectRef(&object(args.path(name)));
    case ValueKind::None:
      break;
  }
  args.fail(std::string(name) + " takes no value");
}

std::string ScenarioSession::nameOf(const ObjectPath& path) const {
  // A real object wins over a list entry, so the entry reading is tried only when the path
  // resolves to nothing.
  if (GameObject* o = path.resolve(*engine_)) return o->name();
  // An entry of a list of materials or pictures, on the object the rest of
  // the path names or else on the first behaviour that has the list.
  if (std::optional<ObjectPath::Entry> entry = path.lastEntry()) {
    std::vector<GameObject*> holders;
    if (std::optional<ObjectPath> parent = path.parentPath()) {
      holders = parent->resolveAll(*engine_);
    } else {
      engine_->walk([&](GameObject& o) {
        if (!o.destroyed()) holders.push_back(&o);
      });
    }
    // Active objects come first, each group keeping its order, so an inactive holder answers only
    // when no active one has the list.
    std::stable_partition(holders.begin(), holders.end(),
                          [](GameObject* o) { return o->activeInHierarchy(); });
    for (GameObject* o : holders) {
      for (Behaviour* b : o->getAll<Behaviour>()) {
        const FieldInfo* f = b->classInfo().field(entry->field);
        if (!f || !f->isArray || f->kind != ValueKind::String) continue;
        size_t size = f->size(*b);
        // The first matching list settles the answer: an index beyond it throws instead of moving
        // on to another holder.
        if (entry->index >= size)
          throw ScriptError(path.text() + " is past the end: " + entry->field + " has " +
                            std::to_string(size) + " entries");
        return std::get<std::string>(f->get(*b, entry->index));
      }
    }
  }
  throw ScriptError("there is no object " + path.text());
}

std::string ScenarioSession::textOf(std::string_view id) const {
  const TextCatalog* catalog = nullptr;
  if (auto* menu = engine_->FindObjectOfType<LanguageScript>()) catalog = menu->catalog.get();
  // Looked up second, so the in-game component's catalog replaces the menu's when both are
  // present.
  if (auto* game = engine_->FindObjectOfType<InGameLanguageScript>()) catalog = game->catalog.get();
  if (!catalog) throw ScriptError("{text:" + std::string(id) + "} needs a loaded scene with texts");
  std::string language = store_.getString("PreferredLanguage");
  // Checking the id first means a null from text below can be blamed on the stored language.
  if (!catalog->has(id)) throw ScriptError("there is no text with the id " + std::string(id));
  const std::string* text = catalog->text(id, language);
  if (!text)
    throw ScriptError("the stored language " + quoteText(language) + " is none of the nine");
  return *text;
}

std::string ScenarioSession::expandNames(std::string_view text) const {
  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find('{', from)) != std::string_view::npos;) {
    bool name = text.substr(at).starts_with("{name:"), id = text.substr(at).starts_with("{text:");
    // A brace that opens neither tag is copied as it stands, and the search resumes right after
    // it.
    if (!name && !id) {
      out.append(text.substr(from, at + 1 - from));
      from = at + 1;
      continue;
    }
    const char* open = name ? "{name:" : "{text:";
    size_t close = text.find('}', at);
    if (close == std::string_view::npos)
      throw ScriptError(std::string(open) + " in " + quoteText(text) +
                        " is not closed: add the closing }");
    // Both tags are 6 characters long. In "{text:12}" at position 0 the closing brace is at 8, so
    // 8 - 0 - 6 = 2 characters remain: "12".
    std::string_view inner = text.substr(at + 6, close - at - 6);
    out.append(text.substr(from, at - from));
    if (id) {
      out += textOf(inner);
    } else {
      std::optional<ObjectPath> path = ObjectPath::parse(inner);
      if (!path) throw ScriptError("{name:" + std::string(inner) + "} does not hold a path");
      out += nameOf(*path);
    }
    // Continues behind the tag in the input, so braces inside inserted text are never expanded.
    from = close + 1;
  }
  out.append(text.substr(from));
  return out;
}

// The session takes ownership. Order matters, because extensionFor returns the first extension
// that handles a command; its pointer is borrowed, and null means none does.
void ScenarioSession::addExtension(std::unique_ptr<ScenarioExtension> extension) {
  extensions_.push_back(std::move(extension));
}

ScenarioExtension* ScenarioSession::extensionFor(std::string_view command) const {
  for (const auto& e : extensions_)
    if (e->handles(command)) return e.get();
  return nullptr;
}

}  // namespace sp

// What a running scenario works on: the engine and store of the game, the
// frame time, whether the game has started or quit, and the lookups every
// command shares (objects by path, their widgets and fields).
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/ObjectPath.h"
#include "app/scenario/ScenarioExtension.h"
#include "app/scenario/ScriptArgs.h"
#include "app/scenario/ScriptError.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Store.h"
#include "platform/Widgets.h"

namespace sp {

// How the game launches and closes; the runner leaves both to its owner (the
// Game in the binary, a bare Engine in tests).
struct ScenarioHooks {
  std::function<void(float frameSeconds)> start;  // scene 0 loads and its first frame runs
  std::function<void()> quit;                     // the quit steps run
  // The quit steps run, then the game launches again on the same store with a
  // fresh engine, whose first frame runs; answers that engine. Unset: a
  // script's `restart` cannot run.
  std::function<Engine&(float frameSeconds)> restart;
};

// A field found on an object: the behaviour that has it and the element an
// index picked (0 for a plain field).
struct FieldSlot {
  Behaviour* behaviour = nullptr;
  const FieldInfo* field = nullptr;
  size_t index = 0;
  Value read() const { return field->get(*behaviour, index); }
};

class ScenarioSession {
 public:
  ScenarioSession(Engine& engine, Store& store, ScenarioHooks hooks, std::ostream& out);

  // The running game's engine; a restart brings a new one.
  Engine& engine() const { return *engine_; }
  Store& store() { return store_; }
  std::ostream& out() { return out_; }
  float frameSeconds() const { return frameSeconds_; }
  void setFrameSeconds(float seconds) { frameSeconds_ = seconds; }
  // The log lines the game wrote since the script began, across restarts.
  std::vector<std::string> logSinceStart() const;

  void start();
  void runFrames(int64_t count);
  // The frames that make up `seconds` of real time at the current frame time.
  void runSeconds(double seconds);
  void load(int index);
  void restart();
  // Closes the game once: at the end of the script, or when a frame asked to quit.
  void quitGame();

  // Frames until the summed frame times reach `seconds`. Summed floats round,
  // so a count within a millionth of a whole number is that number (1 s at
  // 1/60 s is 60 frames, never 61).
  static int64_t framesFor(double seconds, float frameSeconds);

  // --- Lookups; each throws ScriptError saying what is missing ----------------
  GameObject& object(const ObjectPath& path) const;
  template <class T>
  T& component(const ObjectPath& path, const char* what) const {
    if (T* c = object(path).template get<T>()) return *c;
    throw ScriptError(path.text() + " has no " + what);
  }
  // The label of a label object, or of a button: its first child's.
  Label& label(const ObjectPath& path) const;
  // The first behaviour on the object that has the field, and the element picked.
  FieldSlot field(const ObjectPath& path, const FieldName& name) const;
  // Reads the next words as a value of `kind`: true|false, a number, a text,
  // three numbers X Y Z for a vector, a PATH for an object. A vector field
  // that holds a place also takes a PATH: that object's position now.
  Value readValue(ValueKind kind, ScriptArgs& args, std::string_view name) const;
  // The own name of what PATH names: an object, or an entry of an array field
  // that holds materials or pictures (`matColors[3]`).
  std::string nameOf(const ObjectPath& path) const;
  // `text` with every `{name:PATH}` replaced by nameOf(PATH) and every
  // `{text:ID}` by textOf(ID).
  std::string expandNames(std::string_view text) const;
  // The text of a translation id in the stored language, from the catalog of
  // the loaded scene's language component, so a check survives a better translation.
  std::string textOf(std::string_view id) const;

  void addExtension(std::unique_ptr<ScenarioExtension> extension);
  ScenarioExtension* extensionFor(std::string_view command) const;

 private:
  void requireRunning() const;

  Engine* engine_;
  Store& store_;
  ScenarioHooks hooks_;
  std::ostream& out_;
  float frameSeconds_ = 1.0f / 60.0f;
  size_t logStart_;
  std::vector<std::string> earlierLog_;  // lines of the games before a restart
  bool started_ = false;
  bool quit_ = false;
  std::vector<std::unique_ptr<ScenarioExtension>> extensions_;
};

}  // namespace sp

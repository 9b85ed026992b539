/*
 * Turns a click or a toggle change into calls on game objects. click and setToggle check the
 * widget and pass its bindings to runAll, which hands them one by one to runBinding; that finds
 * the operation by name and calls it. Failures come back as text, where an empty string means
 * success.
 */
#include "platform/Bindings.h"

#include <array>

#include "platform/Engine.h"

namespace sp {

BoundOperation findOperation(GameObject& object, std::string_view name) {
  // The first behaviour that has the operation wins, so a second one with the same name on the
  // object is not called.
  for (Behaviour* b : object.getAll<Behaviour>())
    if (const OpInfo* op = b->classInfo().op(name)) return {b, op};
  return {};
}

std::string runBinding(const Binding& binding, const Value& fallback) {
  GameObject* target = binding.target.get();
  if (!target) return "the bound object of " + binding.operation + " is missing";
  BoundOperation bound = findOperation(*target, binding.operation);
  // Reached only when no behaviour has an operation named SetActive, so a behaviour's own one
  // takes precedence.
  if (!bound.op && binding.operation == "SetActive") {
    // Showing and hiding an object is the one action every object offers.
    const Value& arg =
        std::holds_alternative<std::monostate>(binding.argument) ? fallback : binding.argument;
    const bool* on = std::get_if<bool>(&arg);
    if (!on) return "SetActive on '" + target->name() + "' needs true or false";
    target->SetActive(*on);
    return {};
  }
  if (!bound.op) return "no behaviour on '" + target->name() + "' has " + binding.operation;
  std::array<Value, 1> arg{
      std::holds_alternative<std::monostate>(binding.argument) ? fallback : binding.argument};
  // An operation without parameters gets an empty span, so the fallback that click supplies is not
  // passed to it.
  std::span<const Value> args(arg.data(), bound.op->params.empty() ? 0 : 1);
  std::string error;
  target->engine().guarded(*bound.behaviour, bound.op->name.c_str(), [&] {
    try {
      callOperation(*bound.behaviour, *bound.op, args);
    } catch (const std::invalid_argument& e) {
      // Caught inside the guarded call, so a wrong argument reaches the caller as text.
      error = binding.operation + " on '" + target->name() + "': " + e.what();
    }
  });
  return error;
}

namespace {

bool runAll(const std::vector<Binding>& bindings, const Value& fallback, std::string* error) {
  // A binding may load a scene or destroy the widget; the list is copied first.
  std::vector<Binding> copy = bindings;
  for (const Binding& b : copy) {
    std::string e = runBinding(b, fallback);
    if (!e.empty()) {
      if (error) *error = e;
      // The first failure ends the run; bindings before it have already taken effect.
      return false;
    }
  }
  return true;
}

}  // namespace

bool click(Button& button, std::string* error) {
  if (!button.gameObject().activeInHierarchy()) {
    if (error) *error = "button '" + button.gameObject().name() + "' is hidden";
    return false;
  }
  if (!button.interactable) {
    if (error) *error = "button '" + button.gameObject().name() + "' is not interactable";
    return false;
  }
  return runAll(button.onClick, Value(ObjectRef(&button.gameObject())), error);
}

bool setToggle(Toggle& toggle, bool on, std::string* error) {
  if (toggle.isOn == on) return true;
  // Set before the bindings run, so they see the new state; it stays set if one fails.
  toggle.isOn = on;
  return runAll(toggle.onValueChanged, Value(on), error);
}

}  // namespace sp

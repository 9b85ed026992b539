// Running the actions that scene data binds to buttons and toggles.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

// The behaviour on `object` that has an operation of that name, with the operation.
struct BoundOperation {
  Behaviour* behaviour = nullptr;
  const OpInfo* op = nullptr;
};
BoundOperation findOperation(GameObject& object, std::string_view name);

// Calls the binding's operation; "SetActive" with a flag shows or hides any object. An operation
// that takes one argument gets the binding's argument, or `fallback` where the binding has none (a
// toggle's new state). Returns an empty string on success, else what went wrong.
std::string runBinding(const Binding& binding, const Value& fallback = {});

// A player's click: every binding of the button in order. False with `error`
// set when the button is hidden or not interactable, or a binding fails.
bool click(Button& button, std::string* error = nullptr);
// A player's change of a toggle: sets it and runs its bindings when it changed.
bool setToggle(Toggle& toggle, bool on, std::string* error = nullptr);

}  // namespace sp

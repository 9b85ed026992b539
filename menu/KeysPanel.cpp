/*
 * Turns presses on the key buttons into capture requests to the engine's KeyControls and shows
 * what comes back. CaptureKey starts a capture and remembers the button in waiting_; Update then
 * picks up the finished change, writes its notice and redraws the captions. The panel keeps no
 * copy of the bindings: captions are read from KeyControls on every update, so a swap shows on
 * both buttons with no extra work.
 */
#include "menu/KeysPanel.h"

#include "locale/StoredText.h"
#include "platform/Engine.h"

namespace sp {
namespace {

// This table and kActionIds are both indexed by action number, so a new or moved action must take
// the same place in each.
constexpr const char* kActionNames[kDriveActions] = {"Throttle",    "Brake / Reverse", "Steer Left",
                                                     "Steer Right", "Handbrake",       "NOS"};
constexpr const char* kActionIds[kDriveActions] = {"keys.throttle",  "keys.brake",
                                                   "keys.steerLeft", "keys.steerRight",
                                                   "keys.handbrake", "keys.nos"};
constexpr const char* kHint =
    "Pick a key's box, then press the new key (Esc cancels, Backspace clears)";

void say(const Ref<Label>& label, std::string text) {
  if (Label* l = label.get()) l->text = std::move(text);
}

}  // namespace

SP_DESCRIBE(KeysPanel, 0) {
  c.field("keyTexts", &KeysPanel::keyTexts).field("noticeText", &KeysPanel::noticeText);
  c.op("CaptureKey", &KeysPanel::CaptureKey).op("ResetKeys", &KeysPanel::ResetKeys);
}

const char* KeysPanel::actionName(int action) {
  return action >= 0 && action < kDriveActions ? kActionNames[action] : "";
}

std::string KeysPanel::text(std::string_view id, std::string_view english) const {
  return storedLanguageText(catalog.get(), engine().store(), id, english);
}

std::string KeysPanel::actionText(int action) const {
  return action >= 0 && action < kDriveActions ? text(kActionIds[action], kActionNames[action])
                                               : "";
}

std::string KeysPanel::notice(const KeyChange& c) const {
  const std::string action = actionText(c.action), other = actionText(c.other);
  auto say = [&](std::string_view id, std::string_view english) {
    return fillIn(text(id, english),
                  {{"action", action}, {"key", c.key}, {"other", other}, {"otherKey", c.otherKey}});
  };
  using O = KeyChange::Outcome;
  switch (c.outcome) {
    case O::Bound:
      return say("keys.bound", "{action}: {key}");
    case O::Swapped:
      // An empty otherKey means the action that lost its key got nothing back, so the sentence
      // must not name a replacement.
      return c.otherKey.empty()
                 ? say("keys.taken", "{action}: {key}, taken from {other}")
                 : say("keys.swapped", "{action}: {key}. {other} takes {otherKey} in its place");
    case O::Cleared:
      return say("keys.cleared", "{action}: key cleared");
    case O::Cancelled:
      // Falls through to the hint after the switch, so the line invites another try.
      break;
    case O::RefusedOnlyKey:
      return say("keys.onlyKey", "{key} is the only key of {other}: give it another key first");
    case O::RefusedLastKey:
      return say("keys.lastKey", "{action} needs at least one key");
    case O::RefusedReserved:
      return say("keys.reserved", "{key} is kept for pause and fullscreen: choose another key");
  }
  return text("keys.hint", kHint);
}

void KeysPanel::OnEnable() {
  say(noticeText, engine().keyControls()
                      ? text("keys.hint", kHint)
                      : text("keys.noWindow", "Keys are changed in the game's window"));
}

void KeysPanel::OnDisable() {
  // A capture left running could still take a key press while the panel is hidden.
  if (KeyControls* keys = engine().keyControls()) keys->cancelCapture();
  waiting_.reset();
}

void KeysPanel::Update() {
  KeyControls* keys = engine().keyControls();
  if (!keys) return;
  if (std::optional<KeyChange> change = keys->takeChange()) say(noticeText, notice(*change));
  // Runs before the captions are drawn, so the button shows its key again in the same update that
  // reports the change.
  if (!keys->capturing()) waiting_.reset();
  // The index splits into action and slot: with two slots, 5 is action 2, slot 1. An empty
  // waiting_ equals no index, so every button then shows its key.
  for (int i = 0; i < static_cast<int>(keyTexts.size()); ++i)
    say(keyTexts[static_cast<size_t>(i)], i == waiting_
                                              ? text("keys.waiting", "Press a key...")
                                              : keys->keyName(i / kKeySlots, i % kKeySlots));
}

void KeysPanel::CaptureKey(int index) {
  KeyControls* keys = engine().keyControls();
  if (!keys || index < 0 || index >= static_cast<int>(keyTexts.size())) return;
  keys->capture(index / kKeySlots, index % kKeySlots);
  waiting_ = index;
}

void KeysPanel::ResetKeys() {
  if (KeyControls* keys = engine().keyControls()) {
    keys->resetToDefaults();
    say(noticeText, text("keys.reset", "The game's own keys are back"));
  }
}

}  // namespace sp

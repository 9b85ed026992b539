#include "menu/KeysPanel.h"

#include "platform/Engine.h"

namespace sp {
namespace {

constexpr const char* kActionNames[kDriveActions] = {"Throttle",    "Brake / Reverse", "Steer Left",
                                                     "Steer Right", "Handbrake",       "NOS"};
constexpr const char* kHint =
    "Pick a key's box, then press the new key (Esc cancels, Backspace clears)";
constexpr const char* kWaiting = "Press a key...";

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

std::string KeysPanel::notice(const KeyChange& c) {
  const std::string action = actionName(c.action), other = actionName(c.other);
  using O = KeyChange::Outcome;
  switch (c.outcome) {
    case O::Bound:
      return action + ": " + c.key;
    case O::Swapped:
      return c.otherKey.empty()
                 ? action + ": " + c.key + ", taken from " + other
                 : action + ": " + c.key + ". " + other + " takes " + c.otherKey + " in its place";
    case O::Cleared:
      return action + ": key cleared";
    case O::Cancelled:
      return kHint;
    case O::RefusedOnlyKey:
      return c.key + " is the only key of " + other + ": give it another key first";
    case O::RefusedLastKey:
      return action + " needs at least one key";
    case O::RefusedReserved:
      return c.key + " is kept for pause and fullscreen: choose another key";
  }
  return kHint;
}

void KeysPanel::OnEnable() {
  say(noticeText, engine().keyControls() ? kHint : "Keys are changed in the game's window");
}

void KeysPanel::OnDisable() {
  if (KeyControls* keys = engine().keyControls()) keys->cancelCapture();
  waiting_.reset();
}

void KeysPanel::Update() {
  KeyControls* keys = engine().keyControls();
  if (!keys) return;
  if (std::optional<KeyChange> change = keys->takeChange()) say(noticeText, notice(*change));
  if (!keys->capturing()) waiting_.reset();
  for (int i = 0; i < static_cast<int>(keyTexts.size()); ++i)
    say(keyTexts[static_cast<size_t>(i)],
        i == waiting_ ? kWaiting : keys->keyName(i / kKeySlots, i % kKeySlots));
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
    say(noticeText, "The game's own keys are back");
  }
}

}  // namespace sp

// The options screen's keys panel: each driving action with its two keys.
// Pressing a key's button makes it wait for the next key pressed, which is
// bound there; the notice line says what happened (a key another action held
// swaps places, a refused key says why). "Reset to defaults" puts the game's
// keys back. The keys are the window's (Engine::keyControls, which remembers
// them); without a keyboard (headless) the panel says so and changes nothing.
#pragma once

#include <optional>
#include <vector>

#include "platform/KeyControls.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class KeysPanel : public Behaviour {
  SP_BEHAVIOUR(KeysPanel)

 public:
  std::vector<Ref<Label>> keyTexts;  // action * kKeySlots + slot, on each key's button
  Ref<Label> noticeText;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // `index` is action * kKeySlots + slot, as keyTexts.
  void CaptureKey(int index);
  void ResetKeys();

  // The action's name on the panel: "Throttle", "Brake / Reverse", ...
  static const char* actionName(int action);
  // The notice line for what a key press did.
  static std::string notice(const KeyChange& change);

 private:
  std::optional<int> waiting_;  // the key's button waiting for a press
};

}  // namespace sp

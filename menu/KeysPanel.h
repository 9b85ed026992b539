// The options screen's keys panel: each driving action with its two keys.
// Pressing a key's button makes it wait for the next key pressed, which is
// bound there; the notice line says what happened (a key another action held
// swaps places, a refused key says why). "Reset to defaults" puts the game's
// keys back. The keys are the window's (Engine::keyControls, which remembers
// them); without a keyboard (headless) the panel says so and changes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "locale/TextCatalog.h"
#include "platform/KeyControls.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class KeysPanel : public Behaviour {
  SP_BEHAVIOUR(KeysPanel)

 public:
  std::vector<Ref<Label>> keyTexts;  // action * kKeySlots + slot, on each key's button
  Ref<Label> noticeText;
  // The notices' words in the stored language; without it they are English.
  std::shared_ptr<const TextCatalog> catalog;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // `index` is action * kKeySlots + slot, as keyTexts.
  void CaptureKey(int index);
  void ResetKeys();

  // The action's English name: "Throttle", "Brake / Reverse", ...
  static const char* actionName(int action);
  // The notice line for what a key press did, in the stored language.
  std::string notice(const KeyChange& change) const;

 private:
  std::string text(std::string_view id, std::string_view english) const;
  std::string actionText(int action) const;

  std::optional<int> waiting_;  // the key's button waiting for a press
};

}  // namespace sp

// The window's side of the keys panel (KeyControls.h): it hears the keyboard
// before the interface, and while a slot waits for a key the next press is
// that slot's, not a button's or the car's.
//
//   runtime::DriverControls controls;
//   runtime::KeyRebinder rebinder(controls, [&](const KeyBindings& keys) { remember(keys); });
//   runtime::InputFanout input({&rebinder, &ui, &controls});
//   engine.setKeyControls(&rebinder);
//
// The driving controls hold the keys; every change reaches them at once and is
// handed to `changed`, so it can be remembered straight away.
#pragma once

#include <functional>
#include <optional>

#include "platform/KeyControls.h"
#include "platform/runtime/ui/DriverControls.h"
#include "platform/runtime/ui/InputFanout.h"

namespace sp::runtime {

class KeyRebinder : public ClaimingListener, public KeyControls {
 public:
  using Changed = std::function<void(const KeyBindings&)>;
  KeyRebinder(DriverControls& controls, Changed changed)
      : controls_(controls), changed_(std::move(changed)) {}

  void onKey(const KeyEvent& key) override;
  // A slot does not wait through the window losing the keyboard.
  void onFocus(bool focused) override;

  std::string keyName(int action, int slot) const override;
  void capture(int action, int slot) override;
  void cancelCapture() override { waiting_.reset(); }
  bool capturing() const override { return waiting_.has_value(); }
  std::optional<KeyChange> takeChange() override;
  void resetToDefaults() override;

 private:
  struct Slot {
    int action, slot;
  };
  void apply(const KeyBindings& keys);

  DriverControls& controls_;
  Changed changed_;
  std::optional<Slot> waiting_;
  std::optional<KeyChange> change_;
};

}  // namespace sp::runtime

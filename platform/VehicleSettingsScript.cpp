/*
 * Registers two setters under names that bindings can call; both write straight into the engine's
 * shared vehicle settings, so nothing is kept in the behaviour itself.
 */
#include "platform/VehicleSettingsScript.h"

namespace sp {

SP_DESCRIBE(VehicleSettingsScript, 0) {
  c.op("SetMobileControl", &VehicleSettingsScript::SetMobileControl)
      .op("SetHandling", &VehicleSettingsScript::SetHandling);
}

void VehicleSettingsScript::SetMobileControl(int x) {
  setMobileControl(engine().vehicleSettings(), x);
}

void VehicleSettingsScript::SetHandling(int x) {
  static constexpr HandlingPreset kByIndex[] = {HandlingPreset::Simulator,
                                                HandlingPreset::SemiArcade, HandlingPreset::Drift};
  // Checked before the lookup: -1 or 3 would read outside the table.
  if (x >= 0 && x < 3) engine().vehicleSettings().handling = kByIndex[x];
}

}  // namespace sp

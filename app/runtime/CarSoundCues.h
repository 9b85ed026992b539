// What the car sounds hear from the running game, read once a frame into the
// plain numbers CarSoundState works on: the player's car from the physics,
// the time mode's checkpoint and win-panel stars, the money display's values
// and the sound setting.
//
//   sounds.update(readCarSoundCues(engine, world.vehicles(), seconds));
//
// Only reads; a part of the game that is not there (no car, no time mode, no
// money display) is left out of the inputs.
#pragma once

#include "platform/Engine.h"
#include "platform/runtime/audio/CarSoundState.h"
#include "platform/runtime/physics/BulletVehiclePackage.h"

namespace sp {

runtime::CarSoundInputs readCarSoundCues(Engine& engine, const runtime::BulletVehiclePackage& cars,
                                         float seconds);

}  // namespace sp

/*
 * Draws a drive's current state as effects, scene and interface, leaving the physics step and the
 * window swap to the caller.
 */
#include "bench/DrawnDrive.h"

#include "platform/runtime/window/Window.h"

namespace sp::bench {

DrawnDrive::DrawnDrive(runtime::Window& window, CityDrive& drive, int quality)
    : window_(window), drive_(drive), renderer_(cityRenderer(window, drive, quality)) {
  // Handed over once by address; cueEffects then updates this same object.
  renderer_->setEffects(&effects_);
}

void DrawnDrive::cueEffects() {
  cues_.update(drive_.engine(), drive_.world().vehicles(), drive_.world().map(),
               CityDrive::kFrameSeconds, effects_);
}

void DrawnDrive::drawScene() { renderer_->drawScene(drive_.engine()); }

void DrawnDrive::drawInterface() {
  ui_.build(drive_.engine(), window_.width(), window_.height(), overlay_);
  renderer_->drawUi(overlay_);
  text_.trim();
}

}  // namespace sp::bench

// A drive drawn as the windowed game draws it: the renderer at a quality
// level, the car's skid marks and smoke cued from the physics after each
// step, and the screen elements over the scene, their one-frame texts let go.
//
//   DrawnDrive view(window, drive, quality);
//   each frame: drive.frame(); view.cueEffects();
//               view.drawScene(); view.drawInterface(); window.swap();
#pragma once

#include <memory>

#include "app/runtime/CarEffectCues.h"
#include "bench/CityDrive.h"
#include "platform/runtime/render/DrivingEffects.h"
#include "platform/runtime/render/GameRenderer.h"
#include "platform/runtime/text/TextRasterizer.h"
#include "platform/runtime/ui/UiLayer.h"

namespace sp::bench {

class DrawnDrive {
 public:
  DrawnDrive(runtime::Window& window, CityDrive& drive, int quality);
  DrawnDrive(const DrawnDrive&) = delete;
  DrawnDrive& operator=(const DrawnDrive&) = delete;

  // The frame's skid marks and smoke, from the cars as the physics left them.
  void cueEffects();
  void drawScene();
  // The screen elements over the scene; on a software rasteriser the frame
  // is drawn once this returns (GameRenderer::drawUi).
  void drawInterface();

  runtime::GameRenderer& renderer() { return *renderer_; }

 private:
  runtime::Window& window_;
  CityDrive& drive_;
  std::unique_ptr<runtime::GameRenderer> renderer_;
  runtime::DrivingEffects effects_;
  CarEffectCues cues_;
  runtime::TextRasterizer text_;
  runtime::UiLayer ui_{text_};
  runtime::UiDrawList overlay_;
};

}  // namespace sp::bench

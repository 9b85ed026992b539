// The sea as a mirror, at "High" and "Ultra": the scene above the water drawn
// mirrored in its plane into a texture smaller than the window, which the
// water's shader reads at each pixel's place on the screen, shifted by the
// waves, and mixes with the deep colour by Fresnel.
//
//   WaterReflection mirror;              // GL context current
//   mirror.setMap(map);                  // where the map's sea lies; clear() without a map
//   each frame, before the scene (a scale of 0: the level has no mirror):
//     if (std::optional<MirrorView> m = mirror.begin(camera, windowW, windowH, scale)) {
//       draw the scene through m->viewProj lit from m->eye, triangles wound the other
//       way round (a mirror turns them over), and the sky along m's axes;
//       mirror.end();
//     }
//   while the water draws: texture() on a unit; ready() says it holds this frame's scene.
//
// The pass costs only what shows: nothing on a map without water, with no
// water in view or with the eye under it, and only over the part of the
// screen the water covers, widened by the ripple's reach (a scissor).
// The mirror's near plane lies on the water, so nothing under it is drawn.
#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/Mat4.h"
#include "platform/runtime/render/TextureTarget.h"
#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

// The camera a pass draws through.
struct CameraFrame {
  Vec3 eye, forward, right, up;  // the axes of unit length
  float tanX = 1, tanY = 1;      // of half the field of view, across and up
  float farZ = 1;
  Mat4 viewProj;
};

// The camera's view of the world mirrored in the water plane.
struct MirrorView {
  Mat4 viewProj;  // mirror, then the camera's; a point lands where its image in the water shows
  Vec3 eye;       // the camera's image under the water, for the light and the fog
  Vec3 forward, right, up;  // the camera's axes mirrored, for the sky
};

// None when the eye is not above the water or the water's plane is out of view.
std::optional<MirrorView> mirrorView(const CameraFrame& camera, float level);

// Normalised device coordinates, -1 .. 1 across and up.
struct ScreenRect {
  float x0 = -1, y0 = -1, x1 = 1, y1 = 1;
};
// Round what the flat areas (each box's top) cover of the screen as the
// camera sees them, up to the far plane; none when no area is in view.
std::optional<ScreenRect> screenRect(const std::vector<Bounds>& areas, const Mat4& viewProj);

class WaterReflection {
 public:
  // The sea of each chunk that has one, and the water's height.
  void setMap(const CityMap& map);
  void clear();

  // Binds the mirror's target (`scale` of the window a side) over the part of
  // the screen the water covers, cleared; the view to draw it through. With
  // `outOfView`, over the whole target when no water is in view (a level's
  // first frame: a JIT driver compiles the pass's code at its first draw).
  std::optional<MirrorView> begin(const CameraFrame& camera, int windowWidth, int windowHeight,
                                  float scale, bool outOfView = false);
  void end();
  bool ready() const { return ready_; }
  GLuint texture() const { return target_.texture(); }

 private:
  std::vector<Bounds> water_;
  float level_ = 0;
  TextureTarget target_;
  bool ready_ = false;
};

}  // namespace sp::runtime

// Draws the game: the engine's 3D objects over the city map, then the
// interface on top.
//
//   Window window;
//   GameRenderer renderer(window);
//   renderer.setMap(CityMapBuilder::load(path));
//   renderer.setQuality(engine.qualityLevel());
//   each frame:  renderer.drawScene(engine);  renderer.drawUi(list);  window.swap();
//
// drawUi ends the frame: on a software rasteriser it returns once the frame
// is drawn, so a frame pacer's wait before the swap holds what it cost.
//
// Implements:
//   - every active object with a visible Renderer, by its mesh name from the
//     MeshLibrary, at its world transform (or the pose hook's interpolated
//     one), its parts painted from the Renderer's material slots; cars get
//     their wheels at the model's mounts and a soft blob shadow;
//   - the map in chunks, nearest first, shade by shade each with a program of
//     its own (MapShade.h), skipped when outside the view or the draw distance,
//     their buildings as plain boxes past the level's detail distance, the
//     pieces of walls and ground and the props wholly behind nearer
//     buildings left out (ScreenCover.h, ShadePieces.h), and the map's props instanced, one draw
//     call a kind (PropPainter.h);
//   - hemisphere sky light and a sun, a shadow map from Medium up,
//     exponential-squared fog matched to a gradient sky with clouds, all in
//     the map's own look (MapLook.h);
//   - the sea's water moving in waves, from High up mirroring the scene
//     above it, rippled (WaterReflection.h);
//   - the three paint kinds: glossy (highlight and clear-coat reflection),
//     matte (flat), chrome (sky and ground mirrored with a Fresnel rise);
//   - the chase camera on the object named "PlayerCar" (ChaseCamera.h), or
//     the view of the first active Camera where there is no such car;
//   - four quality levels (QualitySettings.h);
//   - the UiDrawList over everything (UiPainter.h);
//   - in a map's first frame, each of its shades, a prop, the effects, the
//     sea's mirror and each kind of interface texture drawn once, leaving no
//     pixel, so a JIT driver compiles their code then and not mid-drive.
// Limits: no transparency sorting (nothing in the game is see-through but
// the blobs); no scale on objects (GameObject has none); GL errors are
// checked after every pass only in debug builds, lastGlError() always works.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/runtime/Pose.h"
#include "platform/runtime/render/ChaseCamera.h"
#include "platform/runtime/render/CityMap.h"
#include "platform/runtime/render/MeshLibrary.h"
#include "platform/runtime/render/PaintedPictures.h"
#include "platform/runtime/render/QualitySettings.h"
#include "platform/runtime/render/SceneFlushes.h"
#include "platform/runtime/render/ScreenCover.h"
#include "platform/runtime/render/ShadePieces.h"
#include "platform/runtime/ui/UiDrawList.h"

namespace sp {
class Renderer;
}

namespace sp::runtime {

class Window;
class GpuMesh;
class ShaderProgram;
class FrameTarget;
class SunShadows;
class UiPainter;
class EffectPainter;
class PropPainter;
class DrivingEffects;
class WaterReflection;
struct Mat4;

struct WheelPose {
  float spinDegrees = 0;   // about the axle
  float steerDegrees = 0;  // about Y, on the wheels that steer
};

// What the physics tells the renderer, when it runs.
struct PoseHooks {
  // The interpolated world pose of an object it moves; false for the others
  // (their children follow the pose of the nearest ancestor it moves).
  std::function<bool(const GameObject&, Pose&)> pose;
  // Wheel `index` (a MeshLibrary car's mount order: front left, front right,
  // rear left, rear right) of the object drawing the car.
  std::function<WheelPose(const GameObject&, int index)> wheel;
};

struct RenderStats {
  int triangles = 0;        // drawn in the scene this frame
  int shadowTriangles = 0;  // drawn into the shadow map
  int shadowStrips = 0;     // of the sun's kept square drawn (SunShadows.h): 0 most frames
  int drawCalls = 0;
  int chunks = 0;
  int props = 0;            // instances drawn in the scene
  int hiddenTriangles = 0;  // of props and walls in view but wholly behind buildings, so not drawn
  int objects = 0;
  int effectTriangles = 0;      // skid marks and particles
  int reflectionTriangles = 0;  // drawn into the sea's mirror
};

class GameRenderer {
 public:
  // The window's GL context must be current.
  explicit GameRenderer(Window& window);
  ~GameRenderer();
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  // Also sets where the scene goes to the driver within the frame (SceneFlushes.h).
  void setQuality(int level);
  const QualitySettings& quality() const { return quality_; }
  // Another split until the next setQuality: benchmarks weigh one against the other.
  void setSceneFlushes(SceneFlushes flushes) { flushes_ = flushes; }
  // Uploads the map and shares its collision for blob shadows; replaces any earlier map.
  void setMap(const CityMap& map);
  // No map: the scene's objects under the sky alone (the menu, maps without geometry).
  void clearMap();
  void setPoseHooks(PoseHooks hooks) { hooks_ = std::move(hooks); }
  // Skid marks, smoke, dust and sparks drawn over the scene; none when null.
  void setEffects(const DrivingEffects* effects) { effects_ = effects; }
  ChaseCamera& camera() { return camera_; }

  void drawScene(const Engine& engine);
  void drawUi(const UiDrawList& list);
  // Pictures painted ahead for the interface (PaintedPictures.h).
  void adoptPictures(PaintedPictures pictures);

  const RenderStats& stats() const { return stats_; }
  // The first GL error since the last call (GL_NO_ERROR when none).
  unsigned lastGlError();

 private:
  struct Item;
  struct View;
  void gather(const Engine& engine, const View& view, std::vector<Item>& items);
  Pose worldPose(const GameObject& object) const;
  GpuMesh& gpu(const Mesh& mesh);
  ShaderProgram& compiled(std::unique_ptr<ShaderProgram>& slot, const char* name,
                          const std::string& vertex, const std::string& fragment);
  void drawShadows(const std::vector<Item>& items, const View& view, Mat4& lightViewProj);
  // The programs for one shade of the map's surfaces and for the objects, at this quality.
  ShaderProgram& mapProgram(MapShade shade);
  ShaderProgram& objectProgram();
  ShaderProgram& vertexLitProgram(MapShade shade, bool shadowed);
  ShaderProgram& vertexLitObjectProgram(bool shadowed);
  void useWorldProgram(ShaderProgram& w, const View& view, const Mat4& lightViewProj);
  // The sun and the sky's colours: the sky paints them, the world lights and fogs by them.
  void setSkyLook(ShaderProgram& program) const;
  // `mirrored`: into the sea's mirror, lit at the vertices without shadows.
  void drawWorld(const std::vector<Item>& items, const View& view, const Mat4& lightViewProj,
                 bool mirrored);
  // The scene mirrored in the sea, where water is in view and the level has a mirror.
  void drawReflection(const std::vector<Item>& items, const View& view);
  void drawItem(const Item& item, ShaderProgram& program, bool depthOnly);
  // The chunks in view, shade after shade (`useShade` puts each one's program
  // in use), then the props in their chunks; `flushes` in the view's own pass.
  void drawMapChunks(const View& view, const Mat4& viewProj, bool shadowPass,
                     const std::function<ShaderProgram&(MapShade)>& useShade,
                     const SceneFlushes* flushes = nullptr);
  // In the sea's mirror the whole screen may show sky; in the scene, the
  // band above skyBottom's row (in normalised device coordinates), in each
  // column above the buildings that cover it.
  void drawSky(const View& view, bool mirrored = false);
  float skyBottom(const View& view) const;
  void drawBlobs(const std::vector<Item>& items, const View& view);
  void check(const char* where);

  Window& window_;
  QualitySettings quality_;
  std::unique_ptr<MeshLibrary> meshes_;
  std::map<const Mesh*, std::unique_ptr<GpuMesh>> gpuMeshes_;
  std::unique_ptr<GpuMesh> map_;
  std::vector<MapChunk> chunks_;
  ShadePieces pieces_;            // the chunks' pieces, left out where the cover hides them
  std::vector<SolidBox> solids_;  // by MapChunk::firstSolid
  std::shared_ptr<const CollisionMesh> ground_;  // the map's, for blob shadows
  MapLook look_;  // the loaded map's, or a clear afternoon without one
  std::unique_ptr<ShaderProgram> blob_;
  std::unique_ptr<ShaderProgram> sky_, cloudedSky_;  // made on first use
  // Made on first use; the vertex-lit ones by MapShade, Facade, Plain and Water only.
  std::array<std::unique_ptr<ShaderProgram>, kMapShades> mapWorld_, vertexLit_, shadowedVertexLit_;
  std::array<std::unique_ptr<ShaderProgram>, 2> vertexLitObjects_;  // unshadowed, shadowed
  std::unique_ptr<ShaderProgram> objectWorld_, depth_;
  std::unique_ptr<FrameTarget> target_;
  std::unique_ptr<SunShadows> shadow_;
  std::unique_ptr<UiPainter> ui_;
  std::unique_ptr<PropPainter> props_;
  std::unique_ptr<WaterReflection> water_;
  struct ChunkInView {
    const MapChunk* chunk;
    bool near;       // within the detail distance
    bool ledges;     // within the ledges' distance
    float distance;  // squared, from the eye to its centre across the ground
  };
  std::vector<ChunkInView> inView_;  // this pass's, kept for its capacity
  std::vector<const MapChunk*> propChunks_;
  // The scene's view covered by the buildings of its chunks: the props and
  // the walls wholly behind them are left out, and the sky drawn only above them.
  ScreenCover cover_;
  std::unique_ptr<EffectPainter> effectPainter_;  // made on first use
  const DrivingEffects* effects_ = nullptr;
  unsigned emptyVao_ = 0, blobVao_ = 0, blobBuffer_ = 0;
  PoseHooks hooks_;
  ChaseCamera camera_;
  // A JIT driver (llvmpipe) compiles a program's code at its first draw in
  // each state, on the thread that draws, for tens to hundreds of ms: a shade
  // first in view mid-drive, a first skid mark or a first panel stalled that
  // frame. The first frame after a map or a quality is set (a level loading)
  // also draws a triangle of each shade of the map out of view, a prop and
  // the effects, each leaving no pixel, and the sea's mirror whole where the
  // level has one; the interface's first frame with a map, each kind of its
  // textures (UiPainter::warmUp).
  bool warmUp_ = true;
  std::array<std::optional<uint32_t>, kMapShades> shadeStarts_{};  // a shade's first index
  RenderStats stats_;
  bool software_ = false;  // a software rasteriser: drawUi waits until the frame is drawn
  SceneFlushes flushes_;   // where the scene goes to the driver mid-frame
  unsigned firstError_ = 0;
  double time_ = 0;
};

}  // namespace sp::runtime

#include "scenes/Scenes.h"

#include "scenes/MenuScene.h"

namespace sp {

void addScenes(Engine& engine, const std::string& dataDir) {
  engine.addScene(0, "Menu", [dataDir](Engine& e) { buildMenuScene(e, dataDir); });
  // The map scenes and the showcase get their content with the driving modes
  // and the garage; until then they load as empty scenes, so the music and
  // scene changes work end to end.
  engine.addScene(1, "City", [](Engine&) {});
  engine.addScene(2, "Waterfront", [](Engine&) {});
  engine.addScene(3, "drift_arena", [](Engine&) {});
  engine.addScene(4, "AnimScene", [](Engine&) {});
}

}  // namespace sp

/*
 * Registers five scene builders with the engine; each lambda holds its own copy of the data
 * folder, so it needs nothing from addScenes once that has returned.
 */
#include "scenes/Scenes.h"

#include "scenes/MapScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShowcaseScene.h"

namespace sp {

void addScenes(Engine& engine, const std::string& dataDir) {
  engine.addScene(0, "Menu", [dataDir](Engine& e) { buildMenuScene(e, dataDir); });
  const MapInfo maps[] = {
      {1, "city", 30, {-5, 0.5f, -310}, 0, 10},
      {2, "waterfront", 10, {0, 1.5f, 0}, 0, 30},
      {3, "arena", 10, {0, 0.5f, 0}, 0, 30},
  };
  // Paired with maps by position: row 0 is scene 1, "City".
  const char* names[] = {"City", "Waterfront", "drift_arena"};
  for (size_t i = 0; i < 3; ++i) {
    MapInfo map = maps[i];
    engine.addScene(map.index, names[i],
                    [dataDir, map](Engine& e) { buildMapScene(e, dataDir, map); });
  }
  engine.addScene(4, "AnimScene", [dataDir](Engine& e) { buildShowcaseScene(e, dataDir); });
}

}  // namespace sp

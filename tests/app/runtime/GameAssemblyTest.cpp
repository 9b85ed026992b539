// The start's assembly thread: the home screen comes over started, with the
// pictures its first layout shows painted at the sizes the renderer looks
// them up by, and a damaged data file comes out of parts() with its name
// instead of ending the game on the thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/runtime/GameAssembly.h"
#include "platform/DataTable.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

GameOptions onData(std::string dir) {
  GameOptions options;
  options.dataDir = std::move(dir);
  return options;
}

TEST(GameAssembly, HandsOverTheStartedHomeScreenWithItsPicturesPainted) {
  int sceneBeforeStart = 0;
  GameAssembly assembly(onData(SKIDPAD_DATA_DIR),
                        {.width = 1024, .height = 768, .beforeStart = [&](Engine& e) {
                           sceneBeforeStart = e.activeScene().index;
                         }});
  GameAssembly::Parts& parts = assembly.parts();
  Engine& engine = parts.run->game.engine();
  EXPECT_NE(sceneBeforeStart, 0) << "the settings must be in place before the menu loads";
  EXPECT_EQ(engine.activeScene().index, 0);
  GameObject* home = engine.Find("home");
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->activeInHierarchy());

  size_t pictureQuads = 0;
  for (const runtime::UiQuad& q : parts.firstLayout.quads) {
    if (q.text || q.picture.empty()) continue;
    ++pictureQuads;
    int size = runtime::pictureSize(q.rect);
    auto matches = std::count_if(
        parts.pictures.begin(), parts.pictures.end(),
        [&](const runtime::PaintedPicture& p) { return p.name == q.picture && p.size == size; });
    EXPECT_EQ(matches, 1) << q.picture << " at " << size;
  }
  EXPECT_GT(pictureQuads, 5u) << "the home screen shows its tab icons, money and buttons";
  for (const runtime::PaintedPicture& p : parts.pictures) {
    if (!p.known) continue;
    EXPECT_EQ(p.bitmap.width, p.size) << p.name;
    EXPECT_EQ(p.bitmap.rgba.size(), static_cast<size_t>(p.size * p.size) * 4) << p.name;
  }
  EXPECT_EQ(parts.icon.width, GameAssembly::kIconPixels);
}

TEST(GameAssembly, ADamagedDataFileComesOutOfPartsByName) {
  fs::path data = fs::temp_directory_path() / ("skidpad-assembly-" + std::to_string(::getpid()));
  fs::copy(SKIDPAD_DATA_DIR, data, fs::copy_options::recursive);
  std::ofstream(data / "tips.table") << "n\ttext\n2\t\"A tip out of place\"\n";
  GameAssembly assembly(onData(data.string()), {});
  try {
    assembly.parts();
    ADD_FAILURE() << "started on a damaged tips.table";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("tips.table"), std::string::npos) << e.what();
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace sp

// A broken level file stops the load with the file, the entry and the field.
#include "scenes/TimeLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DataTable.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

const char* kLevels =
    "level spawnx spawny spawnz spawnyaw start bronze silver gold\n"
    "1 0 0.5 0 0 20 5 10 15\n"
    "2 10 0.5 0 90 22 6 11 16\n";
const char* kCheckpoints =
    "level x y z yaw bonus\n"
    "1 0 0 50 0 5\n"
    "2 10 0 60 0 5\n";

struct BrokenCase {
  const char* name;
  std::string levels, checkpoints;
  // Matching a part leaves out the temporary folder, whose name changes with the process.
  const char* message;  // a part of the error
};

class TimeLevelsTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  // The "test" in front of both names is the map name that the tests pass to loadTimeLevels.
  void write(const std::string& levels, const std::string& checkpoints) {
    std::ofstream(dir / "test-time-levels.table") << levels;
    std::ofstream(dir / "test-time-checkpoints.table") << checkpoints;
  }
  void SetUp() override {
    dir = fs::temp_directory_path() / ("skidpad-levels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(TimeLevelsTest, LoadsEveryLevelWithItsCheckpointsInOrder) {
  // The added row belongs to level 1 but follows level 2's row, so the loader has to group rows by
  // their level and keep file order within each.
  write(kLevels, std::string(kCheckpoints) + "1 0 0 100 0 7\n");
  auto levels = loadTimeLevels(dir.string(), "test", 2);
  ASSERT_EQ(levels.size(), 2u);
  ASSERT_EQ(levels[0].checkpoints.size(), 2u);
  EXPECT_EQ(levels[0].checkpoints[1].bonus, 7);
  EXPECT_EQ(levels[1].spawn, (Vec3{10, 0.5f, 0}));
  EXPECT_EQ(levels[1].gold, 16);
}

TEST_P(TimeLevelsTest, BrokenFilesNameTheFileEntryAndField) {
  const BrokenCase& c = GetParam();
  // Empty text means that neither file is written, which leaves the folder bare for the
  // "MissingFile" case.
  if (!c.levels.empty()) write(c.levels, c.checkpoints);
  try {
    loadTimeLevels(dir.string(), "test", 2);
    // FAIL records the failure and returns from the test, so the catch below cannot swallow it.
    // Only a DataError is accepted; another exception would fail the test.
    FAIL() << "loaded a broken file";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// "ShortRow" also has one row where two levels are expected, so its message fixes the order of
// checks: the fields of a row are counted before the rows themselves. In "ThresholdsOutOfOrder"
// level 2 has silver 8 below bronze 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeLevelsTest,
    ::testing::Values(
        BrokenCase{"MissingLevel", "level spawnx spawny spawnz spawnyaw start bronze silver gold\n1 0 0 0 0 20 5 10 15\n",
                   kCheckpoints, "test-time-levels.table: expected 2 entries, found 1"},
        BrokenCase{"NotANumber", std::string(kLevels) , std::string(kCheckpoints) + "2 1 0 x 0 5\n",
                   "test-time-checkpoints.table:4: entry '2', field 'z': expected a number, got 'x'"},
        BrokenCase{"ThresholdsOutOfOrder", "level spawnx spawny spawnz spawnyaw start bronze silver gold\n1 0 0 0 0 20 5 10 15\n2 0 0 0 0 20 9 8 15\n",
                   kCheckpoints, "entry '2', field 'silver': silver must be at least bronze"},
        BrokenCase{"ShortRow", "level spawnx spawny spawnz spawnyaw start bronze silver gold\n1 0 0 0 0 20 5 10\n",
                   kCheckpoints, "test-time-levels.table:2: entry '1' has 8 fields, the header names 9"},
        BrokenCase{"LevelWithoutCheckpoints", kLevels, "level x y z yaw bonus\n1 0 0 50 0 5\n",
                   "level 2 has no checkpoints"},
        BrokenCase{"CheckpointOfAnUnknownLevel", kLevels, std::string(kCheckpoints) + "7 0 0 0 0 1\n",
                   "entry '7', field 'level': this map has levels 1 to 2"},
        BrokenCase{"MissingFile", "", "", "cannot open the data file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sp

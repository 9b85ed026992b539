// Progress carried between launches through a real save file: two runs of
// the game binary on the same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SavedLaunchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("skidpad-launches-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs one launch with `script`; returns the exit status.
  int launch(const std::string& name, const std::string& script) {
    fs::path file = dir / (name + ".scn");
    std::ofstream(file) << script;
    std::string command = std::string(SKIDPAD_BINARY) + " --headless --script " + file.string() +
                          " --save " + (dir / "progress.db").string();
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_F(SavedLaunchesTest, PlayedTimeCountsOverEveryLaunch) {
  ASSERT_EQ(launch("first", "start\nseconds 400\n"), 0);
  // The quit steps stored the whole launch; the next one goes on from there.
  ASSERT_EQ(launch("second",
                   "start\n"
                   "expect prefs TotalPlayedTime >= 400\n"
                   "expect prefs TotalPlayedTime < 401\n"
                   "seconds 199\n"
                   "expect prefs ACH1 == \"NotFinished\"\n"
                   "seconds 1.1\n"
                   "expect prefs ACH1 == \"NotCollected\"\n"),
            0);
}

TEST_F(SavedLaunchesTest, ALaunchKeepsWhatTheLastOneStoredAndCreatesNothingTwice) {
  ASSERT_EQ(launch("first", "date 2026-06-10\nstart\ncall Static Achieving 4\n"), 0);
  ASSERT_EQ(launch("second",
                   "date 2026-06-20\n"
                   "start\n"
                   "expect prefs FirstLoginTimeDay == 10\n"
                   "expect prefs ACH5 == \"NotCollected\"\n"
                   "expect prefs NotCollectedAchsInt == 2\n"
                   "expect prefs ACH28 == \"NotCollected\"\n"),
            0);
}

}  // namespace

// Progress carried between launches through a real save file: two runs of
// the game binary on the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

  // Runs one launch with `script`, its command prefixed by `as`; returns the
  // exit status. What it says on stderr lands in `said`.
  int launch(const std::string& name, const std::string& script, const std::string& as = "") {
    fs::path file = dir / (name + ".scn");
    std::ofstream(file) << script;
    const fs::path err = dir.string() + "-" + name + ".err";
    std::string command = as + std::string(SKIDPAD_BINARY) + " --headless --script " +
                          file.string() + " --save " + (dir / "save" / "progress.db").string() +
                          " 2>" + err.string();
    int status = std::system(command.c_str());
    std::ifstream in(err);
    said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string said;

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

TEST_F(SavedLaunchesTest, AReadOnlySaveShowsItsProgressAndSaysOnceThatItWillNotBeSaved) {
  ASSERT_EQ(launch("first", "start\nprefs.int PlayerCredit 123456\n"), 0);
  // A superuser writes anywhere; the launch runs as nobody to meet the folder's refusal.
  std::string as;
  if (::geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv";
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  const std::string script =
      "start\n"
      "expect prefs PlayerCredit == 123456\n"
      "prefs.int PlayerCredit 5\n"
      "load 1\n";
  std::ofstream(dir / "second.scn") << script;
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir, readOnly);
  for (const auto& entry : fs::directory_iterator(dir / "save"))
    fs::permissions(entry.path(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir / "save", readOnly);
  const int status = launch("second", script, as);
  fs::permissions(dir / "save", fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_EQ(status, 0) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("cannot write save file"), std::string::npos) << said;
  EXPECT_NE(said.find("loaded its progress, but progress will not be saved this session"),
            std::string::npos)
      << said;
  // Nothing of the read-only session reached the file.
  ASSERT_EQ(launch("third", "start\nexpect prefs PlayerCredit == 123456\n"), 0) << said;
}

}  // namespace

// The game's command line, parsed and end to end through the built binary:
// exit statuses and the exact line a script failure prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Checks the command line on two levels. The CommandLineTest cases parse argument lists through
// this helper and compare the fields or the exact error. The BinaryTest cases start the built
// program through the shell, send its output to files in the test's folder, and compare the exit
// status, stdout and stderr. In these runs 0 means success, 1 an expectation that did not hold,
// and 2 a bad argument, unusable data or a script that cannot be read or understood.
CommandLine parse(std::vector<std::string> args) { return CommandLine::parse(args); }

TEST(CommandLineTest, ReadsEveryFlagInAnyOrder) {
  // --data gets the system's temporary folder because the parser refuses a path that is not a
  // folder.
  CommandLine c = parse({"--verbose", "--save", "/tmp/p.db", "--script", "a.scn", "--headless",
                         "--data", fs::temp_directory_path().string()});
  EXPECT_TRUE(c.headless);
  EXPECT_TRUE(c.verbose);
  EXPECT_EQ(c.script, "a.scn");
  EXPECT_EQ(c.savePath, "/tmp/p.db");
  EXPECT_EQ(c.dataDir, fs::temp_directory_path().string());

  CommandLine plain = parse({"--save", "p.db"});
  EXPECT_FALSE(plain.headless);
  // A script not given is unset, while a data folder not given is an empty string.
  EXPECT_FALSE(plain.script);
  EXPECT_EQ(plain.savePath, "p.db");
  EXPECT_TRUE(plain.dataDir.empty());

  CommandLine play = parse({"--play", "TimeCity", "3", "--screenshot", "s.png", "--frames", "90"});
  // Asserted, not expected, because the lines below dereference play.
  ASSERT_TRUE(play.play);
  EXPECT_EQ(play.play->mode, "TimeMode");
  EXPECT_EQ(play.play->scene, 1);
  EXPECT_EQ(play.play->level, 3);
  EXPECT_EQ(play.screenshot, "s.png");
  EXPECT_EQ(play.frames, 90);

  // The level is optional: the next option is not taken for it.
  CommandLine free = parse({"--play", "FreeWF", "--save", "p.db"});
  EXPECT_EQ(free.play->scene, 2);
  EXPECT_EQ(free.play->level, 1);
  EXPECT_EQ(free.savePath, "p.db");

  // A look from a chosen place, at a chosen quality; negative numbers are values, not options.
  CommandLine look = parse({"--play", "FreeDA", "--at", "-330,-420.5,20", "--quality", "2"});
  ASSERT_TRUE(look.at);
  // The three slots hold X, Z and yaw, not a point: -330 m, -420.5 m and 20 degrees.
  EXPECT_EQ(*look.at, (Vec3{-330, -420.5f, 20}));
  EXPECT_EQ(look.quality, 2);

  // The tour's cars are optional too.
  EXPECT_EQ(parse({"--tour", "t", "0,3,16,29"}).tourCars, (std::vector<int>{0, 3, 16, 29}));
  // --window must not be taken for the list of cars, which stays empty here.
  CommandLine all = parse({"--tour", "t", "--window", "640x360"});
  EXPECT_EQ(all.tour, "t");
  EXPECT_TRUE(all.tourCars.empty());
}

// Messages are compared whole, so rewording one in the parser means changing its row here. Several
// rows sit just past a limit: level 11 of 10, car 30 where 29 is the last, quality 4 where 3 is
// the highest, 0 frames where 1 is the least.
TEST(CommandLineTest, ABadArgumentSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--fulscreen"}, "unknown option --fulscreen"},
      {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed: choose one"},
      {{"--headless", "--windowed"}, "--windowed needs the window"},
      {{"game.scn"}, "unexpected argument game.scn; every argument is an option"},
      {{"--headless", "--script"}, "--script needs a value: --script FILE"},
      {{"--save", "--headless"}, "--save needs a value: --save PATH"},
      {{"--script", "a.scn"}, "--script runs only without a window; add --headless"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"--data", "/no/such/folder"}, "--data /no/such/folder is not a folder"},
      {{"--play", "TimeMoon"},
       "unknown state TimeMoon; one of TimeCity, TimeWF, TimeDA, ParkCity, DriftCity, DriftWF, "
       "DriftDA, FreeCity, FreeWF, FreeDA"},
      {{"--play", "TimeWF", "11"}, "level 11 of TimeWF is not one of 1 to 10"},
      {{"--play", "FreeCity", "2"}, "FreeCity has no levels"},
      {{"--autopilot", "TimeCity"}, "--autopilot needs a level: --autopilot STATE LEVEL"},
      {{"--headless", "--play", "TimeCity"}, "--play without a window needs --physics"},
      {{"--tour", "t", "3,30"},
       "--tour's cars 3,30 are not garage cars in rising order from 0 to 29, such as 0,3,16,29"},
      {{"--tour", "t", "5,2"},
       "--tour's cars 5,2 are not garage cars in rising order from 0 to 29, such as 0,3,16,29"},
      {{"--tour", "t", "1;2"}, "--tour's cars 1;2 are not numbers between commas"},
      {{"--until", "win"}, "--until times a --screenshot"},
      {{"--screenshot", "s.png", "--until", "lap"},
       "--until lap is not slide, checkpoint, win or fail"},
      {{"--pilot"}, "--pilot drives a level in the window: --play STATE LEVEL --pilot"},
      {{"--frames", "0"}, "--frames 0 is not a whole number of frames above 0"},
      {{"--quality", "4"}, "--quality 4 is not a quality level from 0 (Low) to 3 (Ultra)"},
      {{"--play", "FreeDA", "--at", "1,2"},
       "--at 1,2 is not X,Z,YAW (three numbers, metres and degrees)"},
      {{"--play", "FreeDA", "--at", "1,2,3x"},
       "--at 1,2,3x is not X,Z,YAW (three numbers, metres and degrees)"},
      {{"--at", "1,2,3"}, "--at needs a level to start: --play STATE [LEVEL]"},
      {{"--headless", "--quality", "1"}, "--quality and --at are for the window"},
  };
  for (const Case& c : cases) {
    try {
      parse(c.args);
      // Reached only when parse threw nothing; without it an accepted bad argument would pass
      // unnoticed.
      ADD_FAILURE() << "accepted " << c.args.front();
    } catch (const CommandLineError& e) {
      // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// --- The binary ------------------------------------------------------------------

struct Outcome {
  // The exit status, or -1 when the command did not end by exiting.
  int status;
  std::string out, err;
};

// Gives each test its own folder for scripts, saves and captured output, and runs the binary to
// its end before handing back what it printed.
class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests that run side by side out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("skidpad-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT too, so the folder goes either way.
  void TearDown() override { fs::remove_all(dir_); }

  std::string script(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    // The unnamed stream closes at the end of this statement, so the text is written before the
    // program starts. An existing file of that name is replaced, which lets a loop reuse one name.
    std::ofstream(path) << text;
    return path;
  }

  // The shell splits args into words, so one string carries all the options. Each run overwrites
  // the stdout and stderr files of the one before.
  Outcome run(const std::string& args) {
    std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    int raw =
        std::system((std::string(SKIDPAD_BINARY) + " " + args + " >" + out + " 2>" + err).c_str());
    // std::system returns a wait status, not the exit code, so the code has to be unpacked with
    // the macros.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(err)};
  }

  static std::string read(const std::string& path) {
    std::ostringstream text;
    // An empty file, or one that cannot be opened, inserts nothing and sets the stream's fail bit;
    // str() then still returns an empty string.
    text << std::ifstream(path).rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(BinaryTest, AScriptExitsZeroOneOrTwoAndPrintsOnlyTheFailingLine) {
  struct Case {
    const char* script;
    int status;
    const char* err;  // after "FILE:"
  };
  const Case cases[] = {
      {"# fine\nprefs.int A 1\nexpect prefs A == 1\n", 0, ""},
      {"prefs.int A 1\nexpect prefs A == 2\nexpect prefs A == 1\n", 1,
       "2: expected prefs A == 2, got 1\n"},
      {"prefs.int A 1\n\nfly away\n", 2, "3: unknown command fly\n"},
  };
  for (const Case& c : cases) {
    std::string path = script("case.scn", c.script);
    Outcome o = run("--headless --script " + path);
    EXPECT_EQ(o.status, c.status) << c.script;
    // An empty err asks for a silent stderr, without even the path and colon.
    EXPECT_EQ(o.err, c.err[0] ? path + ":" + c.err : "") << c.script;
    EXPECT_EQ(o.out, "") << c.script;
  }
  // No line was reached, so the message has the path but no line number.
  Outcome missing = run("--headless --script " + (dir_ / "none.scn").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            (dir_ / "none.scn").string() + ": cannot read the script: No such file or directory\n");
}

// Two processes share only the save file, so the second can know Kept only from disk. The first
// run is asserted because the second proves nothing without it.
TEST_F(BinaryTest, ASaveFileKeepsWhatOneRunWroteForTheNext) {
  std::string save = (dir_ / "progress.db").string();
  ASSERT_EQ(run("--headless --save " + save + " --script " +
                script("write.scn", "prefs.string Kept \"yes\"\n"))
                .status,
            0);
  Outcome second = run("--headless --save " + save + " --script " +
                       script("read.scn", "expect prefs Kept == \"yes\"\n"));
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.status, 0);
}

TEST_F(BinaryTest, ABadArgumentPrintsOneLineAndTheUsageAndExitsTwo) {
  Outcome o = run("--headless --scrpit x.scn");
  EXPECT_EQ(o.status, 2);
  // The binary puts its own name before the parser's message and the usage after it, all on
  // stderr.
  EXPECT_EQ(o.err, "skidpad: unknown option --scrpit\n" + CommandLine::usage());
  EXPECT_EQ(o.out, "");

  // 31 is the first level past the city's 30.
  Outcome badLevel = run("--autopilot TimeCity 31");
  EXPECT_EQ(badLevel.status, 2);
  EXPECT_EQ(badLevel.err,
            "skidpad: level 31 of TimeCity is not one of 1 to 30\n" + CommandLine::usage());
}

TEST_F(BinaryTest, HelpAndVersionPrintOnStdoutAndExitZero) {
  for (const char* flag : {"-h", "--help"}) {
    Outcome help = run(flag);
    EXPECT_EQ(help.status, 0) << flag;
    // The same usage text that follows a bad argument on stderr goes to stdout when it was asked
    // for.
    EXPECT_EQ(help.out, CommandLine::usage()) << flag;
  }
  Outcome version = run("--version");
  EXPECT_EQ(version.status, 0);
  // SKIDPAD_VERSION must expand to a string literal, since it is joined to its neighbours at
  // compile time.
  EXPECT_EQ(version.out, "skidpad " SKIDPAD_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// The data is found without --data, and a data folder that is not one is named.
TEST_F(BinaryTest, ADataFolderWithoutTheTablesIsNamedAndNothingRuns) {
  Outcome found = run("--headless --script " + script("ok.scn", "start\nexpect scene == 0\n"));
  EXPECT_EQ(found.status, 0) << found.err;
  // This folder exists, so the parser accepts it; it holds the script and the captured output but
  // no cars.table, and that is what gets it refused.
  std::string empty = dir_.string();
  Outcome chosen = run("--headless --data " + empty);
  EXPECT_EQ(chosen.status, 2);
  EXPECT_EQ(chosen.err, "skidpad: --data " + empty + " holds no game data (no cars.table)\n");
  ::setenv("SKIDPAD_DATA_DIR", empty.c_str(), 1);
  // The child process inherits the variable set above. It is unset again before the checks, so
  // later runs from this process do not see it, and the message must name the variable instead of
  // --data.
  Outcome env = run("--headless");
  ::unsetenv("SKIDPAD_DATA_DIR");
  EXPECT_EQ(env.status, 2);
  EXPECT_EQ(env.err,
            "skidpad: SKIDPAD_DATA_DIR=" + empty + " holds no game data (no cars.table)\n");
}

}  // namespace
}  // namespace sp

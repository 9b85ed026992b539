// The game binary's command line:
//
//   skidpad [--play STATE [LEVEL] [--pilot]] [--screenshot FILE [--until MOMENT]] [--frames N]
//           [--save PATH] [--data DIR] [--quality N] [--at X,Z,YAW] [--fullscreen | --windowed]
//   skidpad --tour DIR [CARS] [--window WxH] [--save PATH]
//   skidpad --headless [--script FILE [--verbose]] [--save PATH] [--data DIR]
//   skidpad --headless --physics [--play STATE [LEVEL]] [--frames N]
//   skidpad --autopilot STATE LEVEL
//   skidpad --help | -h | --version
//
// Flags are rows of one table (CommandLine.cpp); a new flag is a new row and
// a field here, and the usage text follows from the table.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayTarget.h"
#include "platform/Math.h"

namespace sp {

// What is wrong with the arguments, in one line.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  bool headless = false;                  // no window, no audio device, no GPU
  std::optional<std::string> script;      // a scenario to run, headless only
  std::optional<std::string> savePath;    // the save file; in memory when unset
  std::string dataDir;                    // scene data; the game's own when empty
  bool verbose = false;                   // echo script lines and the game's log
  bool physics = false;                   // headless with the real vehicle physics
  std::optional<PlayTarget> play;         // straight into a map instead of the menu
  std::optional<PlayTarget> autopilot;    // drive a level by itself and report the result
  std::optional<std::string> screenshot;  // a PNG of the last frame
  // The moment of play the screenshot waits for (slide, checkpoint, win,
  // fail); --frames then bounds the wait.
  std::optional<std::string> until;
  bool pilot = false;          // the level's autopilot drives the window's car
  std::optional<int> frames;   // quit after this many frames
  std::optional<int> quality;  // the window's quality level, 0 "Low" to 3 "Ultra"
  std::optional<Vec3> at;      // x, z and yaw to put the player's car at once started
  std::optional<std::pair<int, int>> windowSize;  // pixels; 1280 x 720 when unset
  std::optional<std::string> tour;                // a folder for the menu tour's pictures
  std::vector<int> tourCars;                      // the garage cars it pictures; all when empty
  std::optional<bool> fullscreen;  // --fullscreen / --windowed over the remembered choice
  bool help = false;
  bool version = false;

  // The arguments after the program name. Throws CommandLineError for an
  // unknown flag, a missing value, a flag given twice or a bad combination.
  static CommandLine parse(std::span<const std::string> args);
  static std::string usage();
  static std::string versionText();
};

}  // namespace sp

/*
 * Turns the program's arguments into one CommandLine value or a one-line error. Each option is
 * looked up in kFlags, its value and optional second value are collected, and the row's apply
 * function converts and stores them, using the strict number readers above the table. Once all
 * arguments are read, parse checks which options go together, so their order on the command line
 * doesn't matter. The same table supplies the option list of the usage text.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <vector>

#include "scenes/CarTemplates.h"

namespace sp {
namespace {

// One row of the option table. Its lambdas capture nothing and so convert to the plain function
// pointer apply, which lets the table be constexpr. A switch gets an empty value, and second is
// unset unless secondValue let parse take one.
struct Flag {
  std::string_view name;
  std::string_view value;  // the value's name in the usage; empty for a switch
  std::string_view help;
  void (*apply)(CommandLine&, const std::string& value, const std::optional<std::string>& second);
  bool secondValue = false;  // a second value follows when the next argument is no option
};

// "WIDTHxHEIGHT" in pixels, each from 320 to 8192.
std::pair<int, int> windowSize(const std::string& v) {
  size_t x = v.find('x');
  int w = 0, h = 0;
  // The number must fill its whole half: in 1920x1080x2 the split falls at the first x, the second
  // half is 1080x2, and reading stops before its end, so the size is refused.
  auto whole = [](std::string_view s, int& out) {
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && out >= 320 && out <= 8192;
  };
  // The npos test must come first. For plain 1920 without an x, npos + 1 wraps to 0, both halves
  // would be the whole text, and the size would pass as 1920 by 1920.
  if (x == std::string::npos || !whole(std::string_view(v).substr(0, x), w) ||
      !whole(std::string_view(v).substr(x + 1), h))
    throw CommandLineError("--window " + v + " is not a size such as 1920x1080 (320 to 8192)");
  return {w, h};
}

int frameCount(const std::string& v) {
  int n = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
  // Refuses text after the number (60s), a number too large for int, and values that parse but
  // fall below 1, such as 0 or -5.
  if (error != std::errc() || end != v.data() + v.size() || n < 1)
    throw CommandLineError("--frames " + v + " is not a whole number of frames above 0");
  return n;
}

int qualityLevel(const std::string& v) {
  // Exactly one digit is accepted, so both an empty value and 10 fail on length; for 3,
  // subtracting '0' from the character gives 3.
  if (v.size() != 1 || v[0] < '0' || v[0] > '3')
    throw CommandLineError("--quality " + v + " is not a quality level from 0 (Low) to 3 (Ultra)");
  return v[0] - '0';
}

// "X,Z,YAW": three numbers.
Vec3 placeOnMap(const std::string& v) {
  float out[3] = {};
  const char* p = v.data();
  const char* end = v.data() + v.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, error] = std::from_chars(p, end, out[i]);
    bool last = i == 2;
    // The first two numbers must be followed by a comma and the third must end the text: 10,-5,90
    // gives {10, -5, 90}, while 10,5 fails at its second number. Testing next == end before
    // reading *next keeps the read inside the text.
    if (error != std::errc() || (last ? next != end : next == end || *next != ','))
      throw CommandLineError("--at " + v + " is not X,Z,YAW (three numbers, metres and degrees)");
    p = next + (last ? 0 : 1);
  }
  return {out[0], out[1], out[2]};
}

// "0,3,16,29": garage cars in rising order.
std::vector<int> tourCars(const std::string& v) {
  std::vector<int> cars;
  std::string_view rest = v;
  while (true) {
    int car = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), car);
    // Strictly greater than the last car, so a repeated number such as 3,3 is refused as well as a
    // falling one.
    bool rising = cars.empty() || car > cars.back();
    if (error != std::errc() || car < 0 || car >= static_cast<int>(kCarCount) || !rising)
      throw CommandLineError("--tour's cars " + v +
                             " are not garage cars in rising order from 0 to " +
                             std::to_string(kCarCount - 1) + ", such as 0,3,16,29");
    cars.push_back(car);
    // Drops the digits just read: 0,3,16 becomes ,3,16 and, once the comma is removed below, 3,16.
    // After a trailing comma nothing is left to read, so the next round throws instead of ending
    // the list.
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    if (rest.empty()) return cars;
    if (rest[0] != ',')
      throw CommandLineError("--tour's cars " + v + " are not numbers between commas");
    rest.remove_prefix(1);
  }
}

// Row order is the order of the usage list. Rows that leave out the last member take no second
// value. An apply function may throw CommandLineError, which passes straight through parse to its
// caller.
constexpr Flag kFlags[] = {
    {"--headless", "", "run without a window, audio device or GPU",
     [](CommandLine& c, const std::string&, const auto&) { c.headless = true; }},
    {"--script", "FILE", "run a scenario script and exit 0, 1 or 2 (needs --headless)",
     [](CommandLine& c, const std::string& v, const auto&) { c.script = v; }},
    {"--save", "PATH",
     "the save file; the window's is $XDG_DATA_HOME/skidpad/progress.db (~/.local/share/...) "
     "without it, headless runs keep progress in memory",
     [](CommandLine& c, const std::string& v, const auto&) { c.savePath = v; }},
    {"--data", "DIR",
     "load scene data from DIR instead of the installed copy ($SKIDPAD_DATA_DIR when set)",
     [](CommandLine& c, const std::string& v, const auto&) { c.dataDir = v; }},
    {"--play", "STATE [LEVEL]", "start in a map, e.g. TimeCity 3 or FreeCity, as the menu would",
     [](CommandLine& c, const std::string& v, const std::optional<std::string>& level) {
       c.play = PlayTarget::parse(v, level);
     },
     true},
    {"--autopilot", "STATE LEVEL", "drive the level by itself (headless); exit 0 when it won",
     [](CommandLine& c, const std::string& v, const std::optional<std::string>& level) {
       // The second value is optional to the parser for every row, so an option that requires it
       // has to insist on it here.
       if (!level) throw CommandLineError("--autopilot needs a level: --autopilot STATE LEVEL");
       c.autopilot = PlayTarget::parse(v, level);
     },
     true},
    {"--physics", "", "headless with the real vehicle physics instead of scripted cars",
     [](CommandLine& c, const std::string&, const auto&) { c.physics = true; }},
    {"--screenshot", "FILE", "save the last frame as a PNG and quit",
     [](CommandLine& c, const std::string& v, const auto&) { c.screenshot = v; }},
    {"--until", "MOMENT",
     "take the screenshot at a moment of play: slide, checkpoint, win or fail (--frames bounds "
     "the wait, 6000 unless given)",
     [](CommandLine& c, const std::string& v, const auto&) {
       // Checked here because until is kept as plain text; a new moment must be added to this
       // test, the message and the help.
       if (v != "slide" && v != "checkpoint" && v != "win" && v != "fail")
         throw CommandLineError("--until " + v + " is not slide, checkpoint, win or fail");
       c.until = v;
     }},
    {"--pilot", "", "the level's autopilot drives the car in the window (with --play)",
     [](CommandLine& c, const std::string&, const auto&) { c.pilot = true; }},
    {"--frames", "N", "quit after N frames (60 with --screenshot)",
     [](CommandLine& c, const std::string& v, const auto&) { c.frames = frameCount(v); }},
    {"--quality", "N", "draw at quality level N: 0 Low, 1 Medium, 2 High, 3 Ultra",
     [](CommandLine& c, const std::string& v, const auto&) { c.quality = qualityLevel(v); }},
    {"--at", "X,Z,YAW", "put the player's car there on the map once the level has started",
     [](CommandLine& c, const std::string& v, const auto&) { c.at = placeOnMap(v); }},
    {"--window", "WxH", "the window's size in pixels, e.g. 2340x1080 for a phone's 19.5:9",
     [](CommandLine& c, const std::string& v, const auto&) { c.windowSize = windowSize(v); }},
    {"--tour", "DIR [CARS]",
     "walk every menu screen and each car (or the CARS, e.g. 0,3,16,29) in each paint kind, a PNG "
     "of each in DIR",
     [](CommandLine& c, const std::string& v, const std::optional<std::string>& cars) {
       c.tour = v;
       if (cars) c.tourCars = tourCars(*cars);
     },
     true},
    {"--fullscreen", "", "open the window fullscreen this time",
     [](CommandLine& c, const std::string&, const auto&) { c.fullscreen = true; }},
    {"--windowed", "", "open the window as a window this time",
     [](CommandLine& c, const std::string&, const auto&) { c.fullscreen = false; }},
    {"--verbose", "", "print each script line as it runs and the game's log",
     [](CommandLine& c, const std::string&, const auto&) { c.verbose = true; }},
    {"--help", "", "print this help (also -h)",
     [](CommandLine& c, const std::string&, const auto&) { c.help = true; }},
    {"--version", "", "print the game's version",
     [](CommandLine& c, const std::string&, const auto&) { c.version = true; }},
};

const Flag* findFlag(std::string_view name) {
  // The alias becomes the table's name before the search, so -h followed by --help counts as the
  // same option given twice.
  if (name == "-h") name = "--help";
  for (const Flag& f : kFlags)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace

// Reads the arguments left to right, then checks the combinations. The first problem found throws,
// so a caller never receives a half-filled result.
CommandLine CommandLine::parse(std::span<const std::string> args) {
  CommandLine c;
  // Holds the table's names rather than the typed text; the views stay valid because the names are
  // string literals.
  std::vector<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Flag* flag = findFlag(arg);
    if (!flag) {
      if (arg.starts_with("-")) throw CommandLineError("unknown option " + arg);
      throw CommandLineError("unexpected argument " + arg + "; every argument is an option");
    }
    if (std::find(seen.begin(), seen.end(), flag->name) != seen.end())
      throw CommandLineError(arg + " is given twice");
    // Tests whether a choice was made, not which one: --windowed stores false, yet the optional
    // then holds a value and still blocks --fullscreen.
    if ((flag->name == "--fullscreen" || flag->name == "--windowed") && c.fullscreen)
      throw CommandLineError("--fullscreen and --windowed: choose one");
    seen.push_back(flag->name);
    std::string value;
    if (!flag->value.empty()) {
      // Only a known option name is refused as a value, not every leading dash, so --at -5,3,90
      // works while --script --verbose reports a missing file.
      if (i + 1 == args.size() || args[i + 1].empty() || findFlag(args[i + 1]))
        throw CommandLineError(arg + " needs a value: " + arg + " " + std::string(flag->value));
      value = args[++i];
    }
    std::optional<std::string> second;
    // Here any leading dash means the next option: --play TimeCity 3 takes 3 as the level, while
    // --play TimeCity --pilot leaves it unset. An argument not taken goes through the loop as an
    // option of its own.
    if (flag->secondValue && i + 1 < args.size() && !args[i + 1].starts_with("-"))
      second = args[++i];
    flag->apply(c, value, second);
  }
  if (c.script && !c.headless)
    throw CommandLineError("--script runs only without a window; add --headless");
  if (c.physics && !c.headless) throw CommandLineError("--physics goes with --headless");
  if (c.script && (c.physics || c.play))
    throw CommandLineError("--script drives the game itself; leave out --physics and --play");
  if (c.autopilot && (c.headless || c.play || c.script || c.screenshot))
    throw CommandLineError("--autopilot runs alone (it is headless itself)");
  if (c.screenshot && c.headless) throw CommandLineError("--screenshot needs the window");
  if (c.until && !c.screenshot) throw CommandLineError("--until times a --screenshot");
  if (c.pilot && (!c.play || c.headless))
    throw CommandLineError("--pilot drives a level in the window: --play STATE LEVEL --pilot");
  // Both are optionals, so these test presence: --quality 0 counts as given although its value is
  // zero.
  if ((c.quality || c.at) && (c.headless || c.autopilot))
    throw CommandLineError("--quality and --at are for the window");
  if (c.at && !c.play) throw CommandLineError("--at needs a level to start: --play STATE [LEVEL]");
  if (c.tour && (c.headless || c.play || c.screenshot || c.frames))
    throw CommandLineError("--tour runs the menu in a window by itself; leave out the others");
  if (c.fullscreen && (c.headless || c.autopilot))
    throw CommandLineError(std::string(*c.fullscreen ? "--fullscreen" : "--windowed") +
                           " needs the window");
  if (c.play && c.headless && !c.physics)
    throw CommandLineError("--play without a window needs --physics");
  // Checks only that the folder exists; gameDataFolder later checks that it holds the game's
  // table.
  if (!c.dataDir.empty() && !std::filesystem::is_directory(c.dataDir))
    throw CommandLineError("--data " + c.dataDir + " is not a folder");
  return c;
}

std::string CommandLine::usage() {
  // These synopsis lines are written by hand, and only the option list below comes from kFlags, so
  // a new flag that belongs in a synopsis must be added here too.
  std::string out =
      "usage: skidpad [--play STATE [LEVEL] [--pilot]] [--screenshot FILE [--until MOMENT]]\n"
      "               [--frames N] [--save PATH] [--quality N] [--at X,Z,YAW]\n"
      "               [--fullscreen | --windowed] [--data DIR]\n"
      "       skidpad --tour DIR [CARS] [--window WxH] [--save PATH]\n"
      "       skidpad --headless [--script FILE [--verbose]] [--save PATH] [--data DIR]\n"
      "       skidpad --headless --physics [--play STATE [LEVEL]] [--frames N]\n"
      "       skidpad --autopilot STATE LEVEL [--save PATH]\n"
      "       skidpad --help | --version\n";
  for (const Flag& f : kFlags) {
    std::string left = std::string(f.name) + (f.value.empty() ? "" : " " + std::string(f.value));
    // Pads the left column to 24 characters: --script FILE has 13 and gets 11 spaces. Text of 24
    // or more gets a single space, and the comparison keeps the unsigned subtraction from
    // wrapping.
    out += "  " + left + std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') +
           std::string(f.help) + "\n";
  }
  return out +
         "The window remembers its quality, size, fullscreen, touch controls and keys in\n"
         "$XDG_CONFIG_HOME/skidpad/ (~/.config/skidpad/); gamepad mappings are read from\n"
         "$SDL_GAMECONTROLLERCONFIG_FILE and ~/.config/skidpad/gamecontrollerdb.txt.\n";
}

// SKIDPAD_VERSION must be a string literal, since it is joined to its neighbours at compile time.
std::string CommandLine::versionText() { return "skidpad " SKIDPAD_VERSION "\n"; }

}  // namespace sp

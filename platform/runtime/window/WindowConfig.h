// The window's own settings, remembered between launches in a small text
// file of its own: the engine's quality level, fullscreen, the window's size,
// the on-screen control type and the keys. They are the machine's, not the
// player's progress, so they never go into the save store.
//
//   std::filesystem::path path = defaultWindowConfigPath();
//   WindowConfig config = WindowConfig::load(path, std::cerr);
//   ... play ...
//   config.save(path, std::cerr);
//
// The file is "name = value" lines; a line starting with "#" is a comment
// (not within a line: "#" is a key's name too):
//   quality = 2              the engine's quality level, 0 (Low) to 3 (Ultra)
//   fullscreen = yes         yes or no
//   window = 1280x720        the size when not fullscreen, 320x200 to 16384x16384
//   control = buttons        tilt, buttons or wheel
//   key.throttle.1 = Up      key.ACTION.SLOT, KeyBindings.h's names; "@W" is a position
// A line it cannot read is reported as "PATH:LINE: what is wrong" and left
// out; the settings it names keep their defaults. The first save then keeps
// the old file aside as window.conf.bad, so nothing the player wrote is lost.
// Saving writes a temporary file and renames it over the old one.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/VehicleSettings.h"
#include "platform/runtime/ui/KeyBindings.h"

namespace sp::runtime {

struct WindowConfig {
  static constexpr int kMaxQuality = 3;

  std::optional<int> quality;  // unset: the renderer's own starting level
  bool fullscreen = false;
  int width = 1280, height = 720;        // window pixels when not fullscreen
  std::optional<MobileControl> control;  // unset: the vehicle package's default
  KeyBindings keys;

  static WindowConfig load(const std::filesystem::path& path, std::ostream& errors);
  // False, with a line on `errors`, when the file cannot be written. The file
  // with errors is kept aside once: a later save keeps that copy.
  bool save(const std::filesystem::path& path, std::ostream& errors);

  // The settings alone, whatever the file they came from looked like.
  bool operator==(const WindowConfig& o) const {
    return quality == o.quality && fullscreen == o.fullscreen && width == o.width &&
           height == o.height && control == o.control && keys == o.keys;
  }

 private:
  bool hadErrors_ = false;  // the loaded file had lines we could not read
};

// $XDG_CONFIG_HOME/skidpad/window.conf, else ~/.config/skidpad/window.conf;
// empty when neither variable holds an absolute path.
std::filesystem::path defaultWindowConfigPath();

}  // namespace sp::runtime

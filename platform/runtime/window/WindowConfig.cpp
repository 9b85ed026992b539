/*
 * Reads the window settings from a text file and writes them back. load starts from the defaults,
 * splits each line at an equals sign and hands the trimmed halves to apply, which checks a value
 * in full before storing it, so a rejected line changes no setting. Such a line also sets
 * hadErrors_, which makes save try to move the old file aside first. save writes a temporary file
 * and renames it over the real path as its last step.
 */
#include "platform/runtime/window/WindowConfig.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace sp::runtime {
namespace {

constexpr int kMinWidth = 320, kMinHeight = 200, kMaxSide = 16384;

struct ControlName {
  MobileControl control;
  std::string_view name;
};
// Both directions use this table: apply looks a control up by its name, save finds the name of a
// control. A control without an entry here would be left out of the saved file without a message.
constexpr ControlName kControls[] = {{MobileControl::Tilt, "tilt"},
                                     {MobileControl::TouchScreen, "buttons"},
                                     {MobileControl::SteeringWheel, "wheel"}};

// The carriage return counts as blank because std::getline leaves it at the end of each line of a
// file with CRLF endings.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::optional<int> wholeNumber(std::string_view s) {
  int n = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be consumed: "12px" stops at the p and gives nothing, as do empty text and
  // a number too large for int. A minus sign is accepted, so callers check the lower bound
  // themselves.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// Applies one "name = value"; the error's text when it cannot.
std::string apply(WindowConfig& c, std::string_view name, std::string_view value) {
  if (name == "quality") {
    std::optional<int> q = wholeNumber(value);
    if (!q || *q < 0 || *q > WindowConfig::kMaxQuality)
      return "quality " + std::string(value) + " is not a level from 0 to 3";
    c.quality = *q;
  } else if (name == "fullscreen") {
    if (value != "yes" && value != "no")
      return "fullscreen is yes or no, not " + std::string(value);
    c.fullscreen = value == "yes";
  } else if (name == "window") {
    size_t x = value.find('x');
    // For "1280x720" the x is at 4, giving 1280 and 720. Without an x this takes the whole value
    // and the height stays unset, so the size is refused.
    std::optional<int> w = wholeNumber(value.substr(0, x));
    std::optional<int> h =
        x == std::string_view::npos ? std::nullopt : wholeNumber(value.substr(x + 1));
    if (!w || !h || *w < kMinWidth || *h < kMinHeight || *w > kMaxSide || *h > kMaxSide)
      return "window " + std::string(value) +
             " is not a size like 1280x720, 320x200 to 16384x16384";
    c.width = *w;
    c.height = *h;
  } else if (name == "control") {
    for (const ControlName& k : kControls)
      if (k.name == value) {
        c.control = k.control;
        return "";
      }
    return "control " + std::string(value) + " is not one of tilt, buttons, wheel";
  } else if (name.starts_with("key.")) {
    std::string_view rest = name.substr(4);
    // Splits at the last dot: "key.throttle.1" leaves "throttle.1", so the action is "throttle"
    // and the slot is 1, stored at index 0.
    size_t dot = rest.rfind('.');
    std::optional<KeyAction> action = KeyBindings::actionNamed(rest.substr(0, dot));
    std::optional<int> slot =
        dot == std::string_view::npos ? std::nullopt : wholeNumber(rest.substr(dot + 1));
    if (!action || !slot || *slot < 1 || *slot > KeyBindings::kMaxKeys)
      return std::string(name) + " is not a key setting (key.ACTION.1 or key.ACTION.2)";
    if (value.empty()) {
      // An empty value is a setting in its own right: it stores a default Key in the slot and
      // skips the name lookup.
      c.keys.set(*action, *slot - 1, {});
      return "";
    }
    std::optional<Key> key = KeyBindings::keyNamed(value);
    if (!key) return "no key is named " + std::string(value);
    c.keys.set(*action, *slot - 1, *key);
  } else {
    return "unknown setting " + std::string(name);
  }
  return "";
}

}  // namespace

WindowConfig WindowConfig::load(const std::filesystem::path& path, std::ostream& errors) {
  WindowConfig c;
  std::ifstream in(path);
  if (!in) return c;  // a first launch: the defaults
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string_view text = trimmed(line);
    if (text.empty() || text.starts_with('#')) continue;
    // Only the first equals sign splits, so a value may hold one: "key.throttle.1 = =" passes "="
    // on as the key's name.
    size_t eq = text.find('=');
    std::string error = eq == std::string_view::npos
                            ? "expected name = value"
                            : apply(c, trimmed(text.substr(0, eq)), trimmed(text.substr(eq + 1)));
    if (!error.empty()) {
      errors << path.string() << ":" << number << ": " << error << "\n";
      c.hadErrors_ = true;
    }
  }
  return c;
}

bool WindowConfig::save(const std::filesystem::path& path, std::ostream& errors) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (hadErrors_) {
    std::filesystem::path aside = path;
    aside += ".bad";
    std::filesystem::rename(path, aside, ec);
    if (!ec) {
      errors << "skidpad: kept the settings file with errors as " << aside.string() << "\n";
      // With the flag cleared, a later save does not move the newly written file over the copy
      // just set aside.
      hadErrors_ = false;
    }
  }
  std::filesystem::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << "# Skidpad's window settings, written when the game closes.\n";
    if (quality) out << "quality = " << *quality << "\n";
    out << "fullscreen = " << (fullscreen ? "yes" : "no") << "\n";
    out << "window = " << width << "x" << height << "\n";
    for (const ControlName& k : kControls)
      if (control == k.control) out << "control = " << k.name << "\n";
    for (int a = 0; a < kKeyActions; ++a) {
      auto action = static_cast<KeyAction>(a);
      for (int slot = 0; slot < KeyBindings::kMaxKeys; ++slot)
        out << "key." << KeyBindings::name(action) << "." << slot + 1 << " = "
            << KeyBindings::keyName(keys.keys(action)[static_cast<size_t>(slot)]) << "\n";
    }
    // Flushing makes buffered write errors show before the rename. A stream that never opened, for
    // instance because its directory could not be made, fails here too.
    if (!out.flush()) {
      errors << "skidpad: cannot write the settings file " << temporary.string() << "\n";
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    errors << "skidpad: cannot replace the settings file " << path.string() << " (" << ec.message()
           << ")\n";
    return false;
  }
  return true;
}

std::filesystem::path defaultWindowConfigPath() {
  // Relative values are invalid by the XDG rules and must be ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "skidpad" / "window.conf";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::filesystem::path(home) / ".config" / "skidpad" / "window.conf";
  return {};
}

}  // namespace sp::runtime

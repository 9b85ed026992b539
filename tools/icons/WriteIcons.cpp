// Writes the game's icon as PNG files for the desktop's icon theme:
//   skidpad_icons OUT_DIR NAME SIZE...  ->  OUT_DIR/SIZExSIZE/apps/NAME.png
// The same picture is the window's icon (WindowedGame), so both always match.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/runtime/render/PicturePainter.h"
#include "platform/runtime/window/PngWriter.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: skidpad_icons OUT_DIR NAME SIZE...\n";
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::string file = std::string(argv[2]) + ".png";
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    int size = 0;
    auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    if (error != std::errc() || end != arg.data() + arg.size() || size < 1 || size > 1024) {
      std::cerr << "skidpad_icons: size " << arg << " is not a whole number of pixels, 1 to 1024\n";
      return 2;
    }
    sp::runtime::Bitmap icon;
    sp::runtime::PicturePainter::paint("gameIcon", size, icon);
    std::filesystem::path dir = out / (arg + "x" + arg) / "apps";
    try {
      std::filesystem::create_directories(dir);
      sp::runtime::writePng((dir / file).string(), size, size, icon.rgba);
    } catch (const std::exception& e) {
      std::cerr << "skidpad_icons: " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

// Writes RGBA images as PNG files, compressed by libpng (zlib's default level).
//
// A 1280 x 720 frame of the city takes a few hundred kilobytes instead of the
// 3.5 MB of its raw pixels. Used for screenshots and the installed icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sp::runtime {

// `rgba` holds width * height * 4 bytes, rows top to bottom. Throws
// std::runtime_error naming the path when the file cannot be written.
void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace sp::runtime

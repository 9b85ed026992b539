// Writes RGBA images as PNG files without a compression library.
//
// Implements: 8-bit RGBA, no interlace, every row with filter 0, the zlib
// stream made of uncompressed ("stored") deflate blocks, CRC-32 per chunk and
// Adler-32 over the stream, so any PNG reader opens the file.
// Limits: files are about as large as the raw pixels (a 1280 x 720 frame is
// 3.5 MB); fine for screenshots and test output, not for shipping assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sp::runtime {

// `rgba` holds width * height * 4 bytes, rows top to bottom. Throws
// std::runtime_error naming the path when the file cannot be written.
void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace sp::runtime

/*
 * Checks an RGBA buffer against its stated size, then has libpng's simplified API write it to a
 * file, turning either failure into an exception.
 */
#include "platform/runtime/window/PngWriter.h"

#include <png.h>

#include <stdexcept>

namespace sp::runtime {

void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  size_t row = static_cast<size_t>(width) * 4;
  // A negative width wraps in row, but the width test comes first and ends the check.
  if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<size_t>(height))
    throw std::runtime_error(path + ": the image is not " + std::to_string(width) + " x " +
                             std::to_string(height) + " RGBA pixels");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The positive row stride tells libpng that the first row in memory is the top one.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), static_cast<png_int_32>(row),
                               nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error(path + ": cannot write the PNG file (" + why + ")");
  }
}

}  // namespace sp::runtime

#include "platform/runtime/ui/TextFit.h"

#include <algorithm>

namespace sp::runtime {
namespace {

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) space = text.size();
    if (space > start) out.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  return out;
}

}  // namespace

FittedText fitText(TextRasterizer& text, const std::string& s, int pixelSize, float width,
                   float height) {
  const int smallest = std::max(1, pixelSize / 2);
  const std::vector<std::string> all = words(s);
  FittedText f;
  for (int size = pixelSize;; size = std::max(smallest, size * 9 / 10)) {
    f = {size, {s}, false};
    const Bitmap& whole = text.render(s, size);
    const float lineHeight = static_cast<float>(whole.height);
    // One line is centred on its rectangle; the shared line box (Devanagari's
    // tall ascent and descent) may pass a short rectangle, the letters do not.
    if (static_cast<float>(whole.width) <= width) {
      f.fits = true;
      break;
    }
    if (all.size() > 1 && height >= 2 * lineHeight) {
      // Greedy: each line takes as many words as fit.
      f.lines.clear();
      bool fits = true;
      for (const std::string& word : all) {
        std::string longer = f.lines.empty() ? word : f.lines.back() + ' ' + word;
        if (!f.lines.empty() && static_cast<float>(text.render(longer, size).width) <= width) {
          f.lines.back() = longer;
        } else {
          f.lines.push_back(word);
          fits &= static_cast<float>(text.render(word, size).width) <= width;
        }
      }
      fits &= lineHeight * static_cast<float>(f.lines.size()) <= height;
      if (fits) {
        f.fits = true;
        break;
      }
    }
    if (size == smallest) break;
  }
  return f;
}

}  // namespace sp::runtime

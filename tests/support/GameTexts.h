// The game's own text tables from the data folder, loaded once for every test
// that reads them (tests only).
#pragma once

#include <sstream>
#include <string>

#include "locale/TextCatalog.h"

namespace sp::testkit {

inline const TextCatalog& gameTexts() {
  static TextCatalog c = [] {
    std::ostringstream warnings;
    return TextCatalog::load(std::string(SKIDPAD_DATA_DIR) + "/locale", warnings);
  }();
  return c;
}

}  // namespace sp::testkit

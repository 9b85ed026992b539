#include <gtest/gtest.h>

#include "locale/CareerTitles.h"

namespace sp {
namespace {

// A map's title joins its mode's and the map's name; these are the texts the
// career screen must show, the odd one out included.
TEST(CareerTitles, MapTitlesReadAsGiven) {
  struct Case {
    const char* mode;
    const char* map;
    size_t language;
    const char* title;
  } cases[] = {
      {"Free", "City", 0, "Free Mode - City"},
      {"Time", "WF", 2, "El modo de hora - Puerto marítimo"},
      {"Drift", "DA", 1, "Drift Modu - Çöl Şehri"},
      {"Park", "City", 5, "Режим парковки - город"},
      {"Free", "WF", 8, "Modalità libera - porto di mare"},
      {"Time", "WF", 8, "Modalità ora - Porto di mare"},
      {"Drift", "WF", 8, "Modalità deriva - Porto di mare"},
  };
  for (const Case& c : cases) {
    const TextRow* row = texts::mapTitle(c.mode, c.map);
    ASSERT_NE(row, nullptr) << c.mode << c.map;
    EXPECT_EQ((*row)[c.language], c.title) << c.mode << c.map << " " << kLanguages[c.language];
  }
}

TEST(CareerTitles, NoTitleForAMapTheModeLacks) {
  EXPECT_EQ(texts::mapTitle("Park", "WF"), nullptr);
  EXPECT_EQ(texts::mapTitle("Park", "DA"), nullptr);
  EXPECT_EQ(texts::mapTitle("Free", "XX"), nullptr);
  EXPECT_EQ(texts::mapTitle("", "City"), nullptr);
  EXPECT_EQ(texts::modeTitle("FreeCity"), nullptr);
}

}  // namespace
}  // namespace sp

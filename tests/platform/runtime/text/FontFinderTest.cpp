// Fonts found through fontconfig: the wanted family when it is installed, any
// font with the letters when it is not, and the package to install when none
// has them. Needs fonts-noto-core, which the game's run packages bring.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/runtime/text/FontFinder.h"

namespace sp::runtime {
namespace {

TEST(FontFinderTest, FindsTheFamilyThatCoversTheLetters) {
  struct Case {
    FontWanted wanted;
    const char* file;
  };
  const Case cases[] = {
      {kLatinFont, "NotoSans-Bold.ttf"},
      {kDevanagariFont, "NotoSansDevanagari-Bold.ttf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::path(findFont(c.wanted)).filename(), c.file) << c.wanted.family;
}

TEST(FontFinderTest, AnotherFamilyStandsInAndNoCoverageNamesThePackage) {
  std::string standIn = findFont({"No Such Family", U"\u0416", "Cyrillic", "fonts-x"});
  EXPECT_TRUE(std::filesystem::is_regular_file(standIn)) << standIn;
  try {
    findFont({"Noto Sans", U"A\U0010FFFD", "private-use", "fonts-private"});
    FAIL() << "found a font for a private-use letter";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(
        e.what(),
        "text: no installed font has private-use letters; install fonts-private (Noto Sans)");
  }
}

}  // namespace
}  // namespace sp::runtime

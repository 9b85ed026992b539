// Shaped, composed and cached text from the installed Noto fonts; no display needed.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "locale/TextCatalog.h"
#include "platform/runtime/text/TextRasterizer.h"

namespace sp::runtime {
namespace {

// Checks text drawing through its results: bitmaps are compared by size and alpha, and cache
// behaviour is read from bitmap ids and addresses. The tests of the main fixture share one
// rasterizer, so its cache carries over from test to test, and a cache test takes ids of its own
// before comparing. A call to trim stands for the end of a frame, and clear empties the cache.
// Tests that need unused or broken fonts build their own rasterizer.
uint8_t alpha(const Bitmap& b, int x, int y) {
  // Four bytes a pixel, alpha last, rows packed without padding: in a bitmap 10 wide, x 2 and y 1
  // give (10 + 2) * 4 + 3 = 51.
  return b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3];
}

// Whether `part` appears in `whole` from column `at` on, pixel for pixel, and has ink.
bool drawnAt(const Bitmap& whole, const Bitmap& part, int at) {
  bool ink = false;
  // The bounds come from `part` alone and alpha() checks none, so `whole` must be as high and
  // reach to column at + part.width.
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) {
      if (alpha(whole, at + x, y) != alpha(part, x, y)) return false;
      ink |= alpha(part, x, y) > 0;
    }
  // Two blank bitmaps match pixel for pixel, so a match without ink does not count.
  return ink;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { text = new TextRasterizer(); }
  static void TearDownTestSuite() {
    delete text;
    text = nullptr;
  }
  static TextRasterizer* text;
};
TextRasterizer* TextRasterizerTest::text = nullptr;

TEST_F(TextRasterizerTest, DevanagariIsShapedIntoConjuncts) {
  // Unshaped, KA + VIRAMA + SSA is both letters side by side with a visible
  // virama; shaped, it is the single, much narrower KSSA.
  const int ka = text->render("क", 40).width;
  const int ssa = text->render("ष", 40).width;
  const int kssa = text->render("क्ष", 40).width;
  // With letters 30 wide each, the conjunct must stay under 60 * 3 / 4 = 45.
  EXPECT_LT(kssa, (ka + ssa) * 3 / 4);
}

TEST_F(TextRasterizerTest, MixedScriptsComposeIntoOneBitmapOnOneLine) {
  const Bitmap& latin = text->render("Level-5 ", 40);
  const Bitmap& mixed = text->render("Level-5 लेवल -", 40);
  const Bitmap& devanagari = text->render("लेवल -", 40);
  // The runs join without a gap: 150 and 90 columns make 240, and the Devanagari part starts at
  // column 150.
  EXPECT_EQ(mixed.width, latin.width + devanagari.width);
  EXPECT_EQ(mixed.height, latin.height) << "every text of a size shares the line";
  EXPECT_EQ(mixed.height, devanagari.height);
  // Fatal, because drawnAt() then reads this buffer unchecked.
  ASSERT_EQ(mixed.rgba.size(), static_cast<size_t>(mixed.width) * mixed.height * 4);
  EXPECT_TRUE(drawnAt(mixed, latin, 0));
  EXPECT_TRUE(drawnAt(mixed, devanagari, latin.width)) << "on the same baseline";
}

TEST(TextRasterizerFontsTest, ATextIsDrawnTheSameOnceItsSizeIsOpenedAgain) {
  // Drawn at more sizes than stay open, the first size's fonts close and open again.
  const std::string_view s = "Level-5 लेवल क्ष";
  TextRasterizer fresh, busy;
  const Bitmap& first = fresh.render(s, 32);
  busy.render(s, 32);
  // The range is inclusive and starts above 32, so it opens kOpenSizes + 1 other sizes: with a
  // limit of 4, sizes 40 to 44.
  for (int size = 40; size <= 40 + static_cast<int>(FontLibrary::kOpenSizes); ++size)
    busy.render(s, size);
  // Without this the bitmap drawn before would come from the cache and the reopened fonts would go
  // untested. `first` belongs to `fresh`, so it stays.
  busy.clear();
  const Bitmap& again = busy.render(s, 32);
  EXPECT_EQ(again.width, first.width);
  EXPECT_EQ(again.height, first.height);
  EXPECT_TRUE(again.rgba == first.rgba);
}

TEST_F(TextRasterizerTest, CoversTheGameTextsAndNothingMissing) {
  for (std::string_view s : {"Bölüm tamamlandı", "ı ş ğ İ", "Уровень пройден", "लेवल -", "पूरा किया",
                             "जुटाया हुआ", "Complété", "Concluído", "Level-5 लेवल -", ""})
    EXPECT_TRUE(text->covers(s)) << s;
  EXPECT_FALSE(text->covers("ok \U0001F600")) << "no loaded font has emoji";
  EXPECT_FALSE(text->covers("ok \xFF")) << "invalid UTF-8";
}

TEST_F(TextRasterizerTest, CoversEveryTextOfTheTranslationFilesInEveryLanguage) {
  std::ostringstream warnings;
  TextCatalog catalog = TextCatalog::load(std::string(SKIDPAD_DATA_DIR) + "/locale", warnings);
  // An empty catalog would let the loops below pass without checking a text.
  ASSERT_FALSE(catalog.ids().empty());
  for (const std::string& id : catalog.ids())
    for (std::string_view language : kLanguages)
      EXPECT_TRUE(text->covers(*catalog.text(id, language))) << id << " in " << language;
}

TEST_F(TextRasterizerTest, CachesByTextAndSize) {
  const Bitmap& first = text->render("Garage", 32);
  EXPECT_EQ(&text->render("Garage", 32), &first);
  EXPECT_NE(text->render("Garage", 48).id, first.id);
  EXPECT_GT(text->render("Garage", 48).height, first.height);
  text->trim();
  EXPECT_EQ(&text->render("Garage", 32), &first) << "well under budget, trim keeps it";
  // Copied out first, as clear() drops the bitmap that `first` refers to.
  const uint64_t id = first.id;
  text->clear();
  EXPECT_NE(text->render("Garage", 32).id, id) << "ids are never reused";
}

TEST_F(TextRasterizerTest, ATextOfOneFrameGoesOnceAFramePassesWithoutIt) {
  // A clock's tick is drawn once; a label is drawn frame after frame.
  const uint64_t tick = text->render("0:12.34", 32).id;
  const uint64_t label = text->render("Garage", 32).id;
  text->trim();
  EXPECT_EQ(text->render("Garage", 32).id, label);
  // The first of these two trims ends the frame that drew the label, the second ends a frame
  // without it.
  text->trim();
  text->trim();
  EXPECT_EQ(text->render("Garage", 32).id, label)
      << "a text of two frames stays while under budget";
  EXPECT_NE(text->render("0:12.34", 32).id, tick)
      << "the tick was kept for a frame that never came";
}

TEST_F(TextRasterizerTest, ATextOfSeveralFramesGoesOnceItsLifetimePassesUnused) {
  // A speed readout's value, drawn for two frames, then the car goes faster.
  const uint64_t value = text->render("42 km/h", 32).id;
  text->trim();
  text->render("42 km/h", 32);
  text->trim();
  // The trim above closed the last frame that drew the value, so these are kLifetimeTrims frames
  // without it, the longest gap it survives.
  for (int i = 0; i < TextRasterizer::kLifetimeTrims; ++i) text->trim();
  EXPECT_EQ(text->render("42 km/h", 32).id, value) << "shown again within its lifetime";
  text->trim();
  // The render above renewed the value, so the count starts over; one frame more than the lifetime
  // drops it.
  for (int i = 0; i <= TextRasterizer::kLifetimeTrims; ++i) text->trim();
  EXPECT_NE(text->render("42 km/h", 32).id, value) << "kept past its lifetime";
}

TEST_F(TextRasterizerTest, BadInputIsDrawnOrRefusedClearly) {
  // The last text passes its length, since a view made from the bare literal would stop at the
  // zero byte.
  for (std::string_view s : {std::string_view("\xFF"), std::string_view("ab\xE0\x80"),
                             std::string_view("\xED\xA0\x80"), std::string_view("a\0b", 3)}) {
    const Bitmap& b = text->render(s, 24);
    EXPECT_GT(b.width, 0);
    EXPECT_EQ(b.rgba.size(), static_cast<size_t>(b.width) * b.height * 4);
  }
  EXPECT_EQ(text->render("", 24).width, 0);
  EXPECT_THROW(text->render("x", 0), std::invalid_argument);
  EXPECT_THROW(text->render("x", TextRasterizer::kMaxPixelSize + 1), std::invalid_argument);
}

TEST(TextRasterizerStartTest, AMissingFontFileIsNamed) {
  TextFonts fonts;
  // The other fonts keep their defaults, so the path in the message can only come from this one.
  fonts.devanagari = "/nonexistent/NotoSansDevanagari-Bold.ttf";
  try {
    TextRasterizer broken(fonts);
    FAIL() << "constructed without its font";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(fonts.devanagari), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace sp::runtime

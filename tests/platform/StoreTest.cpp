/*
 * Checks how the key-value store treats numbers at the edge of what it can hold or make sense of.
 * Counters stop at the ends of the int range instead of wrapping around, and a value of the wrong
 * kind or outside its range reads as the caller's default. Such a bad value is reported on stderr
 * once, however often it is read, so the tests capture that stream and count its lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Store.h"
#include "tests/support/TextLines.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

using sp::testkit::lines;

TEST(StoreTest, AddingToACounterStopsAtTheIntsEnds) {
  const struct {
    int32_t stored;
    int32_t amount;
    int32_t expected;
  } cases[] = {
      {kMax, 1000, kMax},                            // a full purse and an achievement's cash
      {kMax - 5, 5, kMax},                           // exactly full
      {kMax - 5, 6, kMax},                           // one over
      {kMin, -1, kMin},                              // a count taken below its floor
      {kMax, kMin, -1},                              // a sum that fits is exact
      {kMin, kMax, -1},    {10000, -20000, -10000},  // spending is plain subtraction
  };
  // The limit applies only to a sum that does not fit: kMax - 5 plus 6 is one too many and gives
  // kMax, while kMax plus kMin fits and gives exactly -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.amount));
    sp::Store store;
    store.setInt("PlayerCredit", c.stored);
    EXPECT_EQ(store.addInt("PlayerCredit", c.amount), c.expected);
    EXPECT_EQ(store.getInt("PlayerCredit"), c.expected);
  }
  sp::Store store;
  EXPECT_EQ(store.addInt("AllStarsCount", 3), 3) << "a missing counter starts from 0";
}

TEST(StoreTest, TextWhereANumberIsExpectedReadsAsTheDefaultAndSaysSoOnce) {
  sp::Store store;
  store.setString("PlayerCredit", "lots");
  store.setString("TotalPlayedTime", "forever");
  testing::internal::CaptureStderr();
  // This read comes first with the default 0, so the one message for the key ends in "reading it
  // as 0". The next read returns its own default, 7, and stays silent.
  EXPECT_EQ(store.getInt("PlayerCredit"), 0);
  EXPECT_EQ(store.getInt("PlayerCredit", 7), 7);
  EXPECT_EQ(store.getFloat("TotalPlayedTime"), 0.0f);
  EXPECT_EQ(store.getFloat("TotalPlayedTime"), 0.0f);
  const std::string messages = testing::internal::GetCapturedStderr();
  // Four bad reads of two keys give two lines, one for each key.
  EXPECT_EQ(lines(messages), 2) << messages;
  EXPECT_NE(messages.find("skidpad: save key \"PlayerCredit\" holds text where a number is "
                          "expected; reading it as 0\n"),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("\"TotalPlayedTime\""), std::string::npos) << messages;
  // The stored text is left as it is: nothing is lost by reading.
  EXPECT_EQ(store.getString("PlayerCredit"), "lots");
}

TEST(StoreTest, AnAmountOutsideItsRangeReadsAsTheDefault) {
  const struct {
    const char* name;
    // The variant keeps the kind as well as the value: 600 as an int or as text is refused where
    // 600 as a float would be accepted.
    sp::StoreValue stored;
    float expected;
    bool said;
  } cases[] = {
      {"in range", 590.0f, 590.0f, false},
      {"lowest", 0.0f, 0.0f, false},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
      {"infinity", std::numeric_limits<float>::infinity(), 0.0f, true},
      {"too large to grow", 1e30f, 0.0f, true},
      {"negative", -5.0f, 0.0f, true},
      {"an int", int32_t{600}, 0.0f, true},
      {"text", std::string("600"), 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, since the cases share one key and a warning already given must
    // not silence the next.
    sp::Store store;
    // Picks the setter that matches the kind held, so the value is stored without conversion.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) store.setInt("TotalPlayedTime", v);
          if constexpr (std::is_same_v<T, float>) store.setFloat("TotalPlayedTime", v);
          if constexpr (std::is_same_v<T, std::string>) store.setString("TotalPlayedTime", v);
        },
        c.stored);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.getFloatWithin("TotalPlayedTime", 0, 1e9f, 0), c.expected);
    // The second read must give the same result without a second message.
    EXPECT_EQ(store.getFloatWithin("TotalPlayedTime", 0, 1e9f, 0), c.expected);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(messages), c.said ? 1 : 0) << messages;
  }
}

}  // namespace

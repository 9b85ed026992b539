/*
 * Feeds PO text held in string literals to parsePo and checks both outcomes: the entries it
 * returns, in file order, and the PoError it throws for malformed input. The file name passed
 * along serves only to prefix the messages, so nothing is read from disk.
 */
#include <gtest/gtest.h>

#include "locale/PoFile.h"

namespace sp {
namespace {

TEST(PoFile, ReadsEntriesAsTranslatorsToolsWriteThem) {
  auto entries = parsePo(
      "\xEF\xBB\xBF# header\n"
      "msgid \"\"\n"
      "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#. where it shows\n"
      "#, fuzzy\n"
      "msgctxt \"tip\"\n"
      "msgid \"\"\n"
      "\"Two \"\n"
      "\"lines\"\n"
      "msgstr \"Zwei \\\"Zeilen\\\"\\n\\\\\"\n"
      "msgctxt \"next\"\r\n"
      "msgid \"A\"\r\n"
      "msgstr \"\"\r\n"
      "#~ msgid \"old\"\n"
      "#~ msgstr \"alt\"\n",
      "de.po");
  // The header counts as an entry with an empty id, while the obsolete "#~" pair yields none.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].id, "");
  EXPECT_EQ(entries[1].context, "tip");
  EXPECT_EQ(entries[1].id, "Two lines");
  EXPECT_EQ(entries[1].text, "Zwei \"Zeilen\"\n\\");
  EXPECT_TRUE(entries[1].fuzzy);
  EXPECT_EQ(entries[1].line, 8);
  EXPECT_EQ(entries[2].context, "next");
  EXPECT_EQ(entries[2].text, "");
  EXPECT_FALSE(entries[2].fuzzy);  // a flag belongs to the entry it stands before
}

TEST(PoFile, DamageSaysWhereAndWhat) {
  struct Case {
    const char* text;
    // Expected start of the message, with the line blamed: a blank line after msgctxt is itself
    // reported, hence 2 in that case.
    const char* message;
  } cases[] = {
      {"msgid \"a\nmsgstr \"b\"\n", "de.po:1: the string has no closing quote"},
      {"msgid \"a\"\n", "de.po:1: msgid without a msgstr after it"},
      {"msgid \"a\"\nmsgid \"b\"\n", "de.po:2: msgid where msgstr was expected"},
      {"msgstr \"b\"\n", "de.po:1: msgstr without a msgid before it"},
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", "de.po:2: unknown escape \\q"},
      {"msgid \"a\"\nmsgstr \"b\" x\n", "de.po:2: text after the closing quote"},
      {"\"stray\"\n", "de.po:1: a string that continues no msgctxt"},
      {"msgid \"a\"\nmsgid_plural \"as\"\n", "de.po:2: plural forms are not used"},
      {"msgid \"a\"\nmsgstr \"\xC3\x28\"\n", "de.po:2: the text is not valid UTF-8"},
      {"msgid \"a\"\nmsgstr \"\xE0\x80\xAF\"\n", "de.po:2: the text is not valid UTF-8"},
      {"msgctxt \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", "de.po:2: msgctxt without a msgid"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgtxt \"c\"\n", "de.po:3: expected msgctxt, msgid, msgstr"},
  };
  for (const Case& c : cases) {
    try {
      parsePo(c.text, "de.po");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const PoError& e) {
      // Matching at position 0 only makes this a prefix test, so a message may go on with further
      // detail.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace sp

/*
 * Parses PO text line by line as a small state machine. A keyword line moves field_ to the part
 * being filled, quoted lines after it append to that part, and finish() stores the entry once its
 * msgstr is complete: at a blank line, a comment, the next entry's keyword or the end of the text.
 * The first damage throws with the current line number, so a caller gets either the whole list or
 * nothing.
 */
#include "locale/PoFile.h"

namespace sp {
namespace {

bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : 4;
    // An extra of 4 marks a byte that cannot start a character. The second test keeps s[i + k] in
    // range: a three-byte lead with two bytes left, itself included, gives 2 <= 2 and fails.
    if (extra == 4 || s.size() - i <= extra) return false;
    // The mask keeps the lead byte's own bits, 0x1F for two bytes down to 0x07 for four. E2 82 AC
    // goes 0x02, 0x82, 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode's end are damage too.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 a two-byte form must reach, and is refused.
    if (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

class Reader {
 public:
  Reader(std::string_view text, const std::string& path) : text_(text), path_(path) {}

  std::vector<PoEntry> read() {
    // A byte order mark left in place would hide the first line's keyword or comment sign.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    size_t pos = 0;
    // With <=, a text ending in a newline gives one more, empty line, which only closes the last
    // entry.
    while (pos <= text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(pos, end - pos);
      ++line_;
      if (line.ends_with('\r')) line.remove_suffix(1);
      if (!validUtf8(line)) fail("the text is not valid UTF-8");
      readLine(trimmed(line));
      pos = end + 1;
    }
    finish();
    return std::move(entries_);
  }

 private:
  enum class Field { None, Context, Id, Text };

  static std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw PoError(path_ + ":" + std::to_string(line_) + ": " + what);
  }

  void readLine(std::string_view line) {
    if (line.empty()) return finish();
    if (line.starts_with("#~")) return;  // obsolete entries stay out of the game
    if (line.front() == '#') {
      // A comment after a msgstr belongs to the next entry. Without closing the current one first,
      // a fuzzy flag set below would land on the wrong entry.
      if (field_ == Field::Text) finish();
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) fuzzy_ = true;
      return;
    }
    if (line.front() == '"') {
      if (field_ == Field::None) fail("a string that continues no msgctxt, msgid or msgstr");
      target() += quoted(line);
      return;
    }
    if (line.starts_with("msgid_plural") || line.starts_with("msgstr[")) {
      fail("plural forms are not used by the game's texts");
    }
    if (keyword(line, "msgctxt")) {
      if (field_ == Field::Text) finish();
      if (field_ != Field::None) fail("msgctxt where the msgstr of the entry before was expected");
      entry_.context = quoted(line);
      field_ = Field::Context;
    } else if (keyword(line, "msgid")) {
      if (field_ == Field::Text) finish();
      // A msgid may follow nothing or a msgctxt; an entry without a context is accepted here and
      // left to the caller to judge.
      if (field_ == Field::Id) fail("msgid where msgstr was expected");
      entry_.id = quoted(line);
      entry_.line = line_;
      field_ = Field::Id;
    } else if (keyword(line, "msgstr")) {
      if (field_ != Field::Id) fail("msgstr without a msgid before it");
      entry_.text = quoted(line);
      field_ = Field::Text;
    } else {
      fail("expected msgctxt, msgid, msgstr, a quoted string or a comment, got \"" +
           std::string(line.substr(0, 20)) + "\"");
    }
  }

  // Consumes `word` and the space after it.
  static bool keyword(std::string_view& line, std::string_view word) {
    // The separator test keeps a longer word such as msgidx from passing as msgid. The line is
    // changed only on success, so the next keyword can still be tried on it.
    if (!line.starts_with(word) || line.size() == word.size()) return false;
    if (line[word.size()] != ' ' && line[word.size()] != '\t') return false;
    line = trimmed(line.substr(word.size()));
    return true;
  }

  std::string quoted(std::string_view s) const {
    if (s.empty() || s.front() != '"') fail("expected a string in double quotes");
    std::string out;
    size_t i = 1;
    for (;; ++i) {
      if (i >= s.size()) fail("the string has no closing quote");
      char c = s[i];
      if (c == '"') break;
      if (c != '\\') {
        out += c;
        continue;
      }
      // Steps onto the escaped character, so an escaped quote does not end the string.
      if (++i >= s.size()) fail("the string has no closing quote");
      switch (s[i]) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        default:
          fail(std::string("unknown escape \\") + s[i]);
      }
    }
    if (!trimmed(s.substr(i + 1)).empty()) fail("text after the closing quote");
    return out;
  }

  std::string& target() {
    return field_ == Field::Context ? entry_.context
           : field_ == Field::Id    ? entry_.id
                                    : entry_.text;
  }

  void finish() {
    if (field_ == Field::None) return;
    if (field_ != Field::Text) {
      line_ = entry_.line ? entry_.line : line_;
      fail(field_ == Field::Context ? "msgctxt without a msgid after it"
                                    : "msgid without a msgstr after it");
    }
    entry_.fuzzy = fuzzy_;
    entries_.push_back(std::move(entry_));
    entry_ = {};
    // The flag is kept outside entry_ because its comment comes before the entry's first keyword;
    // it must be cleared here or it would mark the next entry too.
    fuzzy_ = false;
    field_ = Field::None;
  }

  std::string_view text_;
  const std::string& path_;
  int line_ = 0;
  Field field_ = Field::None;
  PoEntry entry_;
  bool fuzzy_ = false;
  std::vector<PoEntry> entries_;
};

}  // namespace

std::vector<PoEntry> parsePo(std::string_view text, const std::string& path) {
  return Reader(text, path).read();
}

}  // namespace sp

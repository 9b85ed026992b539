// Reading gettext PO files, the files translators keep the game's texts in.
//
//   # translator comment
//   #. where the text shows
//   #, fuzzy
//   msgctxt "career.play"
//   msgid "PLAY"
//   msgstr "OYNA"
//
// An entry is its context (the text's id here), its English text and its
// translation; a string may continue on the following lines ("" "..."), with
// the escapes \" \\ \n \t. Obsolete entries (#~) and comments are skipped.
// Plural forms are not read: no text of the game has them.
//
// Anything else is damage: the reader throws PoError saying "FILE:LINE: what",
// so a translator's slip is found at once, the same way msgfmt would report it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

class PoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PoEntry {
  std::string context;  // msgctxt; empty when the entry has none
  std::string id;       // msgid: the English text ("" for the file's header)
  std::string text;     // msgstr: the translation; empty while untranslated
  bool fuzzy = false;   // a guess the translator has not confirmed yet
  int line = 0;         // of its msgid
};

// Every entry of the file's text, in file order, the header included.
// `path` only names the file in errors. Strings must be valid UTF-8.
std::vector<PoEntry> parsePo(std::string_view text, const std::string& path);

}  // namespace sp

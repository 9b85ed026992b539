// The texts of the label groups in the nine languages, read from the game's
// translation files.
//
// The folder holds one gettext file per language: skidpad.pot, the template,
// gives every text's id (msgctxt) and its English (msgid); tr.po, es.po,
// fr.po, hi.po, ru.po, de.po, pt.po and it.po give the translations, one file
// per language as translators and their tools expect.
//
// Nothing here stops the game. A missing or damaged translation file, or a
// text it lacks (untranslated, fuzzy, or translated from an English that has
// changed since), shows that text in English; each such problem is written to
// the warnings stream once, when the catalog is read, saying which file, line
// and text.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "locale/Texts.h"

namespace sp {

// The file of each language, in the order of kLanguages; English has the template.
inline constexpr std::array<std::string_view, 9> kLanguageFiles = {
    "skidpad.pot", "tr.po", "es.po", "fr.po", "hi.po", "ru.po", "de.po", "pt.po", "it.po"};

class TextCatalog {
 public:
  // Reads the folder's files; problems go to `warnings` as they are found.
  static TextCatalog load(const std::string& folder, std::ostream& warnings);

  // The text of `id` in `language`; nullptr when the language is none of the
  // nine or the template has no such id.
  const std::string* text(std::string_view id, std::string_view language) const;
  bool has(std::string_view id) const { return texts_.contains(std::string(id)); }
  // Every id of the template, in its order.
  const std::vector<std::string>& ids() const { return order_; }
  // What load reported, one line each; empty for a complete set of files.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void readTemplate(const std::string& path);
  void readTranslation(size_t language, const std::string& path);
  void report(std::string problem);

  std::unordered_map<std::string, std::array<std::string, 9>> texts_;
  std::vector<std::string> order_;
  std::vector<std::string> problems_;
  std::ostream* warnings_ = nullptr;
};

}  // namespace sp

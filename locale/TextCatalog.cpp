/*
 * Builds a table from text id to one text per language. The template comes first and fixes the
 * ids, their order and the English in every slot; each translation file then overwrites only its
 * own slot, and only where its English still matches. A file that cannot be read or parsed is
 * reported and loading goes on, so a lookup falls back to English instead of failing.
 */
#include "locale/TextCatalog.h"

#include <fstream>
#include <sstream>

#include "locale/PoFile.h"

namespace sp {
namespace {

// The file's entries; throws PoError naming the file when it cannot be read.
std::vector<PoEntry> readPo(const std::string& path) {
  // Binary mode passes the bytes on unchanged; the parser strips carriage returns itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PoError(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw PoError(path + ": cannot be read");
  return parsePo(text.str(), path);
}

std::string quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

TextCatalog TextCatalog::load(const std::string& folder, std::ostream& warnings) {
  TextCatalog c;
  c.warnings_ = &warnings;
  // Must run before the translations, which look up their entries among the ids it stores.
  c.readTemplate(folder + "/" + std::string(kLanguageFiles[0]));
  for (size_t l = 1; l < kLanguages.size(); ++l)
    c.readTranslation(l, folder + "/" + std::string(kLanguageFiles[l]));
  // The stream belongs to the caller and may be gone while the catalog lives on.
  c.warnings_ = nullptr;
  return c;
}

const std::string* TextCatalog::text(std::string_view id, std::string_view language) const {
  auto it = texts_.find(std::string(id));
  // The result points into the table, so it is good only as long as the catalog is.
  if (it == texts_.end()) return nullptr;
  for (size_t l = 0; l < kLanguages.size(); ++l)
    if (kLanguages[l] == language) return &it->second[l];
  return nullptr;
}

void TextCatalog::readTemplate(const std::string& path) {
  std::vector<PoEntry> entries;
  try {
    entries = readPo(path);
  } catch (const PoError& e) {
    return report(std::string(e.what()) + "; the labels keep the texts the scenes give them");
  }
  for (PoEntry& e : entries) {
    if (e.id.empty() && e.context.empty()) continue;  // the header
    std::string where = path + ":" + std::to_string(e.line) + ": ";
    if (e.context.empty()) {
      report(where + quote(e.id) + " has no msgctxt, the id the game knows its texts by; ignored");
    } else if (texts_.contains(e.context)) {
      report(where + "the id " + quote(e.context) + " is given twice; the first one counts");
    } else {
      order_.push_back(e.context);
      // Every language starts in English: a translation replaces it when it is there.
      texts_[e.context].fill(e.id);
    }
  }
}

void TextCatalog::readTranslation(size_t language, const std::string& path) {
  const std::string name(kLanguages[language]);
  std::vector<PoEntry> entries;
  try {
    entries = readPo(path);
  } catch (const PoError& e) {
    return report(std::string(e.what()) + "; " + name + " texts show in English");
  }
  std::vector<bool> translated(order_.size(), false);
  std::unordered_map<std::string, size_t> row;
  for (size_t i = 0; i < order_.size(); ++i) row[order_[i]] = i;
  for (const PoEntry& e : entries) {
    if (e.id.empty() && e.context.empty()) continue;
    std::string where = path + ":" + std::to_string(e.line) + ": ";
    // An entry without a context looks up the empty id, which the template never stores, and so is
    // reported as unknown.
    auto it = texts_.find(e.context);
    if (it == texts_.end()) {
      report(where + quote(e.context) + " is not a text of the game; ignored");
      continue;
    }
    std::string& english = it->second[0];
    // If the template now says "PLAY" and this entry was made for "Play", the slot keeps "PLAY".
    // This test comes first, so an outdated entry is reported as such even when it is also fuzzy.
    if (e.id != english) {
      report(where + quote(e.context) + " translates " + quote(e.id) + ", but its English is now " +
             quote(english) + "; it shows in English until translated again");
    } else if (e.fuzzy || e.text.empty()) {
      report(where + quote(e.context) + (e.fuzzy ? " is marked fuzzy" : " is not translated") +
             "; it shows in English");
    } else {
      it->second[language] = e.text;
    }
    // Set for outdated, fuzzy and empty entries as well: they were reported above, and the last
    // loop is for ids with no entry at all.
    translated[row[e.context]] = true;
  }
  for (size_t i = 0; i < order_.size(); ++i)
    if (!translated[i]) report(path + ": " + quote(order_[i]) + " is missing; it shows in English");
}

void TextCatalog::report(std::string problem) {
  // Has to be written out before the move below takes the text away.
  if (warnings_) *warnings_ << "skidpad: texts: " << problem << '\n';
  problems_.push_back(std::move(problem));
}

}  // namespace sp

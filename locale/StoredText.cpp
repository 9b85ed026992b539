/*
 * Looks up a text by the stored language and fills named marks in a text; both functions return
 * strings of their own, independent of the catalog.
 */
#include "locale/StoredText.h"

#include <algorithm>

#include "core/Keys.h"

namespace sp {

std::string storedLanguageText(const TextCatalog* catalog, const Store& store, std::string_view id,
                               std::string_view english) {
  if (catalog)
    if (const std::string* t = catalog->text(id, store.getString(keys::PreferredLanguage)))
      return *t;
  return std::string(english);
}

std::string fillIn(std::string text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  // One pass over the text, so a value that holds a mark is never filled again.
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t close = text[at] == '{' ? text.find('}', at) : std::string::npos;
    if (close != std::string::npos) {
      std::string_view name(text.data() + at + 1, close - at - 1);
      auto value = std::find_if(values.begin(), values.end(),
                                [&](const auto& v) { return v.first == name; });
      if (value != values.end()) {
        out += value->second;
        at = close + 1;
        continue;
      }
    }
    // A brace that opens no known name is copied alone and the scan resumes right after it, so
    // "{{n}" with n = 3 becomes "{3".
    out += text[at++];
  }
  return out;
}

}  // namespace sp

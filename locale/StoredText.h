// Texts that code composes or picks as play goes on (the driving screen's,
// the keys panel's notices), in the language the player chose.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "locale/TextCatalog.h"
#include "platform/Store.h"

namespace sp {

// The text of `id` in the stored "PreferredLanguage"; `english` without a
// catalog, for a stored key outside the nine or an id the catalog lacks.
std::string storedLanguageText(const TextCatalog* catalog, const Store& store, std::string_view id,
                               std::string_view english);

// `text` with every "{name}" of `values` replaced by its value: a
// translation puts the figures where its grammar wants them. A name the
// text lacks is skipped; one it misspells stays as written.
std::string fillIn(std::string text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace sp

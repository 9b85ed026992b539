// The nine languages and the texts the game's code chooses by language.
//
// A text row holds one text in every language, in the order of kLanguages.
// The value of "PreferredLanguage" at the moment a text is set picks the
// column; a value outside the nine gives no text, and the label keeps the
// text it had.
#pragma once

#include <array>
#include <string_view>

namespace sp {

inline constexpr std::array<std::string_view, 9> kLanguages = {"English", "Turkish",    "Spanish",
                                                               "French",  "Indian",     "Russian",
                                                               "German",  "Portuguese", "Italian"};

// Each language in its own words, in the order of kLanguages: the language
// buttons offer them so, and a player lost in a foreign language still finds theirs.
inline constexpr std::array<std::string_view, 9> kLanguageOwnNames = {
    "English", "Türkçe",  "Español",   "Français", "हिन्दी",
    "Русский", "Deutsch", "Português", "Italiano"};

using TextRow = std::array<std::string_view, 9>;

bool isLanguage(std::string_view key);

// The row's text in `language`, or nullptr when the language is none of the nine.
const std::string_view* inLanguage(const TextRow& row, std::string_view language);

namespace texts {
extern const TextRow Collected;
extern const TextRow LevelPrefix;   // "Level-", then the level number
extern const TextRow Completed;     // " Completed", after the level number
extern const TextRow TimeCityDone;  // the last time-mode level of each map
extern const TextRow TimeSeaportDone;
extern const TextRow TimeDesertDone;
extern const TextRow DriftCityDone;  // the last city drift level
// Park mode's grade words, grade 0 to 3 and then the exact fit.
extern const TextRow ParkReallyBad, ParkBad, ParkGood, ParkPerfect, ParkFantastic;
}  // namespace texts

}  // namespace sp

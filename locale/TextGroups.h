// The label groups: for each group, the id of every row's text, in row order.
//
// Scene data fills a group's array of labels in the same order; the catalog
// (TextCatalog.h) holds each id's text in the nine languages. Rows that show
// the same words share an id, so a translator writes them once.
#pragma once

#include <array>
#include <string_view>

namespace sp::groups {

extern const std::array<std::string_view, 19> kCareerRows;         // careerTexts
extern const std::array<std::string_view, 10> kGarageRows;         // garageTexts
extern const std::array<std::string_view, 12> kOptionsRows;        // optionsText
extern const std::array<std::string_view, 10> kHomeOtherRows;      // homeOtherTexts
extern const std::array<std::string_view, 9> kTipsRows;            // tipsTexts
extern const std::array<std::string_view, 5> kInfoRows;            // infoTexts
extern const std::array<std::string_view, 103> kAchievementsRows;  // achievementsTexts
extern const std::array<std::string_view, 45> kInGameRows;         // inGameTexts

}  // namespace sp::groups

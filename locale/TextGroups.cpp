/*
 * Defines constant tables that turn a label's row number into the id of its text. Position is the
 * whole contract: an id inserted in the middle moves each later row onto the wrong label. A table
 * with too few ids still compiles and ends in empty ids, while one id too many does not compile.
 * Including the header matters here, since its extern declarations give these const arrays linkage
 * beyond this file.
 */
#include "locale/TextGroups.h"

namespace sp::groups {

const std::array<std::string_view, 19> kCareerRows = {
    "career.play",       "career.garage",     "career.options",    "career.back",
    "career.free",       "career.time",       "career.park",       "career.drift",
    "career.freeLocked", "career.cityLeft",   "career.cityMiddle", "career.seaport",
    "career.desert",     "career.freeNormal", "career.freeDrift",  "career.driftLocked",
    "career.easy",       "career.medium",     "career.hard"};

const std::array<std::string_view, 10> kGarageRows = {
    "garage.buy",   "garage.speed",  "garage.acceleration", "garage.brake",    "garage.normal",
    "garage.matte", "garage.chrome", "garage.back",         "garage.paintBuy", "garage.paintBack"};

// The ids at rows 3 to 9 also serve kInGameRows, so rewording one of them changes both screens.
const std::array<std::string_view, 12> kOptionsRows = {
    "options.title",   "options.general", "options.language",    "options.graphic",
    "options.driving", "options.sound",   "options.low",         "options.medium",
    "options.high",    "options.ultra",   "options.generalBack", "options.languageBack"};

const std::array<std::string_view, 10> kHomeOtherRows = {
    "home.loading", "home.watchAndEarn", "home.watch", "home.rateAsk", "home.rate",
    "home.music",   "home.icons",        "home.sure",  "home.yes",     "home.no"};

const std::array<std::string_view, 9> kTipsRows = {
    "tips.smallCars",    "tips.slowCars",      "tips.nitro",
    "tips.achievements", "tips.driftMaps",     "tips.drivingOptions",
    "tips.everyCar",     "tips.realisticPark", "tips.ads"};

// The button text holds rows 0, 2 and 4 and the two messages sit between them at rows 1 and 3, so
// the repeats cannot be merged.
const std::array<std::string_view, 5> kInfoRows = {"info.okay", "info.noCash", "info.okay",
                                                   "info.noGold", "info.okay"};

// Filled by a function because the layout is regular: the title, 51 descriptions, then 51 collect
// labels, 1 + 51 + 51 = 103 rows.
const std::array<std::string_view, 103> kAchievementsRows = [] {
  std::array<std::string_view, 103> rows;
  rows[0] = "ach.title";
  static constexpr std::array<std::string_view, 51> kDescriptions = {
      "ach.1",  "ach.2",  "ach.3",  "ach.4",  "ach.5",  "ach.6",  "ach.7",  "ach.8",  "ach.9",
      "ach.10", "ach.11", "ach.12", "ach.13", "ach.14", "ach.15", "ach.16", "ach.17", "ach.18",
      "ach.19", "ach.20", "ach.21", "ach.22", "ach.23", "ach.24", "ach.25", "ach.26", "ach.27",
      "ach.28", "ach.29", "ach.30", "ach.31", "ach.32", "ach.33", "ach.34", "ach.35", "ach.36",
      "ach.37", "ach.38", "ach.39", "ach.40", "ach.41", "ach.42", "ach.43", "ach.44", "ach.45",
      "ach.46", "ach.47", "ach.48", "ach.49", "ach.50", "ach.51"};
  // k = 0 fills rows 1 and 52, and k = 50 fills rows 51 and 102, the last. The collect block
  // starts right after the descriptions, so a new achievement changes 51, 52 and 103 together.
  for (size_t k = 0; k < 51; ++k) {
    rows[1 + k] = kDescriptions[k];
    rows[52 + k] = "ach.collect";
  }
  return rows;
}();

// Each screen has its own rows even where the words repeat: "ingame.restart" stands at rows 5, 8,
// 13, 18 and 27. Rows 20 to 26 borrow the options ids, but driving and sound come after the
// quality steps here, unlike in kOptionsRows.
const std::array<std::string_view, 45> kInGameRows = {
    "ingame.park",         "ingame.driftPoint", "ingame.reward",        "ingame.time",
    "ingame.nextLevel",    "ingame.restart",    "ingame.backMenu",      "ingame.levelFailed",
    "ingame.restart",      "ingame.backMenu",   "ingame.parkGrade",     "ingame.reward",
    "ingame.nextLevel",    "ingame.restart",    "ingame.backMenu",      "ingame.driftPoint",
    "ingame.reward",       "ingame.nextLevel",  "ingame.restart",       "ingame.backMenu",
    "options.graphic",     "options.low",       "options.medium",       "options.high",
    "options.ultra",       "options.driving",   "options.sound",        "ingame.restart",
    "ingame.exit",         "ingame.resume",     "tutorial.park.follow", "tutorial.park.find",
    "tutorial.park.press", "tutorial.okay",     "tutorial.dontShow",    "tutorial.time",
    "tutorial.okay",       "tutorial.dontShow", "tutorial.drift.city",  "tutorial.drift.checkpoint",
    "tutorial.okay",       "tutorial.dontShow", "tutorial.drift.open",  "tutorial.okay",
    "tutorial.dontShow"};

}  // namespace sp::groups

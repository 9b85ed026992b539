// The scenes' side of the languages: the translation files read once per data
// folder, the language components placed in the menu and the map scenes, each
// group's labels taken from the scene's label tables, and the language buttons
// of the options screen.
//
// The label tables (menu-labels.table, ingame-labels.table) say which label
// fills which row of which group, by object path: names separated by '/',
// each one somewhere under the one before ("TimeTutorial/closeTutorial"); a
// path naming a button means the button's label. A path may hold "[*]" with a
// count: `achievementsTexts 1 51 descriptions[*]` fills rows 1 to 51 from
// descriptions[0] to descriptions[50]. A path that names no object stops the
// scene with the table's message, as every data file does, unless its row is
// marked optional (park mode's panels exist on the city only).
//
// The labels our screens have beyond the groups (the tab bar, titles, the
// control types, a second label showing a row's words) are in
// menu-other-labels.table and ingame-other-labels.table, each with the id of
// its text; they follow the language with the groups.
#pragma once

#include <memory>
#include <string>

#include "locale/TextCatalog.h"
#include "platform/Engine.h"

namespace sp {

// The catalog of the data folder's locale/ files, read at the first call; its
// problems reach stderr once.
std::shared_ptr<const TextCatalog> sceneTexts(const std::string& dataDir);

// After the menu is built: the language component with its groups, and the
// nine language buttons in the options screen's language section.
void addMenuTexts(Engine& e, const std::string& dataDir);
// After a map scene is built: the in-game language component with its group.
void addInGameTexts(Engine& e, const std::string& dataDir);
// After the car showcase is built: its labels (showcase-labels.table) in the
// stored language, by the map scenes' component with an empty group.
void addShowcaseTexts(Engine& e, const std::string& dataDir);

}  // namespace sp

/*
 * Finds a scene's labels by the paths listed in data tables and hands them to the scene's language
 * component together with the text catalog. Grouped labels go to fixed positions in the
 * component's lists, and the others are paired with a text id. The labels must exist before these
 * functions run, since a path that is not found stops the build unless its row is optional. Scenes
 * that use the same data folder share one catalog.
 */
#include "scenes/SceneTexts.h"

#include <iostream>
#include <map>
#include <set>

#include "locale/InGameLanguageScript.h"
#include "locale/LanguageScript.h"
#include "menu/KeysPanel.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

// "options/languageSection" gives two names, and a path without a slash gives one. The result has
// at least one entry even for an empty path, which findPath relies on when it takes the last name.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  // Each turn stores the text up to the next slash; what follows the last slash is added after the
  // loop.
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    out.push_back(path.substr(start, slash - start));
  out.push_back(path.substr(start));
  return out;
}

// The first object in scene order whose name is the path's last and whose
// ancestors hold the earlier names, nearest last.
GameObject* findPath(Engine& e, const std::vector<std::string>& names) {
  // The walk visits the remaining objects even after a match, so `found` is also the test that
  // keeps the first one.
  GameObject* found = nullptr;
  e.walk([&](GameObject& o) {
    if (found || o.name() != names.back()) return;
    // The number of earlier names still to be met while climbing. Ancestors that do not match are
    // passed over, so a path may leave out levels: for "options/languageSection", "options" can be
    // the parent or any object further up. Names must still occur in the path's order.
    size_t want = names.size() - 1;
    for (GameObject* up = o.parent(); up && want > 0; up = up->parent())
      if (up->name() == names[want - 1]) --want;
    if (want == 0) found = &o;
  });
  return found;
}

// The label at row r's `path`; nullptr for an optional row whose object the
// scene lacks.
Label* labelAt(Engine& e, const DataTable& t, size_t r, const std::string& path) {
  GameObject* o = findPath(e, split(path));
  // `optional` excuses only a missing object. An object that is there but carries no label throws
  // below, even for an optional row.
  if (!o && t.getBool(r, "optional")) return nullptr;
  if (!o) throw t.error(r, "path", "no object " + path + " in the scene");
  // A label on the object itself wins over the label of a button.
  if (Label* l = o->get<Label>()) return l;
  if (Button* b = o->get<Button>(); b && b->label()) return b->label();
  throw t.error(r, "path", path + " is neither a label nor a button with one");
}

// Fills each named group field of `component` from the table's rows.
void fillGroups(Engine& e, const DataTable& t,
                const std::map<std::string, std::vector<Ref<Label>>*>& groups) {
  for (size_t r = 0; r < t.size(); ++r) {
    auto group = groups.find(t.getString(r, "group"));
    if (group == groups.end()) throw t.error(r, "group", "no such group of labels here");
    // `row` is the first position in the group's list and `count` is how many consecutive
    // positions this table row fills.
    int first = t.getInt(r, "row"), count = t.getInt(r, "count");
    if (first < 0 || count < 1) throw t.error(r, "row", "rows start at 0 and a count at 1");
    const std::string& path = t.getString(r, "path");
    size_t star = path.find("[*]");
    if (count > 1 && star == std::string::npos)
      throw t.error(r, "path", "a count above 1 needs \"[*]\" in the path");
    std::vector<Ref<Label>>& labels = *group->second;
    // A path "list/item[*]/text" with row 4 and count 3 puts the labels of item[0], item[1] and
    // item[2] at positions 4, 5 and 6. Only the first "[*]" is replaced; star + 3 skips its three
    // characters.
    for (int k = 0; k < count; ++k) {
      std::string one = star == std::string::npos ? path
                                                  : path.substr(0, star) + "[" + std::to_string(k) +
                                                        "]" + path.substr(star + 3);
      Label* label = labelAt(e, t, r, one);
      // A missing optional label does not shift the later ones, because the position comes from k
      // and not from the list's length.
      if (!label) continue;
      size_t row = static_cast<size_t>(first + k);
      // The list only grows, so table rows may come in any order. Positions that no row names stay
      // empty references, and a position named twice keeps the later label.
      if (labels.size() <= row) labels.resize(row + 1);
      labels[row] = label;
    }
  }
}

// The labels beyond the groups, each with the id of its text.
std::vector<OtherText> otherTexts(Engine& e, const DataTable& t, const TextCatalog& catalog) {
  std::vector<OtherText> out;
  for (size_t r = 0; r < t.size(); ++r) {
    const std::string& id = t.getString(r, "id");
    // A text the template lacks shows the scene's English, said once. (Without
    // a template at all the catalog has said so already.)
    static std::set<std::string> told;
    // The order of the tests matters: an id is recorded in `told` only when its text is really
    // missing. The set outlives the call, so an id shared by several scenes is reported once per
    // run.
    if (!catalog.ids().empty() && !catalog.has(id) && told.insert(id).second)
      std::cerr << "skidpad: texts: " << t.path() << ": no text \"" << id
                << "\" in the translation template; its label shows English\n";
    if (Label* label = labelAt(e, t, r, t.getString(r, "path"))) out.push_back({id, label});
  }
  return out;
}

void addLanguageButtons(Engine& e, GameObject& section, GameObject& language) {
  for (size_t l = 0; l < kLanguages.size(); ++l) {
    // Three buttons to a row: l = 4 gives column 1 and row 1, so x = 40 + 520 = 560 and y = 60 +
    // 190 = 250.
    float x = 40 + static_cast<float>(l % 3) * 520, y = 60 + static_cast<float>(l / 3) * 190;
    std::string key(kLanguages[l]);
    Button& b = kit::button(e, "languageButtons[" + std::to_string(l) + "]", &section,
                            {x, y, 480, 140}, std::string(kLanguageOwnNames[l]), 48);
    // Both operations get the same language key and go to the object that holds the
    // LanguageScript.
    kit::bind(b, language, "ChangeToNewLanguage", key);
    kit::bind(b, language, "ChangeAchsTexts", key);
  }
}

}  // namespace

std::shared_ptr<const TextCatalog> sceneTexts(const std::string& dataDir) {
  // One catalog per data folder for the whole run. If loading throws, the entry stays null and the
  // next call tries again.
  static std::map<std::string, std::shared_ptr<const TextCatalog>> read;
  auto& catalog = read[dataDir];
  if (!catalog)
    catalog =
        std::make_shared<const TextCatalog>(TextCatalog::load(dataDir + "/locale", std::cerr));
  return catalog;
}

void addMenuTexts(Engine& e, const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "menu-labels.table");
  GameObject& object = e.create("Language");
  LanguageScript& language = object.add<LanguageScript>();
  // Set before the tables are handled, because otherTexts and the keys panel below both read it
  // through the component.
  language.catalog = sceneTexts(dataDir);
  std::vector<std::string> section{"options", "languageSection"};
  // A menu without this section simply gets no language buttons.
  if (GameObject* languageSection = findPath(e, section))
    addLanguageButtons(e, *languageSection, object);
  // The group names a table row may use here. The pointers lead to the component's own lists, so
  // fillGroups fills them in place.
  fillGroups(e, t,
             {{"careerTexts", &language.careerTexts},
              {"garageTexts", &language.garageTexts},
              {"optionsText", &language.optionsText},
              {"homeOtherTexts", &language.homeOtherTexts},
              {"tipsTexts", &language.tipsTexts},
              {"infoTexts", &language.infoTexts},
              {"achievementsTexts", &language.achievementsTexts}});
  language.otherTexts =
      otherTexts(e, kit::table(dataDir, "menu-other-labels.table"), *language.catalog);
  // The options' keys panel words its notices from the same texts.
  e.walk([&](GameObject& o) {
    if (KeysPanel* keys = o.get<KeysPanel>()) keys->catalog = language.catalog;
  });
}

void addInGameTexts(Engine& e, const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "ingame-labels.table");
  GameObject& object = e.create("InGameLanguage");
  InGameLanguageScript& language = object.add<InGameLanguageScript>();
  language.catalog = sceneTexts(dataDir);
  // This table knows a single group; a row with another group name throws.
  fillGroups(e, t, {{"inGameTexts", &language.inGameTexts}});
  language.otherTexts =
      otherTexts(e, kit::table(dataDir, "ingame-other-labels.table"), *language.catalog);
}

// Uses the in-game language component, but fills only its id-based labels and leaves the grouped
// list untouched.
void addShowcaseTexts(Engine& e, const std::string& dataDir) {
  GameObject& object = e.create("ShowcaseLanguage");
  InGameLanguageScript& language = object.add<InGameLanguageScript>();
  language.catalog = sceneTexts(dataDir);
  language.otherTexts =
      otherTexts(e, kit::table(dataDir, "showcase-labels.table"), *language.catalog);
}

}  // namespace sp

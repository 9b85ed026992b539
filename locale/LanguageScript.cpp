/*
 * Turns a language key into label texts by pairing a list of text ids with a list of labels, index
 * by index. Waking supplies the stored key, and ChangeToNewLanguage hands its key to one group
 * after another, each of which checks it again. Of the group methods only the career one writes
 * the key to the store, so calling another one alone changes labels but not the saved choice.
 */
#include "locale/LanguageScript.h"

#include "core/Keys.h"
#include "locale/TextGroups.h"

namespace sp {

SP_DESCRIBE(LanguageScript, 0) {
  c.field("careerTexts", &LanguageScript::careerTexts)
      .field("garageTexts", &LanguageScript::garageTexts)
      .field("optionsText", &LanguageScript::optionsText)
      .field("homeOtherTexts", &LanguageScript::homeOtherTexts)
      .field("tipsTexts", &LanguageScript::tipsTexts)
      .field("infoTexts", &LanguageScript::infoTexts)
      .field("achievementsTexts", &LanguageScript::achievementsTexts);
  c.op("ChangeToNewLanguage", &LanguageScript::ChangeToNewLanguage)
      .op("ChangeCareerLanguage", &LanguageScript::ChangeCareerLanguage)
      .op("ChangeGarageLanguage", &LanguageScript::ChangeGarageLanguage)
      .op("ChangeOptionsLanguage", &LanguageScript::ChangeOptionsLanguage)
      .op("ChangeHomeOtherTexts", &LanguageScript::ChangeHomeOtherTexts)
      .op("ChangeTipsTexts", &LanguageScript::ChangeTipsTexts)
      .op("ChangeInfoTexts", &LanguageScript::ChangeInfoTexts)
      .op("ChangeAchsTexts", &LanguageScript::ChangeAchsTexts);
}

namespace {

void show(const TextCatalog& catalog, std::string_view id, const Ref<Label>& label,
          std::string_view language) {
  // An empty reference is a normal case: Awake blanks rows on purpose so that their labels keep
  // their words.
  Label* l = label.get();
  if (!l) return;
  // An id the catalog lacks was reported when it was read; the label keeps its text.
  if (const std::string* text = catalog.text(id, language)) l->text = *text;
}

}  // namespace

bool applyLanguage(const TextCatalog* catalog, std::span<const std::string_view> rows,
                   const std::vector<Ref<Label>>& labels, std::string_view language) {
  // The key is checked before the catalog, so a known key returns true even without a catalog and
  // ChangeCareerLanguage still stores the choice.
  if (!isLanguage(language)) return false;
  if (!catalog) return true;
  for (size_t r = 0; r < rows.size() && r < labels.size(); ++r)
    show(*catalog, rows[r], labels[r], language);
  return true;
}

bool applyLanguage(const TextCatalog* catalog, std::span<const OtherText> others,
                   std::string_view language) {
  if (!isLanguage(language)) return false;
  if (!catalog) return true;
  for (const OtherText& o : others) show(*catalog, o.id, o.label, language);
  return true;
}

void LanguageScript::Awake() {
  Store& store = engine().store();
  // Has to come before the read below, so that a new save yields a key the groups accept.
  if (!store.hasKey(keys::PreferredLanguage)) store.setString(keys::PreferredLanguage, "English");
  std::string stored = store.getString(keys::PreferredLanguage);
  ChangeToNewLanguage(stored);
  // A later launch opens the achievements list in the stored language too,
  // instead of the scene's English until a language is chosen again. The
  // persistent object has just labelled the collected rows "Collected"; those
  // keep that word.
  std::vector<Ref<Label>> rows = achievementsTexts;
  // Row 0 is the title and rows 1 to 51 are descriptions, so achievement k + 1 has its collect
  // label in row 52 + k: row 52 for the first, row 102 for the last. Blanking works on the copy,
  // which leaves the component's own list whole for ChangeAchsTexts.
  for (size_t k = 0; k < keys::kAchievementCount && 52 + k < rows.size(); ++k)
    if (store.getString(keys::achievement(static_cast<int>(k) + 1)) == keys::Collected)
      rows[52 + k] = {};
  applyLanguage(catalog.get(), groups::kAchievementsRows, rows, stored);
}

void LanguageScript::ChangeToNewLanguage(std::string x) {
  // An unknown key needs no early exit here, because applyLanguage refuses it in each call.
  ChangeCareerLanguage(x);
  ChangeGarageLanguage(x);
  ChangeOptionsLanguage(x);
  ChangeHomeOtherTexts(x);
  ChangeTipsTexts(x);
  ChangeInfoTexts(x);
  applyLanguage(catalog.get(), otherTexts, x);
}

void LanguageScript::ChangeCareerLanguage(std::string x) {
  if (!applyLanguage(catalog.get(), groups::kCareerRows, careerTexts, x)) return;
  Store& store = engine().store();
  store.setString(keys::PreferredLanguage, x);
  // Awake comes through here too, so a save already in English is flushed on each waking; other
  // keys are set without a flush.
  if (x == "English") store.flush();
}

void LanguageScript::ChangeGarageLanguage(std::string x) {
  applyLanguage(catalog.get(), groups::kGarageRows, garageTexts, x);
}

void LanguageScript::ChangeOptionsLanguage(std::string x) {
  applyLanguage(catalog.get(), groups::kOptionsRows, optionsText, x);
}

void LanguageScript::ChangeHomeOtherTexts(std::string x) {
  applyLanguage(catalog.get(), groups::kHomeOtherRows, homeOtherTexts, x);
}

void LanguageScript::ChangeTipsTexts(std::string x) {
  applyLanguage(catalog.get(), groups::kTipsRows, tipsTexts, x);
}

void LanguageScript::ChangeInfoTexts(std::string x) {
  applyLanguage(catalog.get(), groups::kInfoRows, infoTexts, x);
}

void LanguageScript::ChangeAchsTexts(std::string x) {
  applyLanguage(catalog.get(), groups::kAchievementsRows, achievementsTexts, x);
}

}  // namespace sp

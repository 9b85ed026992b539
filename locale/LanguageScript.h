// The menu's language component: it keeps "PreferredLanguage" and writes the
// menu's texts in that language into seven groups of labels.
//
// Each group is an array of labels that scene data fills in the rows' order
// (TextGroups.h); applying a language key to a group gives every label its
// row's text in that language. A key outside the nine changes no label and
// stores nothing, wherever it comes from. The labels our screens add beyond
// the groups (otherTexts) follow ChangeToNewLanguage by the same rule.
//
// On waking with the menu it writes "English" into a save that has no
// language yet, then applies the stored key. The language buttons of the
// options screen call ChangeToNewLanguage and ChangeAchsTexts with their key.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "locale/TextCatalog.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

// A label of our screens beyond the rules' groups (the tab bar, the tips'
// title, the names of the control types), with the id of its text.
struct OtherText {
  std::string id;
  Ref<Label> label;
};

class LanguageScript : public Behaviour {
  SP_BEHAVIOUR(LanguageScript)

 public:
  std::vector<Ref<Label>> careerTexts;        // 19 rows: home, mode, map and level selection
  std::vector<Ref<Label>> garageTexts;        // 10 rows
  std::vector<Ref<Label>> optionsText;        // 12 rows
  std::vector<Ref<Label>> homeOtherTexts;     // 10 rows: home extras, the quit dialog
  std::vector<Ref<Label>> tipsTexts;          // 9 rows: loading tips
  std::vector<Ref<Label>> infoTexts;          // 5 rows: the garage's price dialogs
  std::vector<Ref<Label>> achievementsTexts;  // 103 rows: title, 51 descriptions, 51 collects
  // Follow the six menu groups: ChangeToNewLanguage re-labels them last.
  std::vector<OtherText> otherTexts;
  // Where the texts come from; set by the scene with the labels.
  std::shared_ptr<const TextCatalog> catalog;

  void Awake() override;

  // The six menu groups, career first; the achievements list stays as it is.
  void ChangeToNewLanguage(std::string x);
  // Also stores x, and writes the store to disk at once for "English" (the
  // first launch's choice), so the language survives a crash on first run.
  void ChangeCareerLanguage(std::string x);
  void ChangeGarageLanguage(std::string x);
  void ChangeOptionsLanguage(std::string x);
  void ChangeHomeOtherTexts(std::string x);
  void ChangeTipsTexts(std::string x);
  void ChangeInfoTexts(std::string x);
  void ChangeAchsTexts(std::string x);
};

// Gives each label of `labels` its row's text in `language`; rows past either
// end and missing labels are skipped. False, changing nothing, for a key
// outside the nine.
bool applyLanguage(const TextCatalog* catalog, std::span<const std::string_view> rows,
                   const std::vector<Ref<Label>>& labels, std::string_view language);
// Gives each of `others` its own id's text in `language`, by the same rule.
bool applyLanguage(const TextCatalog* catalog, std::span<const OtherText> others,
                   std::string_view language);

}  // namespace sp

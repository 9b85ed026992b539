/*
 * Labels a map scene once at start from the stored language key; the described operation can
 * relabel it later, and neither path writes the key back to the store.
 */
#include "locale/InGameLanguageScript.h"

#include "core/Keys.h"
#include "locale/TextGroups.h"

namespace sp {

SP_DESCRIBE(InGameLanguageScript, 0) {
  c.field("inGameTexts", &InGameLanguageScript::inGameTexts);
  c.op("ChangeInGameLang", &InGameLanguageScript::ChangeInGameLang);
}

void InGameLanguageScript::Start() {
  ChangeInGameLang(engine().store().getString(keys::PreferredLanguage));
}

void InGameLanguageScript::ChangeInGameLang(std::string x) {
  applyLanguage(catalog.get(), groups::kInGameRows, inGameTexts, x);
  applyLanguage(catalog.get(), otherTexts, x);
}

}  // namespace sp

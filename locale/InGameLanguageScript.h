// The map scenes' language component: when the scene starts it writes the
// in-game texts (result and fail panels, the pause menu, the tutorials) in
// the stored language into one group of labels, in the rows' order of
// TextGroups.h. A stored key outside the nine leaves the scene's texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "locale/LanguageScript.h"
#include "locale/TextCatalog.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class InGameLanguageScript : public Behaviour {
  SP_BEHAVIOUR(InGameLanguageScript)

 public:
  std::vector<Ref<Label>> inGameTexts;  // 45 rows
  std::vector<OtherText> otherTexts;    // follow inGameTexts
  std::shared_ptr<const TextCatalog> catalog;

  void Start() override;
  void ChangeInGameLang(std::string x);
};

}  // namespace sp

/*
 * Supplies the menu's card backing and its tips panel. Tips go from loadTips, which checks the
 * table, to buildTips, which makes one hidden label per tip and registers it with the panel's
 * TipManager; the panel's buttons then drive that manager by operation name.
 */
#include "scenes/MenuScreens.h"

#include "menu/TipManager.h"
#include "scenes/SceneKit.h"

namespace sp {

// The tint's alpha of 0.86 lets a little of the showroom through. The image is returned so that a
// caller can adjust it.
Image& menu_layout::card(Engine& e, std::string name, GameObject* parent, Layout at) {
  Image& image = kit::image(e, std::move(name), parent, at, "roundedPlate");
  image.color = kCardTint;
  return image;
}

std::vector<std::string> loadTips(const std::string& dataDir) {
  DataTable t = kit::table(dataDir, "tips.table");
  if (t.size() == 0) throw DataError(t.path() + ": the tips panel needs at least one tip");
  std::vector<std::string> tips;
  for (size_t r = 0; r < t.size(); ++r) {
    // Tips count from 1, so the first row must say 1; a gap or swap throws.
    if (t.getInt(r, "n") != static_cast<int>(r) + 1)
      throw t.error(r, "n", "expected tip " + std::to_string(r + 1) + " here");
    tips.push_back(t.getString(r, "text"));
  }
  return tips;
}

GameObject& buildTips(Engine& e, GameObject& canvas, const std::vector<std::string>& tips) {
  GameObject& panel = kit::panel(e, "tipsPanel", &canvas, {360, 250, 1200, 580}, false);
  TipManager& manager = panel.add<TipManager>();
  kit::label(e, "tipsTitle", &panel, {0, 20, 1200, 90}, "TIPS", 56);
  // All tips lie in the same rectangle, so each starts hidden and the manager's list keeps them in
  // table order.
  for (size_t i = 0; i < tips.size(); ++i) {
    Label& tip = kit::label(e, "tipTexts[" + std::to_string(i) + "]", &panel, {140, 140, 920, 260},
                            tips[i], 44);
    tip.gameObject().SetActive(false);
    manager.tipTexts.emplace_back(&tip.gameObject());
  }
  Button& previous = kit::button(e, "previousTip", &panel, {20, 200, 110, 150}, "", 32);
  previous.gameObject().add<Image>().picture = "arrowLeft";
  // The argument is the step: -1 here, 1 for the next button.
  kit::bind(previous, panel, "ChangeTip", -1);
  Button& next = kit::button(e, "nextTip", &panel, {1070, 200, 110, 150}, "", 32);
  next.gameObject().add<Image>().picture = "arrowRight";
  kit::bind(next, panel, "ChangeTip", 1);
  Button& close = kit::button(e, "closeTips", &panel, {450, 440, 300, 110}, "OK", 48);
  kit::bind(close, panel, "SetActive", false);
  return panel;
}

}  // namespace sp

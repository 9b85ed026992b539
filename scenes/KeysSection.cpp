/*
 * Lays out a grid of key buttons, one row per drive action and one column per slot, for a
 * KeysPanel on the section object. Presses go to the panel by method name with a flat index, and
 * the panel changes the labels it was given. The section and the general section are swapped by
 * pairs of SetActive bindings.
 */
#include "scenes/KeysSection.h"

#include "menu/KeysPanel.h"
#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace sp {
namespace {

// Six rows end at y 616, just above the notice at 640; a seventh would run into it.
constexpr float kRowTop = 100, kRowStep = 88, kRowHeight = 76;
constexpr float kKeyLeft = 560, kKeyWidth = 420, kKeyGap = 40;

}  // namespace

GameObject& buildKeysSection(Engine& e, GameObject& screen, GameObject& generalSection) {
  GameObject& section = kit::panel(e, "keysSection", &screen,
                                   {menu_layout::kContentLeft + 60, 180, 1580, 840}, false);
  KeysPanel& panel = section.add<KeysPanel>();
  kit::label(e, "keysTitle", &section, {0, 0, 600, 80}, "Keys", 44).align = TextAlign::Left;
  for (int a = 0; a < kDriveActions; ++a) {
    float y = kRowTop + static_cast<float>(a) * kRowStep;
    std::string row = "[" + std::to_string(a) + "]";
    kit::label(e, "keyActions" + row, &section, {0, y, 540, kRowHeight}, KeysPanel::actionName(a),
               40)
        .align = TextAlign::Left;
    for (int s = 0; s < kKeySlots; ++s) {
      // Row by row: with two slots, action 3's second key is 7. Labels are appended in the same
      // order, so keyTexts[index] belongs to that button.
      int index = a * kKeySlots + s;
      Button& key = kit::button(
          e, "keyButtons[" + std::to_string(index) + "]", &section,
          {kKeyLeft + static_cast<float>(s) * (kKeyWidth + kKeyGap), y, kKeyWidth, kRowHeight}, "",
          36);
      kit::bind(key, section, "CaptureKey", index);
      panel.keyTexts.emplace_back(key.label());
    }
  }
  Label& notice = kit::label(e, "keysNotice", &section, {0, 640, 1580, 50}, "", 32);
  notice.align = TextAlign::Left;
  panel.noticeText = &notice;
  kit::bind(kit::button(e, "keysReset", &section, {0, 720, 520, 110}, "Reset to defaults", 40),
            section, "ResetKeys");
  Button& back = kit::button(e, "keysBack", &section, {1280, 720, 300, 110}, "Back", 44);
  // Both bindings are needed: one hides this section, the other brings back the general one.
  kit::bind(back, section, "SetActive", false);
  kit::bind(back, generalSection, "SetActive", true);

  Button& open = kit::button(e, "keysButton", &generalSection, {520, 700, 400, 110}, "Keys", 44);
  kit::bind(open, generalSection, "SetActive", false);
  kit::bind(open, section, "SetActive", true);
  return section;
}

}  // namespace sp

#include "scenes/HomeExtras.h"

#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace sp {

void buildRatingCard(Engine& e, GameObject& home, GameObject& garage) {
  // Laid out as the advert's card above it: the ask on the left, the button on the right.
  GameObject& card = kit::panel(e, "rateCard", &home, {220, 370, 760, 100});
  Label& ask = kit::label(e, "rateAskText", &card, {0, 0, 420, 100},
                          "Rate for better experience and earn prizes!", 30);
  ask.align = TextAlign::Right;
  kit::bind(kit::button(e, "rateNowButton", &card, {440, 0, 300, 100}, "RATE", 44), garage, "Rate");
}

void buildQuitDialog(Engine& e, GameObject& canvas, Button& quitButton, GameObject& career) {
  GameObject& dialog = kit::panel(e, "quitDialog", &canvas, {560, 340, 800, 400}, false);
  menu_layout::card(e, "quitDialogCard", &dialog, {0, 0, 800, 400});
  kit::label(e, "quitQuestion", &dialog, {40, 60, 720, 140}, "Are you sure?", 56);
  kit::bind(kit::button(e, "quitYes", &dialog, {80, 250, 300, 110}, "Yes", 48), career, "QuitGame");
  kit::bind(kit::button(e, "quitNo", &dialog, {420, 250, 300, 110}, "No", 48), dialog, "SetActive",
            false);
  kit::bind(quitButton, dialog, "SetActive", true);
}

}  // namespace sp

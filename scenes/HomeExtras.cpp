/*
 * Builds the home screen's rating card and quit dialog, with their buttons bound by method name to
 * objects the caller passes in.
 */
#include "scenes/HomeExtras.h"

#include "scenes/MenuScreens.h"
#include "scenes/SceneKit.h"

namespace sp {

void buildRatingCard(Engine& e, GameObject& home, GameObject& garage) {
  // Right of the turntable, where the car never reaches at any screen shape: the ask above its
  // button.
  GameObject& card = kit::panel(e, "rateCard", &home, {1300, 180, 600, 230});
  kit::label(e, "rateAskText", &card, {60, 0, 480, 100},
             "Rate for better experience and earn prizes!", 30);
  // Binds the same method name as the garage screen's star button, so both lead to one handler.
  kit::bind(kit::button(e, "rateNowButton", &card, {150, 120, 300, 100}, "RATE", 44), garage,
            "Rate");
}

void buildQuitDialog(Engine& e, GameObject& canvas, Button& quitButton, GameObject& career) {
  GameObject& dialog = kit::panel(e, "quitDialog", &canvas, {560, 340, 800, 400}, false);
  menu_layout::card(e, "quitDialogCard", &dialog, {0, 0, 800, 400});
  kit::label(e, "quitQuestion", &dialog, {40, 60, 720, 140}, "Are you sure?", 56);
  kit::bind(kit::button(e, "quitYes", &dialog, {80, 250, 300, 110}, "Yes", 48), career, "QuitGame");
  kit::bind(kit::button(e, "quitNo", &dialog, {420, 250, 300, 110}, "No", 48), dialog, "SetActive",
            false);
  // The dialog starts hidden, and this binding is what opens it. Opening and cancelling both use
  // the dialog's own SetActive, so cancelling leaves the career object uninvolved.
  kit::bind(quitButton, dialog, "SetActive", true);
}

}  // namespace sp

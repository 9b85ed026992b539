// The home screen's extras: the card asking for a rating, right of the
// turntable, and the question before the game quits.
#pragma once

#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace sp {

// Under `home`: the rating card, whose button opens the game's page through `garage`.
void buildRatingCard(Engine& e, GameObject& home, GameObject& garage);
// Over `canvas`: the dialog `quitButton` opens; its yes button closes the game through
// `career`, its no button closes the dialog.
void buildQuitDialog(Engine& e, GameObject& canvas, Button& quitButton, GameObject& career);

}  // namespace sp

// The builders of the menu scene's screens, one file each: the career
// screen, the garage, the home screen with its tab bar, tips and notices,
// the options. MenuScene.cpp puts them together.
//
// Every screen is a full-frame panel under "screens"; what each shows lies in
// the 1920 x 1080 reference frame, which the interface fits into any window
// (16:9, a phone's 19.5:9, a tablet's 4:3) at one scale, so the layout is
// the same everywhere. The left edge (0 to 180) holds the tab bar, the top
// (0 to 130) the title, the close button and the money display.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "scenes/CarTemplates.h"
#include "scenes/GaragePaints.h"

namespace sp {

class GarageManager;
class SceneManagerScript;

namespace menu_layout {
inline constexpr float kContentLeft = 200;  // right of the tab bar
inline constexpr Color kCardTint{0.05f, 0.07f, 0.11f, 0.86f};
// A dark rounded card behind a screen's content.
Image& card(Engine& e, std::string name, GameObject* parent, Layout at);
}  // namespace menu_layout

// The career screen under `screen`; `closeButton` is the close button shown over the screens,
// `loading` the loading panel.
SceneManagerScript& buildCareerScreen(Engine& e, GameObject& screen, GameObject& closeButton,
                                      GameObject& loading);

// The garage's screen under `screen` and its cars under `turntable`, wired into `garage`.
// `notice` is the "not enough" notice, `transitions` the menu screens' object; returns the eight
// elements the garage reset switches.
std::vector<ObjectRef> buildGarageScreen(Engine& e, GarageManager& garage, GameObject& screen,
                                         GameObject& turntable, GameObject& notice,
                                         GameObject& closeButton, GameObject& transitions,
                                         const std::vector<CarEntry>& cars,
                                         const GaragePaints& paints);

// Glints of light over the home screen's logo and showroom, each an animated
// picture starting at its own point of their shared cycle.
void addHomeSparkles(Engine& e, GameObject& home);

// The tips panel on `canvas`; returns the panel (hidden) with its TipManager.
GameObject& buildTips(Engine& e, GameObject& canvas, const std::vector<std::string>& tips);
std::vector<std::string> loadTips(const std::string& dataDir);

}  // namespace sp

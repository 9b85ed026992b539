// Small builders for scene data: panels, labels, pictures and buttons laid
// out in the 1920 x 1080 reference frame, and bindings from buttons to
// operations. Scene builders read like the screen they make.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/DataTable.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "scenes/LevelPose.h"

namespace sp::kit {

GameObject& panel(Engine& e, std::string name, GameObject* parent, Layout at, bool active = true);
Label& label(Engine& e, std::string name, GameObject* parent, Layout at, std::string text,
             int fontSize = 32);
Image& image(Engine& e, std::string name, GameObject* parent, Layout at, std::string picture);
// A button with its text label as first child (named `name` + "Text").
Button& button(Engine& e, std::string name, GameObject* parent, Layout at, std::string text,
               int fontSize = 32);
Toggle& toggle(Engine& e, std::string name, GameObject* parent, Layout at, bool on);
void bind(Button& button, GameObject& target, std::string operation, Value argument = {});
void bind(Toggle& toggle, GameObject& target, std::string operation, Value argument = {});

// "field[i]": the name of the i-th object of a controller's list.
std::string indexed(const std::string& field, size_t i);
// An empty object standing at `at`, turned its way about the vertical.
GameObject& placed(Engine& e, std::string name, GameObject& parent, const LevelPose& at);

// A mode's win panel, hidden until a level is won: 1400 x 880, in the
// middle of the screen.
GameObject& winPanel(Engine& e, std::string name, GameObject& canvas);
// A win panel's three stars, empty ones under full ones, centred in a panel
// 1400 wide: names fstar1..3 and estar1..3, into the controller's fields.
void starRow(Engine& e, GameObject& panel, std::array<ObjectRef*, 3> full,
             std::array<ObjectRef*, 3> empty);

// A win panel's buttons along its foot, left to right: back to the menu,
// "x2" for the doubled reward (listed in `rewardButtons`, which the adverts
// switch) and "Next Level" (named "NL"), bound to the mode controller's
// operations.
struct WinButtonNames {
  std::string menu, reward;        // the objects' names
  std::string goNext, backToMenu;  // the controller's operations
};
struct WinButtons {
  Button& next;
  Button& reward;
};
WinButtons winButtons(Engine& e, GameObject& panel, GameObject& controller,
                      const WinButtonNames& names, std::vector<ObjectRef>& rewardButtons);

// The scene data file `name` in the data folder.
DataTable table(const std::string& dataDir, const std::string& name);
// Checks a level file: exactly `count` entries, numbered 1, 2, ... in order.
void expectLevels(const DataTable& levels, int count);
// The index (level - 1) of the level an entry of a per-level list belongs to,
// checked against `count`; `whose` names whose levels they are in the error
// ("this map", "park mode").
size_t levelIndex(const DataTable& list, size_t row, int count, const std::string& whose);

}  // namespace sp::kit

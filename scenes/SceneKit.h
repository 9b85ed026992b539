// Small builders for scene data: panels, labels, pictures and buttons laid
// out in the 1920 x 1080 reference frame, and bindings from buttons to
// operations. Scene builders read like the screen they make.
#pragma once

#include <array>
#include <string>

#include "platform/Audio.h"
#include "platform/DataTable.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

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

// A win panel's three stars, empty ones under full ones, centred in a panel
// 1400 wide: names fstar1..3 and estar1..3, into the controller's fields.
void starRow(Engine& e, GameObject& panel, std::array<ObjectRef*, 3> full,
             std::array<ObjectRef*, 3> empty);

// The scene data file `name` in the data folder.
DataTable table(const std::string& dataDir, const std::string& name);

}  // namespace sp::kit

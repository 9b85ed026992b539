/*
 * Creates the widgets that the scene builders share and checks their level tables. Labels,
 * pictures, buttons and toggles all go through panel(), which makes the object, sets its layout
 * and switches it on or off, and then add their own component. Binding only records a target, an
 * operation name and an argument in the widget's event list. The win panel helpers fix the
 * coordinates, so that panels of different modes match.
 */
#include "scenes/SceneKit.h"

namespace sp::kit {

GameObject& panel(Engine& e, std::string name, GameObject* parent, Layout at, bool active) {
  GameObject& o = e.create(std::move(name), parent);
  o.layout = at;
  o.SetActive(active);
  return o;
}

Label& label(Engine& e, std::string name, GameObject* parent, Layout at, std::string text,
             int fontSize) {
  Label& l = panel(e, std::move(name), parent, at).add<Label>();
  l.text = std::move(text);
  l.fontSize = fontSize;
  return l;
}

Image& image(Engine& e, std::string name, GameObject* parent, Layout at, std::string picture) {
  Image& i = panel(e, std::move(name), parent, at).add<Image>();
  i.picture = std::move(picture);
  return i;
}

Button& button(Engine& e, std::string name, GameObject* parent, Layout at, std::string text,
               int fontSize) {
  // `name` is copied here rather than moved, because the label's name is built from it two lines
  // on.
  GameObject& o = panel(e, name, parent, at);
  Button& b = o.add<Button>();
  // The label's layout is relative to the button: offset 0, 0 and the same size make it cover the
  // whole face.
  label(e, name + "Text", &o, {0, 0, at.width, at.height}, std::move(text), fontSize);
  return b;
}

Toggle& toggle(Engine& e, std::string name, GameObject* parent, Layout at, bool on) {
  Toggle& t = panel(e, std::move(name), parent, at).add<Toggle>();
  t.isOn = on;
  return t;
}

// Appends, so earlier bindings stay; a language button, for example, carries two operations.
void bind(Button& button, GameObject& target, std::string operation, Value argument) {
  button.onClick.push_back({ObjectRef(&target), std::move(operation), std::move(argument)});
}

void bind(Toggle& toggle, GameObject& target, std::string operation, Value argument) {
  toggle.onValueChanged.push_back({ObjectRef(&target), std::move(operation), std::move(argument)});
}

// indexed("estars", 2) gives "estars[2]"; indices count from 0.
std::string indexed(const std::string& field, size_t i) {
  return field + "[" + std::to_string(i) + "]";
}

GameObject& placed(Engine& e, std::string name, GameObject& parent, const LevelPose& at) {
  GameObject& o = e.create(std::move(name), &parent);
  o.setPosition(at.position);
  o.setRotation(Quat::fromEuler({0, at.yaw, 0}));
  return o;
}

GameObject& winPanel(Engine& e, std::string name, GameObject& canvas) {
  // Margins of 260 on both sides make 1920 with the width of 1400, and 100 above and below make
  // 1080 with the height of 880.
  return panel(e, std::move(name), &canvas, {260, 100, 1400, 880}, false);
}

// All six pointers are written through, so none may be null.
void starRow(Engine& e, GameObject& panel, std::array<ObjectRef*, 3> full,
             std::array<ObjectRef*, 3> empty) {
  for (size_t k = 0; k < 3; ++k) {
    // Stars start at x = 230, 570 and 910; the last ends at 1170, leaving 230 on the right too.
    // The empty star is created before the full one at the same place, which keeps the full one on
    // top.
    Layout at{230.0f + 340.0f * static_cast<float>(k), 190, 260, 260};
    std::string n = std::to_string(k + 1);
    *empty[k] = &image(e, "estar" + n, &panel, at, "starEmpty").gameObject();
    *full[k] = &image(e, "fstar" + n, &panel, at, "starFull").gameObject();
  }
}

WinButtons winButtons(Engine& e, GameObject& panel, GameObject& controller,
                      const WinButtonNames& names, std::vector<ObjectRef>& rewardButtons) {
  // The buttons stand at x = 60, 510 and 960, each 380 wide, with gaps of 70 and margins of 60 in
  // a 1400 panel.
  Button& next = button(e, "NL", &panel, {960, 700, 380, 130}, "Next Level", 48);
  bind(next, controller, names.goNext);
  Button& reward = button(e, names.reward, &panel, {510, 700, 380, 130}, "x2", 48);
  // The reward button gets no operation here; it is only listed, and addInGameAdverts binds what
  // it finds in the list.
  rewardButtons.emplace_back(&reward.gameObject());
  Button& menu = button(e, names.menu, &panel, {60, 700, 380, 130}, "Menu", 48);
  bind(menu, controller, names.backToMenu);
  return {next, reward};
}

DataTable table(const std::string& dataDir, const std::string& name) {
  return DataTable::load(dataDir + "/" + name);
}

void expectLevels(const DataTable& levels, int count) {
  // With the size fixed first, the loop needs only compare each number with its row: a gap, a
  // repeat or a swapped pair throws at the first row that is off.
  levels.expectSize(static_cast<size_t>(count));
  for (size_t r = 0; r < levels.size(); ++r)
    if (levels.getInt(r, "level") != static_cast<int>(r) + 1)
      throw levels.error(r, "level", "expected level " + std::to_string(r + 1) + " here");
}

size_t levelIndex(const DataTable& list, size_t row, int count, const std::string& whose) {
  int level = list.getInt(row, "level");
  // Checked before the subtraction, so level 0 cannot wrap round to a huge size_t. With a count of
  // 30, level 30 gives index 29.
  if (level < 1 || level > count)
    throw list.error(row, "level", whose + " has levels 1 to " + std::to_string(count));
  return static_cast<size_t>(level - 1);
}

}  // namespace sp::kit

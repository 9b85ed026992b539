/*
 * Lays out the rows of the general options: quality, driving controls, then sound.
 * buildOptionsRows creates the widgets, binds them to the objects named in the wiring and stores
 * the checkmarks and toggle buttons back through it, so the wiring's targets must outlive the
 * call.
 */
#include "scenes/OptionsRows.h"

#include "scenes/SceneKit.h"

namespace sp {
namespace {

Label& rowTitle(Engine& e, std::string name, GameObject& panel, float top, std::string text) {
  Label& title = kit::label(e, std::move(name), &panel, {0, top, 800, 80}, std::move(text), 44);
  title.align = TextAlign::Left;
  return title;
}

// A toggle's picture button with its caption along the foot of the picture.
Button& pictureToggle(Engine& e, std::string name, GameObject& panel, float left,
                      std::string caption, const std::string& picture) {
  // The caption is moved down to 158 of the button's 200 height, and the picture is added to the
  // button's own object.
  Button& b =
      kit::button(e, std::move(name), &panel, {left, 610, 200, 200}, std::move(caption), 26);
  b.label()->gameObject().layout = Layout{0, 158, 200, 40};
  b.gameObject().add<Image>().picture = picture;
  return b;
}

}  // namespace

// Tops and widths are relative to `panel`, and the rows reach x = 1580, so a narrower panel would
// not hold them.
Button& buildOptionsRows(Engine& e, GameObject& panel, const OptionsRowsWiring& wiring) {
  rowTitle(e, "graphicTitle", panel, 0, "Graphic");
  const char* qualities[] = {"Low", "Medium", "High", "Ultra"};
  // The names array has four entries, so kQualityLevels must not exceed 4. Buttons start at 0,
  // 395, 790 and 1185.
  for (int q = 0; q < Engine::kQualityLevels; ++q) {
    size_t i = static_cast<size_t>(q);
    Button& b = kit::button(e, kit::indexed("qualityButtons", i), &panel,
                            {static_cast<float>(q) * 395, 90, 360, 110}, qualities[q], 40);
    // The words keep clear of the checkmark at the button's right end.
    b.label()->gameObject().layout = Layout{0, 0, 290, 110};
    // One press applies the level and also updates the checkmarks; both get the same q, which is
    // the checkmark's index too.
    kit::bind(b, wiring.settings, "ChangeQuality", q);
    kit::bind(b, wiring.settings, "ChangeCheckMarkGraphic", q);
    wiring.graphicCheckmarks.emplace_back(&kit::image(e, kit::indexed("graphicCheckmarks", i),
                                                      &b.gameObject(), {286, 27, 56, 56},
                                                      "checkmark")
                                               .gameObject());
  }

  rowTitle(e, "drivingTitle", panel, 240, "Driving Options");
  // The three on-screen control types, each with a picture of what it puts on screen.
  const char* controls[] = {"Tilt", "Buttons", "Steering Wheel"};
  const char* pictures[] = {"controlTilt", "controlButtons", "controlWheel"};
  for (int d = 0; d < 3; ++d) {
    size_t i = static_cast<size_t>(d);
    Button& b = kit::button(e, kit::indexed("drivingButtons", i), &panel,
                            {static_cast<float>(d) * 527, 330, 500, 150}, controls[d], 40);
    // The words take 130 to 420, between the picture ending at 120 and the checkmark starting at
    // 426.
    b.label()->gameObject().layout = Layout{130, 0, 290, 150};
    kit::image(e, kit::indexed("drivingPictures", i), &b.gameObject(), {20, 25, 100, 100},
               pictures[d]);
    // The control type goes to a different object than its checkmark does.
    kit::bind(b, wiring.mobileControl, "SetMobileControl", d);
    kit::bind(b, wiring.settings, "ChangeCheckMarkDriving", d);
    wiring.drivingCheckmarks.emplace_back(&kit::image(e, kit::indexed("drivingCheckmarks", i),
                                                      &b.gameObject(), {426, 47, 56, 56},
                                                      "checkmark")
                                               .gameObject());
  }

  rowTitle(e, "soundTitle", panel, 520, "Sound");
  Button& sound = pictureToggle(e, "soundButton", panel, 0, "Effects", wiring.soundOnSprite);
  kit::bind(sound, wiring.settings, "ChangeSound");
  wiring.soundButton = &sound;
  Button& music = pictureToggle(e, "musicButton", panel, 240, "Music", wiring.musicOnSprite);
  kit::bind(music, wiring.settings, "ChangeMusic");
  wiring.musicButton = &music;

  // The back button is returned unbound, because where it leads depends on the screen: the caller
  // must bind it.
  return kit::button(e, wiring.backName, &panel, {1280, 700, 300, 110}, "Back", 44);
}

}  // namespace sp

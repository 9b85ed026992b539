// The screen-element layer: where elements land in the window, what it draws,
// and clicks, touches, focus and scrolling running the scene's bindings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/runtime/ui/SafeArea.h"
#include "platform/runtime/ui/UiLayer.h"
#include "scenes/SceneKit.h"

namespace sp::runtime {
namespace {

// Counts the presses that reach it, by the argument they carry.
class Tally : public Behaviour {
  SP_BEHAVIOUR(Tally)

 public:
  // Both operations append here, so comparing the whole vector checks which bindings ran, how
  // often and in what order.
  std::vector<std::string> heard;
  void Hit(std::string what) { heard.push_back(what); }
  void Flag(bool on) { heard.push_back(on ? "on" : "off"); }
};
// Bindings find an operation by these strings, so they must match the names the tests give to
// kit::bind.
SP_DESCRIBE(Tally, 0) {
  c.op("Hit", &Tally::Hit);
  c.op("Flag", &Tally::Flag);
}

// A test calls load once the scene is described, sends input straight to `ui`, and then reads
// `tally`, `list` or the focus. Input handlers do not refresh `list`; rebuild does, so a test that
// looks at quads after a change has to call it first.
class UiLayerTest : public ::testing::Test {
 protected:
  // One rasterizer serves the whole suite and has to outlive each test's `ui`, which is built from
  // it. UiLayerWindows is a suite of its own and runs this pair again, so teardown leaves the
  // pointer null until the next setup.
  static void SetUpTestSuite() { text = new TextRasterizer(); }
  static void TearDownTestSuite() {
    delete text;
    text = nullptr;
  }

  // Loads a scene of a canvas and what `fill` puts on it, then builds the list.
  void load(const std::function<void(Engine&, GameObject& canvas)>& fill, int w = 1920,
            int h = 1080) {
    // `fill` is copied into the scene builder, so the builder does not depend on the caller's
    // temporary. The tally is made before `fill` runs because button() binds to it. Each load
    // makes a new tally, so a test that loads several times starts each round with nothing heard.
    engine.addScene(0, "Menu", [&, fill](Engine& e) {
      tally = &e.create("tally").add<Tally>();
      fill(e, kit::panel(e, "Canvas", nullptr, {0, 0, 1920, 1080}));
    });
    engine.LoadScene(0);
    // The builder must have run by the end of this frame: the list is built next, and tests use
    // the pointers their `fill` stored as soon as load returns.
    engine.frame(1.0f / 60);
    rebuild(w, h);
  }
  void rebuild(int w = 1920, int h = 1080) {
    // The size is kept so that key() and pad() can rebuild at it. A bare rebuild() goes back to
    // 1920x1080, whatever size load was given.
    width = w, height = h;
    ui.build(engine, w, h, list);
  }
  Button& button(Engine& e, GameObject* parent, const std::string& name, Layout at) {
    Button& b = kit::button(e, name, parent, at, name);
    // The button passes its own name as the argument, so `heard` reads as a list of the buttons
    // clicked. This needs `tally`, so call it only from within `fill`.
    kit::bind(b, tally->gameObject(), "Hit", name);
    return b;
  }
  // A left click at a point of the reference frame; whether the interface took it.
  bool clickAt(float x, float y) {
    // A rectangle of no size turns a single point into window pixels. At 1280x720 the scale is two
    // thirds, so (960, 320) becomes about (640, 213.3).
    Rect p = ui.frame().toWindow(x, y, 0, 0);
    return clickPixel(p.x, p.y);
  }
  // The same at a point of the window, in pixels.
  bool clickPixel(float x, float y) {
    MouseEvent m{x, y, SDL_BUTTON_LEFT, true, false};
    // The claim is cleared before the press and read before the release, so the answer is about
    // this press alone and not an earlier event.
    ui.resetClaim();
    ui.onMouseButton(m);
    bool claimed = ui.claimed();
    m.down = false;
    ui.onMouseButton(m);
    return claimed;
  }
  void key(int32_t code, uint16_t modifiers = 0) {
    // One event is sent for the key, with no release after it. The rebuild lets the list and the
    // focus catch up before the test looks at them.
    ui.onKey({code, 0, true, false, modifiers});
    rebuild(width, height);
  }
  void pad(int button) {
    ui.onControllerButton({0, button, true});
    rebuild(width, height);
  }
  // With nothing focused this gives an empty name, so a failed expectation prints a mismatch
  // instead of following a null pointer.
  std::string focusedName() const { return ui.focused() ? ui.focused()->name() : ""; }
  // The pointers lead into `list.quads` and keep its drawing order. Don't hold them across a
  // rebuild, which fills the list anew.
  std::vector<const UiQuad*> textQuads() const {
    std::vector<const UiQuad*> out;
    for (const UiQuad& q : list.quads)
      if (q.text) out.push_back(&q);
    return out;
  }

  static TextRasterizer* text;
  // Members are built in this order and destroyed in reverse, so the store is there before the
  // engine made from it and goes after it.
  Store store;
  Engine engine{store};
  UiLayer ui{*text};
  UiDrawList list;
  Tally* tally = nullptr;
  int width = 1920, height = 1080;
};
TextRasterizer* UiLayerTest::text = nullptr;

// --- Where things land ---------------------------------------------------------

struct FitCase {
  // The scale is the smaller of width/1920 and height/1080, and each offset is half of what is
  // left over. For 1080x1080 the scale is 0.5625, the frame is 607.5 pixels high, and (1080 -
  // 607.5) / 2 = 236.25.
  int width, height;
  float scale, offsetX, offsetY;
};

class UiFrameFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(UiFrameFit, TheReferenceFrameFitsWholeAndCentred) {
  const FitCase& c = GetParam();
  UiFrame f = UiFrame::fit(c.width, c.height);
  // The tolerance has to stay well below the smallest scale listed, 1/1920 or about 0.00052, or a
  // scale of zero would pass for the minimised window.
  EXPECT_NEAR(f.scale, c.scale, 1e-4);
  EXPECT_NEAR(f.offsetX, c.offsetX, 1e-2);
  EXPECT_NEAR(f.offsetY, c.offsetY, 1e-2);
  Rect all = f.toWindow(0, 0, UiFrame::kReferenceWidth, UiFrame::kReferenceHeight);
  // A side of zero counts as one pixel here, as it does in the fit, and the small margin allows
  // for float rounding.
  EXPECT_LE(all.x + all.width, static_cast<float>(std::max(c.width, 1)) + 1e-3f);
  EXPECT_LE(all.y + all.height, static_cast<float>(std::max(c.height, 1)) + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, UiFrameFit,
                         ::testing::Values(FitCase{1920, 1080, 1, 0, 0},
                                           FitCase{1280, 720, 2.0f / 3, 0, 0},
                                           FitCase{2560, 1080, 1, 320, 0},  // ultra-wide
                                           FitCase{1080, 1080, 0.5625f, 0, 236.25f},
                                           FitCase{720, 1280, 0.375f, 0, 437.5f},  // portrait
                                           // minimised: as one pixel
                                           FitCase{0, 0, 1.0f / 1920, 0, 0.21875f}));

struct WindowSize {
  int width, height;
};

// UiLayerTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class UiLayerWindows : public UiLayerTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(UiLayerWindows, AChildSitsInsideItsParentAtTheWindowsScale) {
  load(
      [&](Engine& e, GameObject& canvas) {
        GameObject& pause = kit::panel(e, "pausePanel", &canvas, {560, 180, 800, 720});
        // The rectangle is relative to the panel: 560 + 100 = 660 and 180 + 80 = 260 give the
        // button's corner in the reference frame.
        button(e, &pause, "resume", {100, 80, 600, 120});
      },
      GetParam().width, GetParam().height);
  // The button spans 660..1260 x 260..380 of the reference frame.
  clickAt(960, 320);
  clickAt(650, 320);   // on the panel, left of the button
  clickAt(960, 250);   // above it
  // This point is 5 units inside the right and bottom edges, so it misses if the child's size is
  // not scaled along with its position.
  clickAt(1255, 375);  // its far corner
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"resume", "resume"}));
}

INSTANTIATE_TEST_SUITE_P(Windows, UiLayerWindows,
                         ::testing::Values(WindowSize{1920, 1080}, WindowSize{1280, 720},
                                           WindowSize{2560, 1080}, WindowSize{720, 1280}));

// The HUD's corners keep to the window's corners at every ratio, inside a wide
// phone's safe area; what has no anchor stays with the centred frame.
TEST_F(UiLayerTest, AnchoredElementsKeepToTheirCornersInsideTheSafeArea) {
  // The three ratios cover each kind of fit: 1280x720 fills the window, 1560x720 leaves 140 pixels
  // on either side, and 960x720 halves the scale and leaves 90 above and below.
  for (auto [w, h] : {std::pair{1280, 720}, {1560, 720}, {960, 720}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    load(
        [&](Engine& e, GameObject& canvas) {
          GameObject& hud = kit::panel(e, "hud", &canvas, {0, 0, 1920, 1080});
          Layout& pause = *button(e, &hud, "pause", {20, 20, 120, 120}).gameObject().layout;
          // An anchor of 0 holds to the left or top edge and 1 to the right or bottom. "middle"
          // has neither set, so it is clicked through the centred frame instead.
          pause.anchorX = pause.anchorY = 0;
          // The rectangle ends at 1600 + 300 = 1900 and 820 + 240 = 1060, so it keeps the same 20
          // units from its corner as "pause" does from the opposite one.
          Layout& park = *button(e, &hud, "park", {1600, 820, 300, 240}).gameObject().layout;
          park.anchorX = park.anchorY = 1;
          button(e, &hud, "middle", {900, 500, 120, 80});
        },
        w, h);
    float s = ui.frame().scale;
    SafeArea safe = SafeArea::of(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // 20 reference units in from the safe corner, and no further out.
    EXPECT_TRUE(clickPixel(safe.left + 22 * s, 22 * s));
    EXPECT_FALSE(clickPixel(safe.left + 18 * s, 22 * s));
    EXPECT_TRUE(clickPixel(fw - safe.right - 22 * s, fh - 22 * s));
    EXPECT_FALSE(clickPixel(fw - safe.right - 18 * s, fh - 22 * s));
    clickAt(960, 540);
    EXPECT_EQ(tally->heard, (std::vector<std::string>{"pause", "park", "middle"}));
  }
}

// --- What is drawn ---------------------------------------------------------------

TEST_F(UiLayerTest, HiddenInactiveAndDestroyedElementsAreNeitherDrawnNorPressed) {
  // Each button leaves the interface in a different way: its parent is hidden, it is inactive
  // itself, or it is being destroyed.
  GameObject* doomed = nullptr;
  load([&](Engine& e, GameObject& canvas) {
    GameObject& off = kit::panel(e, "off", &canvas, {0, 0, 1920, 1080}, false);
    button(e, &off, "underHidden", {100, 100, 200, 100});
    button(e, &canvas, "hidden", {400, 100, 200, 100}).gameObject().SetActive(false);
    doomed = &button(e, &canvas, "doomed", {700, 100, 200, 100}).gameObject();
  });
  engine.Destroy(*doomed);  // pending until the frame ends: already gone from the interface
  rebuild();
  // An empty list also shows that the bare canvas draws nothing of its own.
  EXPECT_TRUE(list.quads.empty());
  // The presses go to the middle of the three buttons in turn. They must not even be claimed, so
  // they stay free for whatever lies behind.
  EXPECT_FALSE(clickAt(200, 150));
  EXPECT_FALSE(clickAt(500, 150));
  EXPECT_FALSE(clickAt(800, 150));
  EXPECT_TRUE(tally->heard.empty());
}

TEST_F(UiLayerTest, LabelsRenderAtTheScaledSizeAlignedInTheirRectangle) {
  const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
  load(
      [&](Engine& e, GameObject& canvas) {
        // The labels share one column and differ in row and alignment, with tops at 100, 300 and
        // 500.
        for (int i = 0; i < 3; ++i) {
          Label& l = kit::label(e, "l" + std::to_string(i), &canvas,
                                {300, 100.0f + 200 * i, 900, 120}, "Level-3", 48);
          l.align = aligns[i];
          l.color = {1, 0.8f, 0, 1};
        }
        // The centred one keeps 150 units at its left clear, as for an icon.
        canvas.children()[1]->get<Label>()->indent = 150;
      },
      1280, 720);
  // The reference is kept because the test compares addresses below: the layer must get this same
  // bitmap back from the rasterizer, which happens only if it asks for size 32.
  const Bitmap& expected = text->render("Level-3", 32);  // 48 at two thirds
  std::vector<const UiQuad*> quads = textQuads();
  ASSERT_EQ(quads.size(), 6u);  // a shadow under each text
  // The rectangle runs from 300 to 1200 units, which at two thirds is 200 to 800 pixels. The
  // indent of 150 units becomes the 100 pixels added for the centred label.
  const float left = 200, right = 800;
  const float starts[] = {left, (left + 100 + right - expected.width) / 2, right - expected.width};
  for (int i = 0; i < 3; ++i) {
    // The shadow comes before its text in the list, so the text is painted over it.
    const UiQuad& shadow = *quads[2 * i];
    const UiQuad& face = *quads[2 * i + 1];
    EXPECT_EQ(face.text, &expected);
    EXPECT_EQ(face.textKey, expected.id);
    EXPECT_NEAR(face.rect.x, starts[i], 1.0f) << "label " << i;
    // Half the height of 120 is added to the row's top before scaling: the first label's middle is
    // (100 + 60) * 2 / 3, about 106.7 pixels.
    float middle = (100.0f + 200 * i + 60) * 2 / 3;
    EXPECT_NEAR(face.rect.y + face.rect.height / 2, middle, 1.0f) << "label " << i;
    EXPECT_EQ(face.color, (Color{1, 0.8f, 0, 1}));
    EXPECT_GT(shadow.rect.x, face.rect.x);
    EXPECT_LT(shadow.color.r + shadow.color.g + shadow.color.b, 0.1f);
  }
}

TEST_F(UiLayerTest, ATextTooWideWrapsIntoLinesThatFitOrShrinks) {
  const std::string sentence =
      "Drive through every checkpoint before the clock runs out. Each one adds time.";
  // The first box has height for several lines at size 40, while the second is 60 high and has to
  // make the text smaller. The window is at scale 1, so widths in the list compare directly with
  // reference units.
  load([&](Engine& e, GameObject& canvas) {
    kit::label(e, "tall", &canvas, {60, 60, 1080, 380}, sentence, 40);
    kit::label(e, "flat", &canvas, {60, 600, 400, 60}, sentence, 40);
  });
  std::vector<const UiQuad*> faces;
  // Shadows are nearly black, so the red channel tells the text itself from the shadow under it.
  for (const UiQuad* q : textQuads())
    if (q->color.r > 0.5f) faces.push_back(q);
  ASSERT_GE(faces.size(), 3u);
  // Elements are drawn in the order they were added, so the last text belongs to "flat" and the
  // rest are the lines of "tall". The reference stays good after pop_back because the quad lives
  // in `list`.
  const UiQuad& flat = *faces.back();
  faces.pop_back();
  EXPECT_GE(faces.size(), 2u);
  float y = 0;
  for (const UiQuad* line : faces) {
    EXPECT_LE(line->rect.width, 1080);
    EXPECT_GT(line->rect.y, y);
    y = line->rect.y;
  }
  EXPECT_LT(flat.rect.width, text->render(sentence, 40).width);
}

TEST_F(UiLayerTest, AListLongerThanItsContainerShowsTheRowsThatFitAndScrolls) {
  load([&](Engine& e, GameObject& canvas) {
    // Rows start every 100 units in a box 300 high, so three show at a time. Scrolled to the end,
    // the box shows rows 3 to 5.
    GameObject& box = kit::panel(e, "list", &canvas, {100, 100, 600, 300});
    for (int k = 0; k < 6; ++k)
      button(e, &box, "row" + std::to_string(k), {0, 100.0f * k, 600, 90});
  });
  clickAt(400, 140);  // row 0
  clickAt(400, 540);  // where row 4 would be, outside the box
  Rect over = ui.frame().toWindow(400, 200, 0, 0);
  // A wheel event carries no position, so the pointer must be over the box beforehand for the
  // layer to know what to scroll.
  ui.onMouseMove({over.x, over.y, 0, false, false});
  ui.onMouseWheel(0, -1);  // one notch down
  ui.onMouseWheel(0, -1);
  ui.onMouseWheel(0, -1);  // past the end: stops at the last row
  // The rows take their scrolled places in this rebuild. The bottom slot spans 300 to 390, and the
  // click at 340 falls within it.
  rebuild();
  clickAt(400, 340);  // the bottom slot now holds the last row
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"row0", "row5"}));
}

// --- Pointers ----------------------------------------------------------------------

TEST_F(UiLayerTest, APressClicksOnlyWhenItGoesDownAndUpOnTheSameButton) {
  load([&](Engine& e, GameObject& canvas) {
    button(e, &canvas, "a", {100, 100, 200, 100});
    button(e, &canvas, "b", {400, 100, 200, 100});
  });
  int sounds = 0;  // the click sound hears only the press that clicked
  ui.onPressed = [&] { ++sounds; };
  auto at = [&](float x, float y) { return ui.frame().toWindow(x, y, 0, 0); };
  // The press goes down on "a" and comes up on "b", and neither may count it as a click. The right
  // button then does both on "a" and must not click either.
  ui.onMouseButton({at(200, 150).x, at(200, 150).y, SDL_BUTTON_LEFT, true, false});
  ui.onMouseButton({at(500, 150).x, at(500, 150).y, SDL_BUTTON_LEFT, false, false});
  EXPECT_TRUE(tally->heard.empty());
  ui.onMouseButton({at(200, 150).x, at(200, 150).y, SDL_BUTTON_RIGHT, true, false});
  ui.onMouseButton({at(200, 150).x, at(200, 150).y, SDL_BUTTON_RIGHT, false, false});
  EXPECT_TRUE(tally->heard.empty());
  clickAt(500, 150);
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"b"}));
  EXPECT_EQ(sounds, 1);
}

TEST_F(UiLayerTest, TouchesClickAndTheMouseSdlMakesFromThemIsIgnored) {
  load([&](Engine& e, GameObject& canvas) { button(e, &canvas, "a", {100, 100, 200, 100}); });
  ui.onTouch({7, 200, 150, TouchPhase::Began});
  // The last flag marks a mouse event made from a touch. If these two were not ignored, "a" would
  // be heard twice.
  ui.onMouseButton({200, 150, SDL_BUTTON_LEFT, true, true});
  ui.onMouseButton({200, 150, SDL_BUTTON_LEFT, false, true});
  // The finger slides 10 pixels but stays on the button, so lifting it still clicks. The id 7 ties
  // the three touch events together.
  ui.onTouch({7, 210, 160, TouchPhase::Moved});
  ui.onTouch({7, 210, 160, TouchPhase::Ended});
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"a"}));
}

TEST_F(UiLayerTest, TheFrontmostElementTakesThePress) {
  load([&](Engine& e, GameObject& canvas) {
    button(e, &canvas, "back", {100, 100, 400, 200});
    button(e, &canvas, "front", {300, 150, 400, 200});
  });
  // (400, 200) lies in the overlap, where the button added later is in front. (200, 200) lies on
  // "back" alone.
  clickAt(400, 200);
  clickAt(200, 200);
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"front", "back"}));
}

TEST_F(UiLayerTest, AnImageOnAButtonPassesThePressToItAndOneBesideItKeepsIt) {
  load([&](Engine& e, GameObject& canvas) {
    Button& b = button(e, &canvas, "swatch", {100, 100, 200, 200});
    // The rim is a child of the button and covers all of it, so the press goes up to its parent.
    // "over" is a sibling of "under" and has no button above it, so the press stops there:
    // claimed, but heard by nobody.
    kit::image(e, "rim", &b.gameObject(), {0, 0, 200, 200}, "swatchRoundRim");
    button(e, &canvas, "under", {400, 100, 200, 200});
    kit::image(e, "over", &canvas, {400, 100, 200, 200}, "roundedPlate");
  });
  clickAt(200, 200);
  EXPECT_TRUE(clickAt(500, 200));
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"swatch"}));
}

TEST_F(UiLayerTest, ANonInteractableButtonIsNotClickedButStillTakesThePress) {
  load([&](Engine& e, GameObject& canvas) {
    button(e, &canvas, "collect", {100, 100, 200, 100}).interactable = false;
  });
  EXPECT_TRUE(clickAt(200, 150));
  EXPECT_TRUE(tally->heard.empty());
}

TEST_F(UiLayerTest, ATogglePressFlipsItAndRunsItsBindingWithTheNewState) {
  Toggle* toggle = nullptr;
  load([&](Engine& e, GameObject& canvas) {
    toggle = &kit::toggle(e, "dontShowAgain", &canvas, {60, 480, 80, 80}, false);
    // No argument is given here, unlike in button(): Flag receives the state the toggle has just
    // taken.
    kit::bind(*toggle, tally->gameObject(), "Flag");
  });
  clickAt(100, 520);
  EXPECT_TRUE(toggle->isOn);
  // The press changes `isOn` at once, but the checkmark enters the list only when it is built
  // again.
  rebuild();
  const bool checkmark = std::any_of(list.quads.begin(), list.quads.end(),
                                     [](const UiQuad& q) { return q.picture == "checkmark"; });
  EXPECT_TRUE(checkmark);
  clickAt(100, 520);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"on", "off"}));
}

TEST_F(UiLayerTest, OnlyPressesOnTheInterfaceAreKeptFromTheListenersBehind) {
  load([&](Engine& e, GameObject& canvas) {
    button(e, &canvas, "pause", {20, 20, 120, 120});
    kit::label(e, "clock", &canvas, {810, 20, 300, 90}, "29.50 s", 64);
  });
  struct Behind : InputListener {
    int touches = 0, keys = 0;
    void onTouch(const TouchEvent&) override { ++touches; }
    void onKey(const KeyEvent&) override { ++keys; }
  } behind;
  // The layer comes first so that it can claim an event before `behind` is offered it.
  InputFanout fanout({&ui, &behind});
  fanout.onTouch({1, 80, 80, TouchPhase::Began});  // the pause button
  fanout.onTouch({1, 80, 80, TouchPhase::Ended});
  fanout.onTouch({2, 960, 60, TouchPhase::Began});  // the clock: text alone is see-through
  fanout.onTouch({3, 1500, 800, TouchPhase::Began});
  // The two are the touches on the clock and on the empty area. The release on the pause button is
  // held back as well as its press.
  EXPECT_EQ(behind.touches, 2);
  fanout.onKey({SDLK_ESCAPE, 0, true, false, 0});
  fanout.onKey({SDLK_TAB, 0, true, false, 0});
  // One of the two keys gets through. Tab is the one the layer uses, to move the focus.
  EXPECT_EQ(behind.keys, 1);
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"pause"}));
}

TEST_F(UiLayerTest, AFailingBindingIsReportedAndTheGameGoesOn) {
  load([&](Engine& e, GameObject& canvas) {
    // The canvas has no such operation. The press must return normally, without an exception
    // leaving clickAt, and the text of the error must name the operation.
    kit::bind(kit::button(e, "broken", &canvas, {100, 100, 200, 100}, "?"), canvas, "NoSuchOp");
  });
  clickAt(200, 150);
  EXPECT_NE(ui.lastError().find("NoSuchOp"), std::string::npos);
}

// --- Keyboard and pad focus ---------------------------------------------------------

TEST_F(UiLayerTest, TabCyclesThroughVisibleInteractableElementsAndEnterPresses) {
  load([&](Engine& e, GameObject& canvas) {
    button(e, &canvas, "first", {100, 100, 200, 100});
    button(e, &canvas, "disabled", {400, 100, 200, 100}).interactable = false;
    button(e, &canvas, "gone", {700, 100, 200, 100}).gameObject().SetActive(false);
    kit::toggle(e, "box", &canvas, {1000, 100, 80, 80}, false);
    button(e, &canvas, "last", {1300, 100, 200, 100});
  });
  std::vector<std::string> seen;
  // Four presses go through the three elements that can take focus and wrap to the first. Shift
  // then steps back from "first", which wraps to "last".
  for (int i = 0; i < 4; ++i) {
    key(SDLK_TAB);
    seen.push_back(focusedName());
  }
  key(SDLK_TAB, KMOD_LSHIFT);
  seen.push_back(focusedName());
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "box", "last", "first", "last"}));
  // Focus stays on the element after it is pressed, so the second Enter key reaches the same
  // button.
  key(SDLK_RETURN);
  key(SDLK_KP_ENTER);
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"last", "last"}));
}

TEST_F(UiLayerTest, FocusDropsWhenItsElementHides) {
  GameObject* panel = nullptr;
  load([&](Engine& e, GameObject& canvas) {
    panel = &kit::panel(e, "pausePanel", &canvas, {560, 180, 800, 720});
    button(e, panel, "resume", {100, 80, 600, 120});
  });
  key(SDLK_TAB);
  ASSERT_EQ(focusedName(), "resume");
  // The panel is hidden and not the button, so the layer has to look at the parents too when it
  // decides whether to keep the focus.
  panel->SetActive(false);
  rebuild();
  EXPECT_EQ(ui.focused(), nullptr);
  key(SDLK_RETURN);
  EXPECT_TRUE(tally->heard.empty());
}

TEST_F(UiLayerTest, TheDpadMovesFocusToTheNearestElementThatWayAndAPresses) {
  // . up .
  // left centre right
  // . down .   (plus a far one straight below "down")
  load([&](Engine& e, GameObject& canvas) {
    // The neighbours sit slightly out of line on purpose. From "centre", "down" is 200 units below
    // and 20 to the side while "far" is 450 straight below, so choosing by alignment alone would
    // land on the wrong one.
    button(e, &canvas, "centre", {800, 400, 200, 100});
    button(e, &canvas, "up", {800, 200, 200, 100});
    button(e, &canvas, "right", {1200, 420, 200, 100});
    button(e, &canvas, "left", {400, 380, 200, 100});
    button(e, &canvas, "down", {820, 600, 200, 100});
    button(e, &canvas, "far", {800, 850, 200, 100});
  });
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // nothing focused yet: the first element
  EXPECT_EQ(focusedName(), "centre");
  struct Step {
    int button;
    const char* lands;
  };
  const Step steps[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},  // nothing further: stays
                        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "centre"},
                        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "centre"},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
                        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "centre"},
                        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
                        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "far"}};
  for (const Step& s : steps) {
    pad(s.button);
    EXPECT_EQ(focusedName(), s.lands) << "pad button " << s.button;
  }
  pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(tally->heard, (std::vector<std::string>{"far"}));
}

TEST_F(UiLayerTest, TheFocusedElementIsRingedAndAPointerPressClearsTheFocus) {
  load([&](Engine& e, GameObject& canvas) { button(e, &canvas, "only", {100, 100, 200, 100}); });
  // The number of quads without focus is the baseline: the ring is seen as extra quads, whatever
  // their picture.
  const size_t plain = list.quads.size();
  key(SDLK_TAB);
  EXPECT_GT(list.quads.size(), plain);
  clickAt(200, 150);
  EXPECT_EQ(ui.focused(), nullptr);
}

}  // namespace
}  // namespace sp::runtime

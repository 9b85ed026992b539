// The on-screen controls: which controls each layout shows, fingers tracked
// by id, the wheel turned by a finger, and what gets drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "platform/runtime/ui/SafeArea.h"
#include "platform/runtime/ui/TouchControls.h"

namespace sp::runtime {
namespace {

// Drives one TouchControls object per test with made-up finger events and checks the layout,
// pressed state, steering value and quads it reports. The fixture's helpers turn a control or a
// wheel angle into window pixels by asking the current layout, so events follow whichever control
// type a test has set. That ties calls to an order: choose the control type first, then touch,
// because changing it lets go of held fingers. The wheel tests also need update() to pass time,
// since the wheel's return to centre runs there. Unless a test names other sizes, layout, touches
// and drawing share this one window size.
constexpr int kW = 1920, kH = 1080;

class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { touch.setScreenSize(kW, kH); }
  // Asks for the layout afresh on each call, so the answer follows the control type set at that
  // moment. A control absent from it records a failure and yields an empty rectangle, which would
  // put a finger at the window's top left corner.
  Rect rectOf(TouchControl control) const {
    for (const TouchButton& b : touch.layout(kW, kH))
      if (b.control == control) return b.rect;
    ADD_FAILURE() << "no such control in the layout";
    return {};
  }
  // Aims at the middle of the control and returns whether the controls took the event. Passing
  // Moved with an id already down slides that finger onto another control.
  bool finger(int64_t id, TouchControl on, TouchPhase phase = TouchPhase::Began) {
    Rect r = rectOf(on);
    return touch.touch({id, r.x + r.width / 2, r.y + r.height / 2, phase});
  }
  // A point on the wheel `degrees` clockwise from its top, at `share` of its radius.
  TouchEvent onWheel(int64_t id, float degrees, TouchPhase phase, float share = 0.8f) const {
    Rect box = rectOf(TouchControl::Wheel);
    float r = box.width / 2 * share, a = degrees * std::numbers::pi_v<float> / 180;
    // Window y grows downward, hence the minus before the cosine: 0 degrees lands straight above
    // the centre, 90 degrees straight to its right.
    return {id, box.x + box.width / 2 + r * std::sin(a), box.y + box.height / 2 - r * std::cos(a),
            phase};
  }
  // A set, so comparisons do not depend on the order in which the layout lists its controls.
  std::set<TouchControl> controls() const {
    std::set<TouchControl> out;
    for (const TouchButton& b : touch.layout(kW, kH)) out.insert(b.control);
    return out;
  }
  TouchControls touch;
};

TEST_F(TouchControlsTest, EachControlTypeHasItsOwnLeftSideAndThePedalsRight) {
  using enum TouchControl;
  struct Case {
    MobileControl control;
    bool tilting;
    std::set<TouchControl> expected;
  };
  const std::set<TouchControl> pedals{Gas, Brake, Handbrake, Nos};
  // Takes the left-hand controls by value and adds the pedals to that copy, leaving `pedals` as it
  // is for the next case.
  auto with = [&](std::set<TouchControl> left) {
    left.insert(pedals.begin(), pedals.end());
    return left;
  };
  const Case cases[] = {
      {MobileControl::TouchScreen, false, with({SteerLeft, SteerRight})},
      {MobileControl::TouchScreen, true, with({SteerLeft, SteerRight})},
      {MobileControl::SteeringWheel, false, with({Wheel})},
      {MobileControl::Tilt, true, pedals},
      {MobileControl::Tilt, false, with({SteerLeft, SteerRight})},  // no sensor: arrows instead
      {MobileControl::Joystick, false, with({SteerLeft, SteerRight})},
  };
  for (const Case& c : cases) {
    // One object serves all the cases, so both settings are written each time and nothing carries
    // over from the case before.
    touch.setControl(c.control);
    touch.setTiltSteering(c.tilting);
    EXPECT_EQ(controls(), c.expected)
        << "control " << static_cast<int>(c.control) << " tilting " << c.tilting;
  }
}

TEST_F(TouchControlsTest, LayoutsStayInsideTheWindowAndDoNotOverlap) {
  for (MobileControl control : {MobileControl::TouchScreen, MobileControl::SteeringWheel}) {
    touch.setControl(control);
    for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2400, 1080}, {800, 1280}}) {
      std::vector<TouchButton> all = touch.layout(w, h);
      for (size_t i = 0; i < all.size(); ++i) {
        const Rect& a = all[i].rect;
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, static_cast<float>(w));
        EXPECT_LE(a.y + a.height, static_cast<float>(h));
        // Starting at i + 1 compares each pair once and no control with itself.
        for (size_t j = i + 1; j < all.size(); ++j) {
          const Rect& b = all[j].rect;
          // Two rectangles are apart when one ends before the other begins on either axis. Sharing
          // an edge counts as apart: one spanning x 0 to 100 and another starting at x 100 pass.
          bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                       b.y + b.height <= a.y;
          EXPECT_TRUE(apart) << "controls " << i << " and " << j << " at " << w << "x" << h;
        }
      }
    }
  }
}

TEST_F(TouchControlsTest, ControlsAreThumbSizedInTheSafeAreasBottomCorners) {
  struct Screen {
    const char* name;
    int w, h;
    float dpi;  // 0: the screen does not say
  };
  const Screen screens[] = {
      {"16:9", 1280, 720, 0},
      {"19.5:9 phone", 1560, 720, 0},
      {"4:3 tablet", 960, 720, 0},
      {"small window at phone density", 480, 270, 0},
      {"dense 19.5:9", 2340, 1080, 480},
      {"dense 16:9", 1280, 720, 480},
  };
  for (MobileControl control :
       {MobileControl::TouchScreen, MobileControl::SteeringWheel, MobileControl::Tilt}) {
    touch.setControl(control);
    for (const Screen& screen : screens) {
      SCOPED_TRACE(::testing::Message() << screen.name << " control " << static_cast<int>(control));
      touch.setDotsPerInch(screen.dpi);
      float dpi = screen.dpi > 0 ? screen.dpi : TouchControls::kBaselineDpi;
      float w = static_cast<float>(screen.w), h = static_cast<float>(screen.h);
      // Each extreme starts at the opposite end of its range, so the first control replaces it.
      float left = w, right = 0, bottom = 0, smallest = w;
      for (const TouchButton& b : touch.layout(screen.w, screen.h)) {
        left = std::min(left, b.rect.x);
        right = std::max(right, b.rect.x + b.rect.width);
        bottom = std::max(bottom, b.rect.y + b.rect.height);
        smallest = std::min({smallest, b.rect.width, b.rect.height});
      }
      // The minimum is physical, so it grows with density: at 480 dots per inch it is kThumbInches
      // * 480 pixels, even in a 720 pixel high window. The 0.01 absorbs float rounding.
      EXPECT_GE(smallest, TouchControls::kThumbInches * dpi - 0.01f);
      // The same small margin from the safe area's left, right and bottom edges.
      SafeArea safe = SafeArea::of(screen.w, screen.h);
      // The safe area's left and right are widths cut from each side, not coordinates, so the
      // right one is subtracted from the window's width. The bottom gap is measured from the
      // window's own edge.
      float leftGap = left - safe.left, rightGap = w - safe.right - right, bottomGap = h - bottom;
      EXPECT_NEAR(leftGap, rightGap, 0.5f);
      EXPECT_NEAR(bottomGap, rightGap, 0.5f);
      EXPECT_GT(leftGap, 0);
      EXPECT_LT(leftGap, 0.06f * h);
    }
  }
  // A wide phone and a 4:3 tablet get the controls of a 16:9 screen as high.
  touch.setDotsPerInch(0);
  touch.setControl(MobileControl::TouchScreen);
  auto gasAt = [&](int w, int h) {
    for (const TouchButton& b : touch.layout(w, h))
      if (b.control == TouchControl::Gas) return b.rect;
    return Rect{};
  };
  // All three windows are 720 high and differ only in width, so equal pedals show that width does
  // not change their size here.
  for (int w : {1560, 960}) {
    EXPECT_FLOAT_EQ(gasAt(w, 720).width, gasAt(1280, 720).width) << w;
    EXPECT_FLOAT_EQ(gasAt(w, 720).height, gasAt(1280, 720).height) << w;
  }
  EXPECT_GT(SafeArea::of(1560, 720).right, 0) << "a 19.5:9 phone keeps clear of its notch";
}

TEST_F(TouchControlsTest, FingersAreTrackedByIdAndKeepTheirControlUntilTheyLift) {
  EXPECT_FALSE(touch.touch({1, kW / 2.0f, kH / 2.0f, TouchPhase::Began}));  // the open road
  EXPECT_FALSE(touch.holds(1));
  // A finger that began off the controls stays unclaimed when it moves.
  EXPECT_FALSE(touch.touch({1, kW / 2.0f, kH / 2.0f, TouchPhase::Moved}));

  EXPECT_TRUE(finger(7, TouchControl::SteerRight));
  EXPECT_TRUE(finger(9, TouchControl::Gas));
  EXPECT_TRUE(touch.pressed(TouchControl::SteerRight));
  EXPECT_TRUE(touch.pressed(TouchControl::Gas));
  EXPECT_TRUE(touch.holds(7) && touch.holds(9));

  // Sliding to the other arrow switches it; sliding onto the road presses nothing but keeps the
  // finger.
  EXPECT_TRUE(finger(7, TouchControl::SteerLeft, TouchPhase::Moved));
  EXPECT_TRUE(touch.pressed(TouchControl::SteerLeft));
  EXPECT_FALSE(touch.pressed(TouchControl::SteerRight));
  // Still returns true with nothing pressed, because the finger began on a control and belongs to
  // the controls until it lifts.
  EXPECT_TRUE(touch.touch({7, kW / 2.0f, kH / 2.0f, TouchPhase::Moved}));
  EXPECT_FALSE(touch.pressed(TouchControl::SteerLeft));
  EXPECT_TRUE(touch.holds(7));

  // The lift is reported at the window's corner, far from the gas pedal: release goes by the
  // finger's id, not its position.
  EXPECT_TRUE(touch.touch({9, 0, 0, TouchPhase::Ended}));
  EXPECT_FALSE(touch.pressed(TouchControl::Gas));
  EXPECT_FALSE(touch.holds(9));
  EXPECT_TRUE(touch.holds(7));
}

TEST_F(TouchControlsTest, ChangingTheLayoutLetsGoOfEveryFinger) {
  finger(1, TouchControl::Brake);
  finger(2, TouchControl::SteerLeft);
  // Brake exists in the new layout too, yet its finger is dropped as well.
  touch.setControl(MobileControl::SteeringWheel);
  EXPECT_FALSE(touch.holds(1) || touch.holds(2));
  EXPECT_FALSE(touch.pressed(TouchControl::Brake));
}

TEST_F(TouchControlsTest, TheWheelTurnsWithTheFingerUpToItsLock) {
  struct Case {
    const char* name;
    std::vector<float> path;  // the finger's angles after grabbing at the first
    float steer;
  };
  const float lock = TouchControls::kWheelLock;
  // Steering is the sum of the small turns between events, divided by the lock and held within -1
  // to 1. From 170 to -170 is 20 degrees clockwise across the bottom, not 340 back, so the last
  // case adds 20 + 20 = 40. The long way round adds -90, -80 and -20, which is -190 and past the
  // lock. Grabbing alone turns nothing, so starting at 90 and ending at 0 gives -90.
  const Case cases[] = {
      {"a quarter right", {0, 90}, 90 / lock},
      {"a quarter left", {0, -90}, -90 / lock},
      {"grabbed at the side, turned back to the top", {90, 0}, -90 / lock},
      {"past the lock", {0, 90, 180}, 1},
      {"round the bottom the long way", {0, -90, -170, 170}, -1},
      {"across the seam at the bottom", {150, 170, -170}, 40 / lock},
  };
  touch.setControl(MobileControl::SteeringWheel);
  for (const Case& c : cases) {
    ASSERT_TRUE(touch.touch(onWheel(3, c.path.front(), TouchPhase::Began))) << c.name;
    for (size_t i = 1; i < c.path.size(); ++i)
      touch.touch(onWheel(3, c.path[i], TouchPhase::Moved));
    EXPECT_NEAR(touch.wheelSteer(), c.steer, 1e-3f) << c.name;
    // The finger must lift before update(), since a held wheel does not spring back, and the next
    // case counts from a centred wheel.
    touch.touch(onWheel(3, 0, TouchPhase::Ended));
    touch.update(1);  // back to centre
    EXPECT_EQ(touch.wheelSteer(), 0) << c.name;
  }
}

TEST_F(TouchControlsTest, TheWheelIgnoresTheHubAndSpringsBackOnlyOnceLetGo) {
  touch.setControl(MobileControl::SteeringWheel);
  touch.touch(onWheel(4, 0, TouchPhase::Began));
  touch.touch(onWheel(4, 60, TouchPhase::Moved));
  touch.touch(onWheel(4, 170, TouchPhase::Moved, 0.05f));  // over the hub: no angle to read
  EXPECT_NEAR(touch.wheelSteer(), 60 / TouchControls::kWheelLock, 1e-3f);
  touch.update(1);
  EXPECT_NEAR(touch.wheelSteer(), 60 / TouchControls::kWheelLock, 1e-3f);  // still held

  touch.touch(onWheel(4, 60, TouchPhase::Ended));
  float before = touch.wheelSteer();
  for (int frame = 0; frame < 30; ++frame) {
    touch.update(1.0f / 60);
    // The return may only shrink the steering and must not swing past centre. Thirty frames, half
    // a second, have to bring it to exactly 0.
    EXPECT_LE(touch.wheelSteer(), before);
    EXPECT_GE(touch.wheelSteer(), 0);
    before = touch.wheelSteer();
  }
  EXPECT_EQ(touch.wheelSteer(), 0);
}

TEST_F(TouchControlsTest, DrawsOnlyOnceTouchedAndBrighterWhilePressed) {
  UiDrawList list;
  touch.appendQuads(kW, kH, list);
  EXPECT_TRUE(list.quads.empty());

  touch.touch({1, kW / 2.0f, kH / 2.0f, TouchPhase::Began});  // any touch shows them
  EXPECT_TRUE(touch.shown());
  auto alphaOf = [&](TouchControl control) {
    UiDrawList drawn;
    touch.appendQuads(kW, kH, drawn);
    Rect r = rectOf(control);
    // Finds the control's quad by comparing floats exactly, which relies on drawing and layout
    // giving the same position and width.
    auto it = std::find_if(drawn.quads.begin(), drawn.quads.end(), [&](const UiQuad& q) {
      return q.rect.x == r.x && q.rect.y == r.y && q.rect.width == r.width;
    });
    EXPECT_NE(it, drawn.quads.end());
    EXPECT_GT(it->cornerRadius, 0);
    return it == drawn.quads.end() ? 0.0f : it->color.a;
  };
  float idle = alphaOf(TouchControl::Gas);
  EXPECT_GT(idle, 0);
  // Below 1 while idle, which leaves room for the pressed quad to be more opaque.
  EXPECT_LT(idle, 1);
  finger(2, TouchControl::Gas);
  EXPECT_GT(alphaOf(TouchControl::Gas), idle);

  // Hiding also releases the finger still on the gas, and drawing adds nothing again, as before
  // the first touch.
  touch.hide();
  EXPECT_FALSE(touch.holds(2));
  list.clear();
  touch.appendQuads(kW, kH, list);
  EXPECT_TRUE(list.quads.empty());
}

}  // namespace
}  // namespace sp::runtime

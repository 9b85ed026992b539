// The driver's input from keys, pads and touch: ramps, bindings, dead zones,
// which pad drives and how the sources combine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/runtime/ui/DriverControls.h"

namespace sp::runtime {
namespace {

// Feeds made-up key, pad, touch, mouse and tilt events to the controls and reads the combined
// steer, throttle, handbrake and NOS back from current(). Events change what is held, while
// update() moves the key ramps on, so a test of a ramped value must run frames between the event
// and the reading. Pads, tilt and held buttons are read without a frame. The ramps and held inputs
// live in one object that the fixture renews, and tables that need a clean start call reset() for
// each row.
constexpr float kControlsFrame = 1.0f / 60;

KeyEvent key(SDL_Keycode keycode, SDL_Scancode scancode, bool down = true, bool repeat = false) {
  return {keycode, scancode, down, repeat, 0};
}
// A key bound by its meaning (arrows, Space, Esc), whatever its position.
KeyEvent arrow(SDL_Keycode keycode, bool down = true) {
  // With no known position, only the keycode can bind this event, so a test using it cannot pass
  // through a position binding.
  return key(keycode, SDL_SCANCODE_UNKNOWN, down);
}

class DriverControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void reset() {
    controls = DriverControls();
    // The new object needs its screen size again; it is the size rectOf() asks the layout for, so
    // fingers land on the controls they aim at.
    controls.setScreenSize(1920, 1080);
  }
  void frames(float seconds) {
    // Rounds to the nearest whole frame, as the float division may fall just short: 1 second gives
    // 60 frames, 0.02 seconds gives 1, and 0 gives none, which sends an event without letting time
    // pass.
    for (int i = 0; i < static_cast<int>(seconds / kControlsFrame + 0.5f); ++i)
      controls.update(kControlsFrame);
  }
  void axis(int32_t pad, SDL_GameControllerAxis which, float value) {
    controls.onControllerAxis({pad, which, value});
  }
  void button(int32_t pad, SDL_GameControllerButton which, bool down = true) {
    controls.onControllerButton({pad, which, down});
  }
  Rect rectOf(TouchControl control) const {
    for (const TouchButton& b : controls.touch().layout(1920, 1080))
      if (b.control == control) return b.rect;
    // Fails the test without returning, since FAIL() cannot be used in a function that returns a
    // value; the empty rectangle only lets the caller finish.
    ADD_FAILURE() << "no such control in the layout";
    return {};
  }
  bool finger(int64_t id, TouchControl on, TouchPhase phase = TouchPhase::Began) {
    Rect r = rectOf(on);
    // Aims at the control's centre and hands back whether the controls took the touch.
    return controls.handleTouch({id, r.x + r.width / 2, r.y + r.height / 2, phase});
  }
  DriverControls controls;
};

TEST_F(DriverControlsTest, KeysRampTheSteerAndThrottleAndLetTheWheelReturn) {
  struct Case {
    const char* name;
    std::vector<std::pair<KeyEvent, float>> steps;  // a key, then seconds of frames
    float steer, throttle;
  };
  // The durations come from the class, so the expected fractions hold if the ramps are retuned.
  const float full = DriverControls::kSteerRampSeconds;
  const float centre = DriverControls::kCentreRampSeconds;
  const float gas = DriverControls::kThrottleRampSeconds;
  // The steer moves in a straight line at one of two rates. From full lock, a third of the
  // centring time leaves 1 - 1/3 = 2/3. Steering left from full right uses the centring rate until
  // the wheel is at centre, so that time alone ends at 0 and not yet at the left. A step of 0
  // seconds changes the keys before the ramp can move.
  const Case cases[] = {
      {"half way to the lock", {{arrow(SDLK_RIGHT), full / 2}}, 0.5f, 0},
      {"full lock, and no further", {{arrow(SDLK_LEFT), full * 3}}, -1, 0},
      {"let go, a third of the way back",
       {{arrow(SDLK_RIGHT), full}, {arrow(SDLK_RIGHT, false), centre / 3}},
       2.0f / 3,
       0},
      {"let go, back at centre",
       {{arrow(SDLK_RIGHT), full}, {arrow(SDLK_RIGHT, false), centre}},
       0,
       0},
      {"the other way passes centre at the centring rate",
       {{arrow(SDLK_RIGHT), full}, {arrow(SDLK_RIGHT, false), 0}, {arrow(SDLK_LEFT), centre}},
       0,
       0},
      {"both arrows cancel", {{arrow(SDLK_RIGHT), 0}, {arrow(SDLK_LEFT), full}}, 0, 0},
      {"throttle half way", {{arrow(SDLK_UP), gas / 2}}, 0, 0.5f},
      {"throttle full", {{arrow(SDLK_UP), gas * 2}}, 0, 1},
      {"throttle let go", {{arrow(SDLK_UP), gas}, {arrow(SDLK_UP, false), gas}}, 0, 0},
  };
  for (const Case& c : cases) {
    reset();
    for (const auto& [event, seconds] : c.steps) {
      controls.onKey(event);
      frames(seconds);
    }
    // The ramp is a sum of many float steps, hence the tolerance.
    EXPECT_NEAR(controls.current().steer, c.steer, 1e-4f) << c.name;
    EXPECT_NEAR(controls.current().throttle, c.throttle, 1e-4f) << c.name;
  }
}

TEST_F(DriverControlsTest, WasdBindsByWhereTheKeySitsNotByItsLetter) {
  struct Case {
    const char* name;
    KeyEvent event;
    float steer, throttle;
  };
  // The keycode says what the layout prints and the scancode where the key sits; the rows where
  // the two disagree show that the scancode decides.
  const Case cases[] = {
      {"QWERTY W", key(SDLK_w, SDL_SCANCODE_W), 0, 1},
      {"AZERTY Z, where W sits", key(SDLK_z, SDL_SCANCODE_W), 0, 1},
      {"AZERTY Q, where A sits", key(SDLK_q, SDL_SCANCODE_A), -1, 0},
      {"D", key(SDLK_d, SDL_SCANCODE_D), 1, 0},
      {"S brakes", key(SDLK_s, SDL_SCANCODE_S), 0, -1},
      {"AZERTY W, where Z sits: nothing", key(SDLK_w, SDL_SCANCODE_Z), 0, 0},
  };
  for (const Case& c : cases) {
    reset();
    controls.onKey(c.event);
    // Long enough for the ramps to finish, so a bound key reads as a full 1 or -1.
    frames(1);
    EXPECT_NEAR(controls.current().steer, c.steer, 1e-4f) << c.name;
    EXPECT_NEAR(controls.current().throttle, c.throttle, 1e-4f) << c.name;
  }
}

TEST_F(DriverControlsTest, HeldKeysSetHandbrakeAndNosAndLetGoOnRelease) {
  controls.onKey(arrow(SDLK_SPACE));
  controls.onKey(key(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT));
  // Read without running a frame: these two are switches and have no ramp.
  EXPECT_TRUE(controls.current().handbrake);
  EXPECT_TRUE(controls.current().nos);
  controls.onKey(arrow(SDLK_SPACE, false));
  controls.onKey(key(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, false));
  EXPECT_FALSE(controls.current().handbrake || controls.current().nos);
}

TEST_F(DriverControlsTest, LosingFocusLetsGoOfEverything) {
  controls.onKey(arrow(SDLK_UP));
  controls.onKey(arrow(SDLK_SPACE));
  // The brake trigger is held against the throttle key, so letting go of only one of the two would
  // leave the throttle at something other than 0.
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
  frames(1);
  controls.onFocus(false);
  // Time for any ramp to run out, so the throttle can be compared with 0 exactly.
  frames(1);
  VehicleInput in = controls.current();
  EXPECT_EQ(in.throttle, 0);
  EXPECT_FALSE(in.handbrake);
}

TEST_F(DriverControlsTest, TheBrakeWinsOverTheThrottle) {
  struct Case {
    const char* name;
    bool keyUp, keyDown;
    float rightTrigger, leftTrigger;
    float throttle;
  };
  // The travel past the dead zone is stretched back to 0 to 1: with a zone of 0.1 this is 0.55,
  // which reads as (0.55 - 0.1) / 0.9 = 0.5.
  const float halfPast = 0.5f * (1 - DriverControls::kTriggerDeadZone) +
                         DriverControls::kTriggerDeadZone;  // reads as half a trigger
  // Any brake replaces the throttle and is not subtracted from it: a full throttle key with half a
  // brake gives -0.5, not 0.5. Among throttles the larger counts, so key 1 and trigger 0.5 give 1.
  const Case cases[] = {
      {"both keys", true, true, 0, 0, -1},
      {"throttle trigger and brake key", false, true, 1, 0, -1},
      {"throttle key and half the brake trigger", true, false, 0, halfPast, -0.5f},
      {"throttle trigger alone", false, false, halfPast, 0, 0.5f},
      {"the larger throttle", true, false, halfPast, 0, 1},
  };
  for (const Case& c : cases) {
    reset();
    if (c.keyUp) controls.onKey(arrow(SDLK_UP));
    if (c.keyDown) controls.onKey(arrow(SDLK_DOWN));
    axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.rightTrigger);
    axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.leftTrigger);
    frames(1);
    EXPECT_NEAR(controls.current().throttle, c.throttle, 1e-4f) << c.name;
  }
}

TEST_F(DriverControlsTest, TheStickSteersPastItsDeadZone) {
  const float zone = DriverControls::kStickDeadZone;
  // The rest of the travel is rescaled, so the steer starts from 0 at the zone's end without a
  // jump: with a zone of 0.2, a stick at 0.6 reads (0.6 - 0.2) / 0.8 = 0.5. The zone's own edge
  // still reads 0. The rows share one pad without a reset, so NaN after -1 must overwrite the old
  // value with 0; ignoring the event would leave -1.
  const struct {
    float stick, steer;
  } cases[] = {
      {0, 0},
      {zone * 0.9f, 0},
      {-zone, 0},
      {zone + (1 - zone) / 2, 0.5f},
      {-(zone + (1 - zone) / 4), -0.25f},
      {1, 1},
      {-1, -1},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    axis(3, SDL_CONTROLLER_AXIS_LEFTX, c.stick);
    EXPECT_NEAR(controls.current().steer, c.steer, 1e-4f) << "stick " << c.stick;
  }
}

TEST_F(DriverControlsTest, ThePadUsedLastDrives) {
  axis(1, SDL_CONTROLLER_AXIS_LEFTX, 1);
  axis(2, SDL_CONTROLLER_AXIS_LEFTX, 0.05f);  // a resting stick takes nothing
  EXPECT_EQ(controls.activePad(), 1);
  EXPECT_EQ(controls.current().steer, 1);

  // A button press is enough to take over, with no stick moved.
  button(2, SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(controls.activePad(), 2);
  EXPECT_EQ(controls.current().steer, 0);  // pad 1's stick no longer counts
  EXPECT_TRUE(controls.current().handbrake);

  // Unplugging the driving pad drops its held button and leaves no active pad: pad 1 does not take
  // over again, though its stick was last at full lock.
  controls.onControllerConnected(2, false);
  EXPECT_EQ(controls.activePad(), -1);
  EXPECT_FALSE(controls.current().handbrake);
}

TEST_F(DriverControlsTest, PadButtonsAreHandbrakeAndNos) {
  const struct {
    SDL_GameControllerButton button;
    bool handbrake, nos;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_B, true, false},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false, true},
      {SDL_CONTROLLER_BUTTON_A, false, false},  // the interface's press
      {SDL_CONTROLLER_BUTTON_Y, false, false},
  };
  for (const auto& c : cases) {
    button(0, c.button);
    EXPECT_EQ(controls.current().handbrake, c.handbrake) << "button " << c.button;
    EXPECT_EQ(controls.current().nos, c.nos) << "button " << c.button;
    // Released before the next row, as the rows share one set of controls.
    button(0, c.button, false);
    EXPECT_FALSE(controls.current().handbrake || controls.current().nos);
  }
}

TEST_F(DriverControlsTest, EscAndStartAskForPauseOncePerPress) {
  EXPECT_FALSE(controls.takePauseRequest());
  controls.onKey(arrow(SDLK_ESCAPE));
  EXPECT_TRUE(controls.takePauseRequest());
  // Taking the request also clears it, so one press cannot pause twice.
  EXPECT_FALSE(controls.takePauseRequest());
  controls.onKey(key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, true));  // auto-repeat
  controls.onKey(arrow(SDLK_ESCAPE, false));
  EXPECT_FALSE(controls.takePauseRequest());
  button(0, SDL_CONTROLLER_BUTTON_START);
  // The request outlives the press: a button let go before anyone asks still pauses.
  button(0, SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_TRUE(controls.takePauseRequest());
}

TEST_F(DriverControlsTest, TwoFingersSteerAndAccelerateTogether) {
  EXPECT_TRUE(finger(10, TouchControl::SteerLeft));
  EXPECT_TRUE(finger(11, TouchControl::Gas));
  frames(1);
  EXPECT_NEAR(controls.current().steer, -1, 1e-4f);
  EXPECT_NEAR(controls.current().throttle, 1, 1e-4f);

  // Lifting one finger must free only its own control; the gas finger stays down to the end of the
  // test.
  finger(10, TouchControl::SteerLeft, TouchPhase::Ended);
  frames(1);
  EXPECT_NEAR(controls.current().steer, 0, 1e-4f);
  EXPECT_NEAR(controls.current().throttle, 1, 1e-4f);
  EXPECT_TRUE(finger(12, TouchControl::Brake));
  // The gas is still held, so the brake overrides it here too, and at once, without a frame.
  EXPECT_EQ(controls.current().throttle, -1);
}

TEST_F(DriverControlsTest, KeysOrAPadHideTheTouchControlsAndFreeTheirFingers) {
  EXPECT_FALSE(controls.touch().shown());
  finger(1, TouchControl::Gas);
  EXPECT_TRUE(controls.touch().shown());
  controls.onKey(arrow(SDLK_LEFT));
  EXPECT_FALSE(controls.touch().shown());
  // The finger never sent an end, yet its hold is gone, so the same id can begin a new touch
  // below.
  EXPECT_FALSE(controls.touch().holds(1));

  finger(1, TouchControl::Nos);
  EXPECT_TRUE(controls.current().nos);
  // A trigger pulled counts as using the pad, just as a key does, and the NOS held by the finger
  // goes with the touch controls.
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f);
  EXPECT_FALSE(controls.touch().shown());
  EXPECT_FALSE(controls.current().nos);
}

TEST_F(DriverControlsTest, TheMouseWorksTheControlsOnlyWhileTheyShow) {
  Rect gas = rectOf(TouchControl::Gas);
  MouseEvent click{gas.x + 10, gas.y + 10, SDL_BUTTON_LEFT, true, false};
  EXPECT_FALSE(controls.handleMouseButton(click));  // hidden: the click is the UI's
  EXPECT_FALSE(controls.touch().pressed(TouchControl::Gas));

  // A tap in the corner, away from the gas, brings the controls up; lifting it leaves the mouse as
  // the only thing that can press the gas.
  controls.handleTouch({5, 0, 0, TouchPhase::Began});
  controls.handleTouch({5, 0, 0, TouchPhase::Ended});
  EXPECT_TRUE(controls.handleMouseButton(click));
  EXPECT_TRUE(controls.touch().pressed(TouchControl::Gas));
  click.down = false;
  // The release is taken as well, so the UI does not get half of a click.
  EXPECT_TRUE(controls.handleMouseButton(click));
  EXPECT_FALSE(controls.touch().pressed(TouchControl::Gas));

  // SDL can send a mouse event for a touch too. The controls are showing by now, so it is the last
  // flag, marking such an event, that gets this one refused.
  MouseEvent fromFinger{gas.x + 10, gas.y + 10, SDL_BUTTON_LEFT, true, true};
  EXPECT_FALSE(controls.handleMouseButton(fromFinger));  // the finger itself counted already
  EXPECT_FALSE(controls.touch().pressed(TouchControl::Gas));
}

TEST_F(DriverControlsTest, TiltSteersOnlyInTheTiltControlType) {
  // Tilt passes through without a ramp or dead zone. The rows follow one another without a reset:
  // a missing reading must replace the earlier 0.4 with 0, and the other control types must ignore
  // a tilt that is set.
  const struct {
    MobileControl control;
    std::optional<float> tilt;
    float steer;
  } cases[] = {
      {MobileControl::Tilt, 0.4f, 0.4f},
      {MobileControl::Tilt, std::nullopt, 0},
      {MobileControl::TouchScreen, 0.4f, 0},
      {MobileControl::SteeringWheel, -0.7f, 0},
  };
  for (const auto& c : cases) {
    controls.setControl(c.control);
    controls.setTiltSteer(c.tilt);
    EXPECT_NEAR(controls.current().steer, c.steer, 1e-6f)
        << "control " << static_cast<int>(c.control);
  }
}

TEST_F(DriverControlsTest, TheStrongestSteerWins) {
  controls.setControl(MobileControl::Tilt);
  controls.setTiltSteer(0.3f);
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
  float pad = controls.current().steer;
  // Strength is the distance from centre, whatever the sign. The limit also rules out adding the
  // sources: the dead zone can only weaken the stick's -0.6, so a sum with 0.3 could not get below
  // -0.3.
  EXPECT_LT(pad, -0.3f);
  controls.onKey(arrow(SDLK_RIGHT));
  frames(1);
  // The stick and the tilt are still set; the key's full ramp outweighs both and is not reduced by
  // the stick pulling the other way.
  EXPECT_EQ(controls.current().steer, 1);
}

}  // namespace
}  // namespace sp::runtime

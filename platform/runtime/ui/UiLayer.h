// The loaded scenes' screen elements as quads, and the player's hands on them.
//
//   TextRasterizer text;
//   UiLayer ui(text);
//   InputFanout input({&ui, &driving});      // the interface hears events first
//   each frame:
//     window.pollEvents(&input);              // clicks run bindings here
//     engine.frame(dt); renderer.drawScene(engine);
//     ui.build(engine, w, h, list);           // clears and fills `list`
//     ... append overlay quads to list, placed with ui.frame() ...
//     renderer.drawUi(list);
//     text.trim();
//
// Layout: every object's Layout is relative to its parent's (the scene kit
// places a button's label at 0,0 of the button); an object without a Layout
// passes its parent's on. The 1920 x 1080 reference frame is fitted into the
// window at one uniform scale and centred (UiFrame), so round buttons stay
// round and nothing leaves the screen on any aspect ratio; wide windows get
// margins at the sides, tall ones at the top and bottom, the 3D scene still
// fills them. An element on a full-screen panel keeps to the screen edge its
// Layout anchor names, moving into those margins as far as the safe area
// allows (SafeArea.h: clear of a wide phone's notch; the HUD's corners); the
// default anchor stays with the centred frame, as every older layout did. An element that
// does not fit inside every ancestor's rectangle is neither drawn nor
// pressable: a list longer than its container shows the rows that fit, and
// the mouse wheel over the container scrolls it. A ScrollView (platform/
// ScrollView.h) holds its own position, which the wheel, a drag of more than
// a few pixels (which then clicks nothing) and Page Up / Page Down / Home /
// End move; scripts read and set the same position.
//
// What is drawn, back to front in depth-first scene order, for every active,
// not destroyed object with a Layout:
//   - panels (a Layout and no widget) draw nothing, except: a panel directly
//     on a root canvas and smaller than it is a window (pause, options, win,
//     fail, tutorials, achievements) and gets a dark translucent rounded card;
//     a full-screen panel after the canvas's first child is an overlay and
//     dims what is under it; a panel that holds only labels is a readout
//     (money, health, flight points) and gets a dark pill;
//   - buttons: an accent-coloured rounded plate with a soft drop shadow,
//     brighter while held, grey and faded when not interactable, ringed in
//     white when focused; a button with an Image shows the picture on a dark
//     plate instead; its label (the first child) is drawn as any label;
//   - toggles: a rounded box, accent-filled with the "checkmark" when on;
//   - images: the picture by name, tinted by its colour, cut to its fill from the left;
//   - labels: white-ish text with a soft dark shadow, the font size scaled,
//     aligned left, centre or right and centred vertically; a text too wide
//     for its rectangle wraps at spaces when two lines fit, else shrinks.
//
// Input (a ClaimingListener, see InputFanout.h):
//   - mouse left button and touches: a press that goes down and comes up on
//     the same interactable button clicks it (sp::click), on a toggle flips it
//     (sp::setToggle); the frontmost element wins, an image directly on a
//     button counting as that button. Any press that lands on a drawn element
//     is claimed, and so is the rest of that finger's gesture.
//     Mouse events SDL synthesises from touches are ignored (the touch came).
//   - Tab / Shift+Tab cycle focus through the visible interactable buttons and
//     toggles in scene order; the gamepad D-pad moves it to the nearest one in
//     that direction; Enter, keypad Enter and gamepad A press the focused one.
//     Arrows and WASD stay with the car. Focus drops when its element hides.
// A binding that fails does not stop the game: the message is kept in
// lastError() and written to stderr. onPressed, when set, hears every press
// that clicked a button or flipped a toggle (the click sound).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "platform/runtime/ui/InputFanout.h"
#include "platform/runtime/ui/TextFit.h"
#include "platform/runtime/ui/UiDrawList.h"

namespace sp::runtime {

// The reference frame fitted into a window.
struct UiFrame {
  static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
  float scale = 1;                 // window pixels per reference unit
  float offsetX = 0, offsetY = 0;  // window pixels of the reference origin

  static UiFrame fit(int windowWidth, int windowHeight);
  // A rectangle of reference units, from the reference origin, in window pixels.
  Rect toWindow(float x, float y, float width, float height) const;
};

class UiLayer : public ClaimingListener {
 public:
  explicit UiLayer(TextRasterizer& text);

  void build(const Engine& engine, int windowWidth, int windowHeight, UiDrawList& out);
  // The frame of the last build, for overlays placed over the scene's elements.
  const UiFrame& frame() const { return frame_; }

  // The object holding keyboard and pad focus, or nullptr.
  GameObject* focused() const { return focus_.get(); }
  const std::string& lastError() const { return lastError_; }
  std::function<void()> onPressed;

  void onMouseMove(const MouseEvent& e) override;
  void onMouseButton(const MouseEvent& e) override;
  void onMouseWheel(float dx, float dy) override;
  void onTouch(const TouchEvent& e) override;
  void onKey(const KeyEvent& e) override;
  void onControllerButton(const ControllerButtonEvent& e) override;

 private:
  enum class Kind { Solid, Button, Toggle };
  // An element of the last build that a pointer can land on.
  struct Target {
    ObjectRef object;
    Rect rect;
    Kind kind = Kind::Solid;
  };
  struct Scroller {
    ObjectRef object;
    Rect rect;
    float maxOffset = 0;  // reference units
  };
  // A press that may become a drag of the list it went down on.
  struct Drag {
    ObjectRef list;
    float lastY = 0;  // window pixels
    bool dragging = false;
  };
  struct Node;

  void visit(GameObject& object, const Node& parent, Node& node, UiDrawList& out);
  void drawPanel(GameObject& object, const Node& node, UiDrawList& out);
  void drawButton(GameObject& object, const Button& button, const Node& node, UiDrawList& out);
  void drawToggle(GameObject& object, const Toggle& toggle, const Node& node, UiDrawList& out);
  void drawLabel(const Label& label, const Node& node, UiDrawList& out);
  const FittedText& fit(const std::string& text, int pixelSize, float width, float height);
  void noteScroller(GameObject& object, const Node& node);
  void drawFocusRing(const Node& node, float radius, UiDrawList& out) const;

  // The frontmost target under a point, or nullptr.
  const Target* hit(float x, float y) const;
  bool press(int64_t pointer, float x, float y);
  bool release(int64_t pointer, float x, float y);
  void activate(GameObject& object);
  const Scroller* scrollerAt(float x, float y) const;
  void scrollBy(const Scroller& scroller, float referenceUnits);
  void drag(int64_t pointer, float y);
  std::vector<const Target*> focusable() const;
  void cycleFocus(int step);
  void moveFocus(float dx, float dy);

  TextRasterizer& text_;
  UiFrame frame_;
  float reachX_ = 0, reachY_ = 0;  // window pixels an anchored element moves into the margins
  std::vector<Target> targets_;
  std::vector<Scroller> scrollers_;
  std::map<int64_t, ObjectRef> presses_;  // by pointer: the element it went down on
  std::map<int64_t, Drag> drags_;         // by pointer
  std::map<uint64_t, float> scroll_;      // reference units, by object (index, generation)
  ObjectRef focus_;
  float pointerX_ = 0, pointerY_ = 0;  // the mouse, for the wheel
  std::unordered_map<std::string, FittedText> fitted_;
  std::string lastError_;
};

}  // namespace sp::runtime

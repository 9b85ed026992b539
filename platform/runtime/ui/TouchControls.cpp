/*
 * Turns fingers on the screen into pressed driving controls and a wheel angle, and draws those
 * controls as plain quads. Hit testing, wheel turning and drawing all take their rectangles from
 * layout(), so they agree as long as setScreenSize() and appendQuads() get the same size. touch()
 * records which control each finger holds, pressed() reads that record, and update() turns a
 * released wheel back to centre.
 */
#include "platform/runtime/ui/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/ui/SafeArea.h"

namespace sp::runtime {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kWheelReturn = 540;  // degrees per second back to centre once let go
// A finger this close to the hub (share of the radius) turns nothing: its angle only jitters.
constexpr float kHubShare = 0.2f;
constexpr float kRingShare = 0.16f;  // the ring's thickness, share of the wheel's radius
constexpr int kRingDots = 48;
// Reference units across both sides' controls and a thumb's gap between them.
constexpr float kLayoutSpan = 1100;
constexpr float kSmallestControl = 150;  // the NOS button's reference size

float centreX(const Rect& r) { return r.x + r.width / 2; }
float centreY(const Rect& r) { return r.y + r.height / 2; }

// The angle of a point around a centre: 0 straight up, positive clockwise (to the right).
float degreesAround(const Rect& box, float x, float y) {
  // The arguments are swapped and y is flipped because screen y grows downwards: a point straight
  // to the right gives 90, one to the left -90.
  return std::atan2(x - centreX(box), centreY(box) - y) * kDegrees;
}

// (-180, 180]: the shortest turn between two angles.
float wrapDegrees(float d) {
  // fmod leaves a value between -360 and 360, so one correction is enough. Moving from 170 to -170
  // degrees is a difference of -340, which becomes a turn of 20 clockwise.
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The wheel is hit as a circle, the rest as full rectangles, so a button's rounded corners still
// count. Right and bottom edges are excluded.
bool inside(const TouchButton& b, float x, float y) {
  if (b.control == TouchControl::Wheel) {
    float r = b.rect.width / 2;
    float dx = x - centreX(b.rect), dy = y - centreY(b.rect);
    return dx * dx + dy * dy <= r * r;
  }
  return x >= b.rect.x && x < b.rect.x + b.rect.width && y >= b.rect.y &&
         y < b.rect.y + b.rect.height;
}

// Tells whether the left side shows the wanted control; SteerLeft stands for both arrows. Under
// Tilt the arrows appear only while tilting is not steering.
bool leftSide(MobileControl control, bool tilting, TouchControl wanted) {
  switch (control) {
    case MobileControl::SteeringWheel:
      return wanted == TouchControl::Wheel;
    case MobileControl::Tilt:
      return !tilting && wanted == TouchControl::SteerLeft;
    case MobileControl::TouchScreen:
    case MobileControl::Joystick:
      return wanted == TouchControl::SteerLeft;
  }
  return false;
}

Color tint(TouchControl control, bool pressed) {
  Color c{1, 1, 1, 1};
  if (control == TouchControl::Gas) c = {0.55f, 1, 0.6f, 1};
  if (control == TouchControl::Brake) c = {1, 0.55f, 0.5f, 1};
  if (control == TouchControl::Handbrake) c = {1, 0.85f, 0.45f, 1};
  if (control == TouchControl::Nos) c = {0.5f, 0.8f, 1, 1};
  c.a = pressed ? 0.7f : 0.32f;
  return c;
}

// A plain quad: these controls draw no pictures and no text.
void fill(UiDrawList& list, Rect rect, Color color, float cornerRadius = 0) {
  UiQuad& q = list.quads.emplace_back();
  q.rect = rect;
  q.color = color;
  q.cornerRadius = cornerRadius;
}

void dot(UiDrawList& list, float x, float y, float diameter, Color c) {
  fill(list, {x - diameter / 2, y - diameter / 2, diameter, diameter}, c, diameter / 2);
}

// An arrowhead of stacked bars, pointing left (direction -1) or right (+1).
void appendArrow(const Rect& r, float direction, Color c, UiDrawList& list) {
  constexpr int kBars = 8;
  float reach = r.width * 0.44f, barWidth = reach / kBars;
  for (int i = 0; i < kBars; ++i) {
    float height = r.height * 0.5f * static_cast<float>(kBars - i) / kBars;
    // Bar 0 is the tallest and lies opposite the tip; direction mirrors the offsets, so the same
    // loop draws both arrows.
    float offset = (static_cast<float>(i) - kBars / 2.0f) * barWidth;
    float x = centreX(r) + direction * offset - barWidth / 2;
    fill(list, {x, centreY(r) - height / 2, barWidth, height}, c);
  }
}

// The ribs of a pedal's rubber.
void appendRibs(const Rect& r, Color c, UiDrawList& list) {
  constexpr int kRibs = 4;
  float rib = r.height * 0.07f;
  for (int i = 0; i < kRibs; ++i) {
    // Dividing by kRibs - 1 puts the first rib's centre at 22% of the height and the last at 78%.
    float y = r.y + r.height * (0.22f + 0.56f * static_cast<float>(i) / (kRibs - 1)) - rib / 2;
    fill(list, {r.x + r.width * 0.2f, y, r.width * 0.6f, rib}, c, rib / 2);
  }
}

void appendGlyph(const TouchButton& b, Color c, UiDrawList& list) {
  const Rect& r = b.rect;
  switch (b.control) {
    case TouchControl::SteerLeft:
    case TouchControl::SteerRight:
      appendArrow(r, b.control == TouchControl::SteerLeft ? -1.0f : 1.0f, c, list);
      break;
    case TouchControl::Gas:
    case TouchControl::Brake:
      appendRibs(r, c, list);
      break;
    case TouchControl::Handbrake:  // a lever and its knob
      fill(list,
           {centreX(r) - r.width * 0.06f, r.y + r.height * 0.3f, r.width * 0.12f, r.height * 0.5f},
           c, r.width * 0.06f);
      dot(list, centreX(r), r.y + r.height * 0.3f, r.width * 0.26f, c);
      break;
    case TouchControl::Nos:
      dot(list, centreX(r), centreY(r), r.width * 0.45f, c);
      break;
    case TouchControl::Wheel:
    case TouchControl::None:
      break;
  }
}

}  // namespace

void TouchControls::setControl(MobileControl control) {
  if (control == control_) return;
  control_ = control;
  // The layout changes with the control, so held fingers are forgotten; one still down does
  // nothing until it lifts and lands again.
  fingers_.clear();
  wheelHeld_ = false;
  wheelDegrees_ = 0;
}

void TouchControls::setTiltSteering(bool tilting) {
  if (tilting == tilting_) return;
  tilting_ = tilting;
  // The arrows come or go: a finger on them would press a button that is not there.
  std::erase_if(fingers_, [](const auto& f) {
    return f.second == TouchControl::SteerLeft || f.second == TouchControl::SteerRight;
  });
}

void TouchControls::setScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void TouchControls::setDotsPerInch(float dpi) { dpi_ = dpi > 0 ? dpi : kBaselineDpi; }

// Window pixels per reference unit: the tighter of the height and width fits, but never so small
// that the smallest control drops below kThumbInches. Before that floor, 1920x1080 gives min(1,
// 1.75) = 1.
float TouchControls::unit(float width, float height) const {
  float scaled = std::min(height / 1080.0f, width / kLayoutSpan);
  return std::max(scaled, kThumbInches * dpi_ / kSmallestControl);
}

std::vector<TouchButton> TouchControls::layout(int width, int height) const {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float u = unit(w, h);
  float margin = 40 * u, gap = 30 * u;
  SafeArea safe = SafeArea::of(width, height);
  float left = safe.left + margin, right = w - safe.right - margin,
        bottom = h - safe.bottom - margin;
  std::vector<TouchButton> out;
  if (leftSide(control_, tilting_, TouchControl::Wheel)) {
    float d = 480 * u;
    out.push_back({TouchControl::Wheel, {left, bottom - d, d, d}});
  } else if (leftSide(control_, tilting_, TouchControl::SteerLeft)) {
    float s = 200 * u, y = bottom - s;
    out.push_back({TouchControl::SteerLeft, {left, y, s, s}});
    out.push_back({TouchControl::SteerRight, {left + s + gap, y, s, s}});
  }
  // The right side is built outwards from the gas pedal: brake to its left, handbrake above the
  // brake, NOS above the gas. At 1920x1080 with a unit of 1, right is 1880 and bottom 1040, so gas
  // starts at (1700, 740) and brake at (1450, 840).
  Rect gas{right - 180 * u, bottom - 300 * u, 180 * u, 300 * u};
  Rect brake{gas.x - gap - 220 * u, bottom - 200 * u, 220 * u, 200 * u};
  out.push_back({TouchControl::Gas, gas});
  out.push_back({TouchControl::Brake, brake});
  out.push_back(
      {TouchControl::Handbrake, {brake.x + 30 * u, brake.y - gap - 150 * u, 160 * u, 150 * u}});
  out.push_back({TouchControl::Nos, {gas.x + 15 * u, gas.y - gap - 150 * u, 150 * u, 150 * u}});
  return out;
}

// Gives an empty rectangle when the current control has no wheel.
Rect TouchControls::wheelBox() const {
  for (const TouchButton& b : layout(width_, height_))
    if (b.control == TouchControl::Wheel) return b.rect;
  return {};
}

TouchControl TouchControls::hit(float x, float y) const {
  for (const TouchButton& b : layout(width_, height_))
    if (inside(b, x, y)) return b.control;
  return TouchControl::None;
}

// Returns whether the event belongs to these controls. A finger that lands off every button is not
// recorded, so its later moves and its end return false even if it slides onto one.
bool TouchControls::touch(const TouchEvent& event) {
  auto held = fingers_.find(event.finger);
  if (event.phase == TouchPhase::Began) {
    // Any landing finger brings the controls back after hide(), even one that misses them all.
    shown_ = true;
    TouchControl control = hit(event.x, event.y);
    if (control == TouchControl::None) return false;
    fingers_[event.finger] = control;
    if (control == TouchControl::Wheel) {
      wheelHeld_ = true;
      // The latest finger to land on the wheel takes it over; an earlier one no longer turns it.
      wheelFinger_ = event.finger;
      // Taking the starting angle here means that grabbing the rim turns nothing; only later
      // movement does.
      fingerDegrees_ = degreesAround(wheelBox(), event.x, event.y);
    }
    return true;
  }
  if (held == fingers_.end()) return false;
  bool onWheel = wheelHeld_ && wheelFinger_ == event.finger;
  if (event.phase == TouchPhase::Ended) {
    if (onWheel) wheelHeld_ = false;
    fingers_.erase(held);
  } else if (onWheel) {
    turnWheel(event.x, event.y);
  } else {
    // Sliding from one arrow to the other switches; off every button presses nothing.
    TouchControl under = hit(event.x, event.y);
    // The wheel can be taken only by landing on it, since that is when its starting angle is set.
    // The finger stays recorded with None, so it can still slide onto a button.
    held->second = under == TouchControl::Wheel ? TouchControl::None : under;
  }
  return true;
}

void TouchControls::turnWheel(float x, float y) {
  Rect box = wheelBox();
  float dx = x - centreX(box), dy = y - centreY(box), r = box.width / 2;
  // fingerDegrees_ keeps the last angle from outside the hub, so a finger crossing it resumes with
  // the shortest turn from there.
  if (dx * dx + dy * dy < kHubShare * kHubShare * r * r) return;
  float now = degreesAround(box, x, y);
  // Adding small turns lets the wheel pass 180 degrees, which a single angle could not express.
  // The finger's angle is updated even at the lock, so turning back takes effect at once.
  wheelDegrees_ =
      std::clamp(wheelDegrees_ + wrapDegrees(now - fingerDegrees_), -kWheelLock, kWheelLock);
  fingerDegrees_ = now;
}

void TouchControls::hide() {
  shown_ = false;
  fingers_.clear();
  // The wheel's angle is kept, and update() then brings it back to centre.
  wheelHeld_ = false;
}

bool TouchControls::pressed(TouchControl control) const {
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const auto& f) { return f.second == control; });
}

void TouchControls::update(float seconds) {
  // Written as a negation so that NaN is refused too; a negative time would give clamp a lower
  // bound above its upper one.
  if (wheelHeld_ || !(seconds > 0)) return;
  float step = kWheelReturn * seconds;
  // Moves towards 0 by at most one step without overshooting. With 0.1 seconds the step is 54:
  // from 100 the range is 46 to 154, giving 46, and next -8 to 100, giving 0.
  wheelDegrees_ = std::clamp(0.0f, wheelDegrees_ - step, wheelDegrees_ + step);
}

void TouchControls::appendQuads(int width, int height, UiDrawList& list) const {
  if (!shown_) return;
  for (const TouchButton& b : layout(width, height)) {
    bool down = pressed(b.control);
    if (b.control == TouchControl::Wheel) {
      appendWheel(b.rect, list);
      continue;
    }
    float radius = std::min(b.rect.width, b.rect.height) * 0.22f;
    // The NOS rectangle is square, so half its width as radius makes it a circle.
    if (b.control == TouchControl::Nos) radius = b.rect.width / 2;
    fill(list, b.rect, tint(b.control, down), radius);
    appendGlyph(b, {1, 1, 1, down ? 0.95f : 0.6f}, list);
  }
}

// A ring of overlapping dots, a hub, and a spoke to the marker that shows how far it is turned.
void TouchControls::appendWheel(const Rect& box, UiDrawList& list) const {
  Color ring = tint(TouchControl::Wheel, wheelHeld_);
  float r = box.width / 2, thickness = r * kRingShare, mid = r - thickness / 2;
  float cx = centreX(box), cy = centreY(box);
  // The dots' centres lie about 0.12 of the radius apart and each is 0.16 across, so they overlap
  // into a closed ring.
  for (int i = 0; i < kRingDots; ++i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingDots;
    dot(list, cx + mid * std::sin(a), cy - mid * std::cos(a), thickness, ring);
  }
  dot(list, cx, cy, r * 0.5f, ring);
  float turn = wheelDegrees_ / kDegrees;
  // Same convention as degreesAround(): 0 points up and positive turns clockwise, hence sine for x
  // and negated cosine for y.
  float sx = std::sin(turn), sy = -std::cos(turn);
  Color spoke{1, 1, 1, wheelHeld_ ? 0.9f : 0.55f};
  // Runs from 0.3 to 0.7 of the radius, filling the space between the hub and the ring.
  for (int i = 3; i < 8; ++i) {
    float along = r * static_cast<float>(i) / 10;
    dot(list, cx + sx * along, cy + sy * along, thickness * 0.6f, spoke);
  }
  dot(list, cx + sx * mid, cy + sy * mid, thickness * 1.4f, spoke);
}

}  // namespace sp::runtime

/*
 * Turns the loaded scenes' elements into a back-to-front list of quads and lets mouse, touch,
 * keyboard and gamepad act on them. Each build walks the scene depth first, places every object
 * from its parent's node, and appends quads and press targets in the same order, so a backward
 * search finds the frontmost element. Input handlers run between builds and test against the
 * targets and scrollers of the last one. Presses, drags, focus and scroll offsets outlive a build
 * and name objects by reference or id, because the target and scroller lists are refilled each
 * time.
 */
#include "platform/runtime/ui/UiLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "platform/Bindings.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "platform/runtime/ui/SafeArea.h"

namespace sp::runtime {
namespace {

constexpr Color kAccent{1.0f, 0.42f, 0.08f, 1};
constexpr Color kAccentDeep{0.70f, 0.25f, 0.03f, 1};  // the plate's lower lip
constexpr Color kAccentHeld{1.0f, 0.58f, 0.25f, 1};
constexpr Color kDisabled{0.36f, 0.38f, 0.42f, 0.92f};
constexpr Color kDisabledDeep{0.22f, 0.23f, 0.26f, 0.92f};
constexpr Color kCard{0.06f, 0.08f, 0.12f, 0.84f};
constexpr Color kCardEdge{1, 1, 1, 0.10f};
constexpr Color kOverlay{0.02f, 0.03f, 0.05f, 0.62f};
constexpr Color kPill{0.04f, 0.06f, 0.09f, 0.58f};
constexpr Color kPicturePlate{0.15f, 0.18f, 0.24f, 0.9f};
constexpr Color kDropShadow{0, 0, 0, 0.35f};
constexpr Color kTextShadow{0, 0, 0, 0.6f};
constexpr Color kFocus{1, 1, 1, 0.95f};
constexpr Color kBoxEdge{1, 1, 1, 0.85f};
constexpr Color kBoxInside{0.08f, 0.10f, 0.14f, 0.92f};
// How much of its colour a non-interactable button and everything on it keep.
constexpr float kDisabledFade = 0.55f;
// A pointer may land this far (window pixels) outside a clip and still count inside.
constexpr float kClipSlack = 0.5f;
// One wheel notch scrolls about one achievement row.
constexpr float kWheelStep = 120;
// Window pixels a finger moves before its press becomes a drag of the list under it.
constexpr float kDragSlop = 12;
// The mouse shares the press and drag maps with fingers, so it needs a key that stays apart from
// the finger ids.
constexpr int64_t kMousePointer = std::numeric_limits<int64_t>::min();
// Counts cached text fits; passing it empties the whole cache at the end of a build.
constexpr size_t kFittedBudget = 1024;

// Opacity is multiplied, not replaced, so fades add up: a 0.92 fill at a node alpha of 0.55 is
// drawn at 0.506.
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A negative amount grows the rectangle, which is how card rims and focus rings are made.
// Shrinking stops at zero size: a width of 10 inset by 6 gives 0, not -2.
Rect inset(const Rect& r, float by) {
  return {r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by), std::max(0.0f, r.height - 2 * by)};
}

// Right and bottom edges are excluded, so of two rectangles meeting at x = 100 only the right one
// takes a press there.
bool contains(const Rect& r, float x, float y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// The slack absorbs rounding from scaling; without it an element exactly as large as its container
// could vanish at some window sizes.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kClipSlack && inner.y >= outer.y - kClipSlack &&
         inner.x + inner.width <= outer.x + outer.width + kClipSlack &&
         inner.y + inner.height <= outer.y + outer.height + kClipSlack;
}

// Rectangles that do not meet give zero width or height, never a negative one: spans 0..10 and
// 20..30 give x 20, width 0.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void quad(UiDrawList& out, const Rect& r, Color c, float radius = 0, std::string picture = {}) {
  out.quads.push_back({r, c, std::move(picture), nullptr, 0, radius});
}

// Index in the high half, generation in the low: index 3, generation 2 gives 0x300000002. An
// object reusing an index under a new generation therefore does not inherit the old one's scroll
// offset.
uint64_t keyOf(const GameObject& o) {
  return (static_cast<uint64_t>(o.id().index) << 32) | o.id().generation;
}

bool isWidget(const GameObject& o) {
  return o.get<Label>() || o.get<Image>() || o.get<Button>() || o.get<Toggle>();
}

// True only for a direct child of a parentless object that has a Layout; deeper panels do not get
// the card or overlay look.
bool onRootCanvas(const GameObject& o) {
  const GameObject* canvas = o.parent();
  return canvas && canvas->layout && !canvas->parent();
}

bool coversReference(const Layout& l) {
  return l.x <= 0 && l.y <= 0 && l.width >= UiFrame::kReferenceWidth &&
         l.height >= UiFrame::kReferenceHeight;
}

// Money, health, flight points: a group of plain labels over the road.
bool isReadout(const GameObject& o) {
  // An empty group is no readout, and a single child that is not a plain label disqualifies the
  // whole group.
  if (!o.parent() || o.children().empty()) return false;
  for (const GameObject* c : o.children())
    if (!c->get<Label>() || c->get<Button>() || c->get<Toggle>() || c->get<Image>()) return false;
  return true;
}

}  // namespace

// The smaller ratio wins so both axes fit, and the rest is split evenly: 2400 x 1080 gives scale
// 1, offsetX 240 and offsetY 0. Sizes are raised to at least 1 because drags and page keys later
// divide by the scale.
UiFrame UiFrame::fit(int windowWidth, int windowHeight) {
  UiFrame f;
  float w = static_cast<float>(std::max(windowWidth, 1));
  float h = static_cast<float>(std::max(windowHeight, 1));
  f.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  f.offsetX = (w - kReferenceWidth * f.scale) * 0.5f;
  f.offsetY = (h - kReferenceHeight * f.scale) * 0.5f;
  return f;
}

Rect UiFrame::toWindow(float x, float y, float width, float height) const {
  return {offsetX + x * scale, offsetY + y * scale, width * scale, height * scale};
}

// What a visited object hands its children.
struct UiLayer::Node {
  const GameObject* object = nullptr;
  Rect rect;                // window pixels
  Rect clip;                // where its children may be
  float alpha = 1;          // fades a disabled button's label with it
  float scrollY = 0;        // reference units its children move up by
  bool fullScreen = false;  // spans the fitted frame: its children keep to their anchors
  bool hidden = false;
};

// Only a reference is kept, so the rasterizer must outlive this layer.
UiLayer::UiLayer(TextRasterizer& text) : text_(text) {}

void UiLayer::build(const Engine& engine, int windowWidth, int windowHeight, UiDrawList& out) {
  out.clear();
  targets_.clear();
  scrollers_.clear();
  frame_ = UiFrame::fit(windowWidth, windowHeight);
  SafeArea safe = SafeArea::of(windowWidth, windowHeight);
  // How far an anchored element may move into the margins: to the safe edge.
  reachX_ = std::max(0.0f, frame_.offsetX - std::max(safe.left, safe.right));
  // The larger inset counts for both sides, so opposite edges move equally far. With a 240 pixel
  // margin and insets of 100 and 0, the reach is 140 on either side; an inset wider than the
  // margin gives 0.
  reachY_ = std::max(0.0f, frame_.offsetY - std::max(safe.top, safe.bottom));
  Node screen;
  screen.rect = frame_.toWindow(0, 0, UiFrame::kReferenceWidth, UiFrame::kReferenceHeight);
  screen.clip = {0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
  screen.fullScreen = true;
  // The walk is depth first, so the chain of ancestors is a stack.
  std::vector<Node> chain;
  // Popping until the top is this object's parent drops finished subtrees. A root object has no
  // parent, so it empties the stack and starts from the screen node.
  engine.walk([&](GameObject& object) {
    while (!chain.empty() && chain.back().object != object.parent()) chain.pop_back();
    Node node;
    visit(object, chain.empty() ? screen : chain.back(), node, out);
    // Hidden nodes are pushed too: their children must find them to inherit the hidden flag, or
    // they would be placed as if directly on the screen.
    chain.push_back(node);
  });
  // A button that stopped being interactable is listed as Solid, so it loses focus here just like
  // one that is no longer drawn.
  if (GameObject* f = focus_.get()) {
    bool shown = std::any_of(targets_.begin(), targets_.end(), [&](const Target& t) {
      return t.kind != Kind::Solid && t.object.get() == f;
    });
    if (!shown) focus_ = {};
  }
  // Done after the walk, because drawLabel holds references into this cache while it draws.
  if (fitted_.size() > kFittedBudget) fitted_.clear();
}

// Starts from the parent's rectangle, clip and fade, so an object without a Layout hands them on
// unchanged. Scroll offset and full-screen state are not inherited; they start at their defaults.
// Example at scale 0.5: Layout y 100, local y 20 and a parent scrolled by 30 put the element 50
// units, or 25 pixels, below its parent's top.
void UiLayer::visit(GameObject& object, const Node& parent, Node& node, UiDrawList& out) {
  node.object = &object;
  node.rect = parent.rect;
  node.clip = parent.clip;
  node.alpha = parent.alpha;
  node.hidden = parent.hidden || object.destroyed() || !object.activeInHierarchy();
  if (node.hidden || !object.layout) return;
  const Layout& l = *object.layout;
  const float s = frame_.scale;
  // An element's own transform moves it from its layout, y up as on a
  // screen canvas: the game animates labels that way (drift points fly away).
  node.rect = {parent.rect.x + (l.x + object.localPosition.x) * s,
               parent.rect.y + (l.y - object.localPosition.y - parent.scrollY) * s, l.width * s,
               l.height * s};
  // Anchors run from 0 to 1 with 0.5 as the centre. With a reach of 140, anchorX 0 moves the
  // element 140 pixels left, 0.5 leaves it and 1 moves it 140 right.
  if (parent.fullScreen) {
    // Kept to its screen edge: into the side margins of a wide window, the
    // top and bottom ones of a tall one.
    node.rect.x += (l.anchorX - 0.5f) * 2 * reachX_;
    node.rect.y += (l.anchorY - 0.5f) * 2 * reachY_;
    // Only a covering panel placed exactly at the origin passes anchoring on; children of any
    // other panel stay fixed to that panel.
    node.fullScreen = l.x == 0 && l.y == 0 && coversReference(l);
  }
  // Partly visible counts as hidden: a row scrolled halfway out is dropped with all its children,
  // and leaves no target behind.
  if (!inside(node.rect, parent.clip)) {
    node.hidden = true;
    return;
  }
  // A full-screen panel spans the window, margins included, so what keeps to
  // an edge is not cut off at the fitted frame.
  node.clip = node.fullScreen ? parent.clip : intersect(parent.clip, node.rect);
  // A ScrollView's own position takes precedence; the map has an entry only for plain panels that
  // have been scrolled.
  if (const ScrollView* view = object.get<ScrollView>()) {
    node.scrollY = view->offset();
  } else if (auto it = scroll_.find(keyOf(object)); it != scroll_.end()) {
    node.scrollY = it->second;
  }

  if (!isWidget(object)) {
    drawPanel(object, node, out);
    noteScroller(object, node);
    return;
  }
  // The fade is applied after drawButton, which already uses grey colours for a disabled plate. It
  // reaches a toggle or label on the same object and everything below it.
  if (const Button* button = object.get<Button>()) {
    drawButton(object, *button, node, out);
    if (!button->interactable) node.alpha *= kDisabledFade;
  } else if (const Image* image = object.get<Image>()) {
    // Only the drawn width follows the fill: 200 pixels at 0.25 show 50, while the press target
    // keeps the full rectangle.
    Rect shown = node.rect;
    shown.width *= std::clamp(image->fillAmount, 0.0f, 1.0f);
    quad(out, shown, faded(image->color, node.alpha), 0, image->picture);
    // A picture on a button is part of it: a press there reaches the button.
    const GameObject* holder = object.parent();
    if (!holder || !holder->get<Button>())
      targets_.push_back({ObjectRef(&object), node.rect, Kind::Solid});
  }
  if (const Toggle* toggle = object.get<Toggle>()) drawToggle(object, *toggle, node, out);
  if (const Label* label = object.get<Label>()) drawLabel(*label, node, out);
}

// The tests run in order and the first match decides the look. A panel matching none returns
// before adding a target, so presses pass through it; a drawn one blocks what lies under it.
void UiLayer::drawPanel(GameObject& object, const Node& node, UiDrawList& out) {
  const float s = frame_.scale;
  const Layout& l = *object.layout;
  if (onRootCanvas(object) && !coversReference(l)) {
    float radius = 28 * s;
    // The rim is a slightly larger quad behind the card. Its radius grows by the same 2 units, so
    // both curves share a centre.
    quad(out, inset(node.rect, -2 * s), kCardEdge, radius + 2 * s);
    quad(out, node.rect, kCard, radius);
  } else if (onRootCanvas(object) && object.siblingIndex() > 0) {
    quad(out, node.rect, kOverlay);
  } else if (isReadout(object)) {
    // Half the height gives fully round ends, up to a cap: at scale 1 a 40 pixel pill gets radius
    // 20, a 100 pixel one 24.
    quad(out, node.rect, kPill, std::min(node.rect.height * 0.5f, 24 * s));
  } else {
    return;
  }
  targets_.push_back({ObjectRef(&object), node.rect, Kind::Solid});
}

// Without a ScrollView, the range is how far the lowest active child reaches past the panel: rows
// ending at 900 in a 600 high panel give 300. It is taken from the Layouts, not from scrolled
// positions, so it stays the same while the list moves.
void UiLayer::noteScroller(GameObject& object, const Node& node) {
  if (const ScrollView* view = object.get<ScrollView>()) {
    scrollers_.push_back({ObjectRef(&object), node.rect, view->range()});
    return;
  }
  float bottom = 0;
  for (const GameObject* c : object.children())
    if (c->layout && c->activeSelf()) bottom = std::max(bottom, c->layout->y + c->layout->height);
  float overflow = bottom - object.layout->height;
  if (overflow <= 0) return;
  scrollers_.push_back({ObjectRef(&object), node.rect, overflow});
}

// Drawn before the element itself, which then covers all but the border. The ring is at least 2
// pixels thick, so it stays visible in small windows.
void UiLayer::drawFocusRing(const Node& node, float radius, UiDrawList& out) const {
  const float ring = std::max(2.0f, 4 * frame_.scale);
  quad(out, inset(node.rect, -ring), kFocus, radius + ring);
}

void UiLayer::drawButton(GameObject& object, const Button& button, const Node& node,
                         UiDrawList& out) {
  const float s = frame_.scale;
  const Rect& r = node.rect;
  const float radius = std::min(20 * s, std::min(r.width, r.height) * 0.5f);
  const float lip = std::max(1.0f, 6 * s);  // the plate's visible edge below its face
  // Any pointer's press counts, and it lasts until release, so the button looks held even while
  // the finger has slid off it.
  const bool held = std::any_of(presses_.begin(), presses_.end(),
                                [&](const auto& p) { return p.second.get() == &object; });
  ObjectRef self(&object);
  if (focus_ == self) drawFocusRing(node, radius, out);
  quad(out, {r.x, r.y + lip, r.width, r.height}, faded(kDropShadow, node.alpha), radius);

  const Image* image = object.get<Image>();
  Color face = !button.interactable ? kDisabled : held ? kAccentHeld : kAccent;
  Color deep = !button.interactable ? kDisabledDeep : kAccentDeep;
  if (image) face = deep = kPicturePlate;
  // Held, the face sinks onto its lip like a pressed key.
  const float sink = held ? lip * 0.6f : 0;
  // The darker plate fills the whole rectangle and the face is shorter by the lip, which stays
  // visible below. At scale 1 the lip is 6 pixels; held, the face drops 3.6 and leaves 2.4.
  quad(out, r, faded(deep, node.alpha), radius);
  Rect top{r.x, r.y + sink, r.width, r.height - lip};
  quad(out, top, faded(face, node.alpha), radius);
  if (image) {
    // The disabled fade is applied here because visit adds it to the node only after this method
    // returns.
    float fade = button.interactable ? node.alpha : node.alpha * kDisabledFade;
    quad(out, inset(top, std::min(top.width, top.height) * 0.12f), faded(image->color, fade), 0,
         image->picture);
  }
  // A disabled button still takes the press, so nothing behind it is hit, but as Solid it can be
  // neither clicked nor focused.
  targets_.push_back({self, r, button.interactable ? Kind::Button : Kind::Solid});
}

void UiLayer::drawToggle(GameObject& object, const Toggle& toggle, const Node& node,
                         UiDrawList& out) {
  const float s = frame_.scale;
  const float radius = std::min(14 * s, node.rect.height * 0.5f);
  const float edge = std::max(1.5f, 3 * s);
  ObjectRef self(&object);
  if (focus_ == self) drawFocusRing(node, radius, out);
  quad(out, node.rect, faded(kBoxEdge, node.alpha), radius);
  Rect box = inset(node.rect, edge);
  // Taking the edge off the radius keeps the inner corners parallel to the outer ones.
  quad(out, box, faded(toggle.isOn ? kAccent : kBoxInside, node.alpha), radius - edge);
  if (toggle.isOn)
    quad(out, inset(box, box.width * 0.14f), faded({1, 1, 1, 1}, node.alpha), 0, "checkmark");
  targets_.push_back({self, node.rect, Kind::Toggle});
}

void UiLayer::drawLabel(const Label& label, const Node& node, UiDrawList& out) {
  if (label.text.empty()) return;
  const float s = frame_.scale;
  Rect r = node.rect;
  // Capped at the label's width, so the space left for text cannot go negative.
  const float indent = std::clamp(label.indent * s, 0.0f, r.width);
  r.x += indent;
  r.width -= indent;
  int size = std::clamp(static_cast<int>(std::lround(label.fontSize * s)), 1,
                        TextRasterizer::kMaxPixelSize);
  const FittedText& fitted = fit(label.text, size, r.width, r.height);
  // The first line's height serves as the spacing for all lines.
  const float lineHeight =
      static_cast<float>(text_.render(fitted.lines[0], fitted.pixelSize).height);
  const float shadow = std::max(1.0f, std::round(2 * s));
  // Centres the block as a whole: two 30 pixel lines in a 100 pixel box start 20 pixels down.
  float y = r.y + (r.height - lineHeight * static_cast<float>(fitted.lines.size())) * 0.5f;
  for (const std::string& line : fitted.lines) {
    const Bitmap& b = text_.render(line, fitted.pixelSize);
    float w = static_cast<float>(b.width);
    float x = label.align == TextAlign::Left    ? r.x
              : label.align == TextAlign::Right ? r.x + r.width - w
                                                : r.x + (r.width - w) * 0.5f;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    Rect at{std::round(x), std::round(y), w, static_cast<float>(b.height)};
    Rect under{at.x + shadow, at.y + shadow, at.width, at.height};
    // The shadow follows the text's own opacity, so a label fading out takes it along. Both quads
    // point at the same bitmap, which must stay in the rasterizer's cache until the list has been
    // drawn.
    out.quads.push_back({under, faded(kTextShadow, node.alpha * label.color.a), {}, &b, b.id, 0});
    out.quads.push_back({at, faded(label.color, node.alpha), {}, &b, b.id, 0});
    y += lineHeight;
  }
}

// Sizes enter the key as whole pixels, so widths of 200.2 and 200.9 share one entry. The returned
// reference survives later insertions, since an unordered_map does not move its elements, but not
// the clearing in build.
const FittedText& UiLayer::fit(const std::string& text, int pixelSize, float width, float height) {
  std::string key = text + '\n' + std::to_string(pixelSize) + ' ' +
                    std::to_string(static_cast<int>(width)) + ' ' +
                    std::to_string(static_cast<int>(height));
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  return fitted_.emplace(std::move(key), fitText(text_, text, pixelSize, width, height))
      .first->second;
}

// --- Input -----------------------------------------------------------------

const UiLayer::Target* UiLayer::hit(float x, float y) const {
  // Solid targets count as well, so a card or overlay shields the buttons beneath it.
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
    if (contains(it->rect, x, y) && it->object) return &*it;
  return nullptr;
}

// Presses on Solid elements are recorded too; that is what lets the rest of the gesture be
// claimed. With nothing under the pointer it returns false and the event stays free for other
// listeners.
bool UiLayer::press(int64_t pointer, float x, float y) {
  const Target* t = hit(x, y);
  if (!t) return false;
  focus_ = {};  // a hand on the screen takes over from the keys
  presses_[pointer] = t->object;
  const Scroller* under = scrollerAt(x, y);
  drags_[pointer] = {under ? under->object : ObjectRef(), y, false};
  return true;
}

// Clicks only if the frontmost target under the pointer is still the pressed one and no drag took
// place. Returns true even without a click, because the gesture began here.
bool UiLayer::release(int64_t pointer, float x, float y) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return false;
  // Copied before the entry is erased. Both map entries are gone by the time activate runs a
  // binding.
  ObjectRef down = it->second;
  presses_.erase(it);
  bool dragged = drags_[pointer].dragging;
  drags_.erase(pointer);
  const Target* t = hit(x, y);
  if (GameObject* o = down.get(); o && !dragged && t && t->kind != Kind::Solid && t->object == down)
    activate(*o);
  return true;
}

// A parent is noted before its children, so searching backwards picks the innermost of nested
// lists.
const UiLayer::Scroller* UiLayer::scrollerAt(float x, float y) const {
  for (auto it = scrollers_.rbegin(); it != scrollers_.rend(); ++it)
    if (it->object && contains(it->rect, x, y)) return &*it;
  return nullptr;
}

void UiLayer::scrollBy(const Scroller& scroller, float referenceUnits) {
  GameObject* o = scroller.object.get();
  if (!o) return;
  // A ScrollView is moved by a fraction of its content: 120 units in a content of 2400 is 0.05.
  // Empty content is skipped to avoid dividing by zero.
  if (ScrollView* view = o->get<ScrollView>()) {
    if (view->content() > 0) view->scrollBy(referenceUnits / view->content());
    return;
  }
  // A first scroll creates the entry at 0. The clamp holds both ends: 250 plus 120 with a maximum
  // of 300 stays at 300.
  float& offset = scroll_[keyOf(*o)];
  offset = std::clamp(offset + referenceUnits, 0.0f, scroller.maxOffset);
}

void UiLayer::drag(int64_t pointer, float y) {
  auto it = drags_.find(pointer);
  if (it == drags_.end() || !it->second.list) return;
  Drag& d = it->second;
  // Below the threshold lastY keeps the press position, so slow movement adds up. Pressed at 500,
  // a move to 495 does nothing and one to 485 scrolls by all 15 pixels. Once dragging, even the
  // smallest move counts.
  if (!d.dragging && std::abs(y - d.lastY) < kDragSlop) return;
  d.dragging = true;
  // The list is looked up by object, since the scrollers may have been rebuilt since the press.
  // Moving up gives a positive distance, so the content follows the finger.
  for (const Scroller& s : scrollers_)
    if (s.object == d.list) scrollBy(s, (d.lastY - y) / frame_.scale);
  d.lastY = y;
}

// Shared by pointer, Enter and gamepad presses. A failure skips onPressed and is recorded instead
// of thrown.
void UiLayer::activate(GameObject& object) {
  std::string error;
  bool ok = true;
  if (Button* button = object.get<Button>()) {
    ok = click(*button, &error);
  } else if (Toggle* toggle = object.get<Toggle>()) {
    ok = setToggle(*toggle, !toggle->isOn, &error);
  }
  if (ok) {
    if (onPressed) onPressed();
    return;
  }
  lastError_ = error;
  std::cerr << "skidpad: " << error << "\n";
}

// Moves are never claimed, so later listeners still see them. The position is kept for the wheel
// and the page keys, which carry none of their own.
void UiLayer::onMouseMove(const MouseEvent& e) {
  pointerX_ = e.x;
  pointerY_ = e.y;
  if (!e.fromTouch) drag(kMousePointer, e.y);
}

void UiLayer::onMouseButton(const MouseEvent& e) {
  if (e.fromTouch || e.button != SDL_BUTTON_LEFT) return;
  pointerX_ = e.x;
  pointerY_ = e.y;
  if (e.down ? press(kMousePointer, e.x, e.y) : release(kMousePointer, e.x, e.y)) claim();
}

void UiLayer::onMouseWheel(float /*dx*/, float dy) {
  if (const Scroller* s = scrollerAt(pointerX_, pointerY_)) {
    // A positive dy, the wheel turned away from the user, lowers the offset and so moves towards
    // the top. The event is claimed even when the list is already at its end.
    scrollBy(*s, -dy * kWheelStep);
    claim();
  }
}

void UiLayer::onTouch(const TouchEvent& e) {
  bool mine = false;
  switch (e.phase) {
    case TouchPhase::Began:
      mine = press(e.finger, e.x, e.y);
      break;
    case TouchPhase::Moved:
      // A finger that went down on an element keeps its moves claimed even before or without a
      // drag.
      mine = presses_.contains(e.finger);
      drag(e.finger, e.y);
      break;
    case TouchPhase::Ended:
      mine = release(e.finger, e.x, e.y);
      break;
  }
  if (mine) claim();
}

void UiLayer::onKey(const KeyEvent& e) {
  if (!e.down) return;
  if (e.keycode == SDLK_TAB) {
    cycleFocus((e.modifiers & KMOD_SHIFT) ? -1 : 1);
    claim();
  } else if (e.keycode == SDLK_PAGEUP || e.keycode == SDLK_PAGEDOWN || e.keycode == SDLK_HOME ||
             e.keycode == SDLK_END) {
    // The list under the mouse, else the frontmost one shown.
    const Scroller* s = scrollerAt(pointerX_, pointerY_);
    if (!s && !scrollers_.empty()) s = &scrollers_.back();
    if (!s) return;
    float page = s->rect.height / frame_.scale;
    // A full range plus a page is enough to reach either end from anywhere. For a plain panel with
    // range 300 and page 600, Home asks for -900 and the clamp stops it at 0.
    float far = s->maxOffset + page;
    float step = e.keycode == SDLK_PAGEUP     ? -page
                 : e.keycode == SDLK_PAGEDOWN ? page
                 : e.keycode == SDLK_HOME     ? -far
                                              : far;
    scrollBy(*s, step);
    claim();
  } else if ((e.keycode == SDLK_RETURN || e.keycode == SDLK_KP_ENTER) && !e.repeat) {
    if (GameObject* f = focus_.get()) {
      activate(*f);
      claim();
    }
  }
}

// Directions are in window space, where y grows downwards, so up is -1. With nothing focused, A
// returns before the claim and stays available to other listeners.
void UiLayer::onControllerButton(const ControllerButtonEvent& e) {
  if (!e.down) return;
  switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      moveFocus(0, -1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      moveFocus(0, 1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      moveFocus(-1, 0);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      moveFocus(1, 0);
      break;
    case SDL_CONTROLLER_BUTTON_A:
      if (GameObject* f = focus_.get())
        activate(*f);
      else
        return;
      break;
    default:
      return;
  }
  claim();
}

// The pointers lead into the target list and are valid only until the next build.
std::vector<const UiLayer::Target*> UiLayer::focusable() const {
  std::vector<const Target*> out;
  for (const Target& t : targets_)
    if (t.kind != Kind::Solid && t.object) out.push_back(&t);
  return out;
}

void UiLayer::cycleFocus(int step) {
  std::vector<const Target*> all = focusable();
  if (all.empty()) return;
  const int n = static_cast<int>(all.size());
  auto at =
      std::find_if(all.begin(), all.end(), [&](const Target* t) { return t->object == focus_; });
  // Without focus, forward starts at the first element and backward at the last. The extra + n is
  // needed because % keeps the sign: from 0 of 3, a step of -1 gives -1, then 2.
  int next = at == all.end() ? (step > 0 ? 0 : n - 1)
                             : ((static_cast<int>(at - all.begin()) + step) % n + n) % n;
  focus_ = all[static_cast<size_t>(next)]->object;
}

void UiLayer::moveFocus(float dx, float dy) {
  std::vector<const Target*> all = focusable();
  auto from =
      std::find_if(all.begin(), all.end(), [&](const Target* t) { return t->object == focus_; });
  // With no starting point the direction is ignored and the first element in scene order gets
  // focus.
  if (from == all.end()) {
    cycleFocus(1);
    return;
  }
  auto centre = [](const Rect& r) {
    return std::pair{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  };
  auto [fx, fy] = centre((*from)->rect);
  const Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Target* t : all) {
    auto [tx, ty] = centre(t->rect);
    float along = (tx - fx) * dx + (ty - fy) * dy;  // how far in the pressed direction
    float across = std::abs((tx - fx) * dy - (ty - fy) * dx);
    // Drops the focused element itself, at distance 0, along with everything behind it.
    if (along <= 1) continue;
    // Straight ahead beats a nearer one off to the side, and anything within
    // 45 degrees of the pressed direction beats everything outside.
    float score = along + 2 * across + (across > along ? 1e6f : 0);
    // Lowest score wins, and a tie keeps the earlier in scene order. One 100 ahead and 60 aside
    // scores 220, so one 200 straight ahead beats it with 200. If nothing lies ahead, focus stays
    // put.
    if (score < bestScore) bestScore = score, best = t;
  }
  if (best) focus_ = best->object;
}

}  // namespace sp::runtime

/*
 * Shows and hides panels so that closing one undoes what opening it did. No count of open panels
 * is kept: a closing panel searches the engine for the others and gives back only what none of
 * them still holds. The one fact remembered from show to hide is hidOpener_.
 */
#include "modes/ModalPanel.h"

#include <algorithm>

#include "platform/Widgets.h"

namespace sp {

SP_DESCRIBE(ModalPanel, 0) {
  c.field("opener", &ModalPanel::opener)
      .field("blocked", &ModalPanel::blocked)
      .field("covered", &ModalPanel::covered);
}

namespace {

// Whether another modal panel that shows still blocks the button.
bool blockedElsewhere(const ModalPanel& self, const GameObject& button) {
  for (ModalPanel* other : self.engine().FindObjectsOfType<ModalPanel>()) {
    if (other == &self) continue;
    if (std::any_of(other->blocked.begin(), other->blocked.end(),
                    [&](const ObjectRef& b) { return b.get() == &button; }))
      return true;
  }
  return false;
}

bool anotherShows(const ModalPanel& self) {
  for (ModalPanel* other : self.engine().FindObjectsOfType<ModalPanel>())
    if (other != &self) return true;
  return false;
}

}  // namespace

void ModalPanel::OnEnable() {
  for (const ObjectRef& b : blocked)
    if (GameObject* o = b.get())
      if (Button* button = o->get<Button>()) button->interactable = false;
  if (GameObject* c = covered.get()) c->SetActive(false);
  GameObject* o = opener.get();
  // An opener that was already hidden is not remembered, so closing this panel will not bring it
  // up.
  hidOpener_ = o && o->activeSelf();
  if (hidOpener_) o->SetActive(false);
}

void ModalPanel::OnDisable() {
  // A scene that unloads takes its panels with it: nothing to give back.
  if (gameObject().destroyed()) return;
  // The opener returns before the checks below, so they find it showing and keep its own blocked
  // buttons and the covered object as they are.
  if (GameObject* o = opener.get(); o && hidOpener_ && !o->destroyed()) o->SetActive(true);
  hidOpener_ = false;
  if (GameObject* c = covered.get(); c && !c->destroyed() && !anotherShows(*this))
    c->SetActive(true);
  for (const ObjectRef& b : blocked)
    if (GameObject* o = b.get(); o && !o->destroyed() && !blockedElsewhere(*this, *o))
      if (Button* button = o->get<Button>()) button->interactable = true;
}

bool modalPanelShows(const Engine& engine) {
  return engine.FindObjectOfType<ModalPanel>() != nullptr;
}

}  // namespace sp

/*
 * Walks down from the enabled object through its children at any depth, rewinding the scroll views
 * it meets.
 */
#include "menu/OpensAtStart.h"

#include "platform/ScrollView.h"

namespace sp {
namespace {

void toStart(GameObject& o) {
  if (ScrollView* view = o.get<ScrollView>()) view->setPosition(0);
  for (GameObject* child : o.children()) toStart(*child);
}

}  // namespace

SP_DESCRIBE(OpensAtStart, 0) {}

void OpensAtStart::OnEnable() { toStart(gameObject()); }

}  // namespace sp

#include "menu/TipManager.h"

#include "menu/MenuObjects.h"

namespace sp {

SP_DESCRIBE(TipManager, 0) {
  c.field("tipTexts", &TipManager::tipTexts).field("tipNum", &TipManager::tipNum);
  c.op("OpenTipsWithRandomTip", &TipManager::OpenTipsWithRandomTip)
      .op("ChangeTip", &TipManager::ChangeTip);
}

void TipManager::OpenTipsWithRandomTip() {
  int n = static_cast<int>(tipTexts.size());
  if (n == 0) return;
  for (const ObjectRef& tip : tipTexts) menu::show(tip, false);
  tipNum = engine().random().range(0, n - 1);  // 0 to n - 2; 0 with a single tip
  menu::show(tipTexts[static_cast<size_t>(tipNum)], true);
}

void TipManager::ChangeTip(int x) {
  int n = static_cast<int>(tipTexts.size());
  if (n == 0 || (x != 1 && x != -1)) return;
  // tipNum is a field scene data and scripts can set: bring it into range first.
  tipNum = ((tipNum % n) + n) % n;
  menu::show(tipTexts[static_cast<size_t>(tipNum)], false);
  tipNum = (tipNum + x + n) % n;
  menu::show(tipTexts[static_cast<size_t>(tipNum)], true);
}

}  // namespace sp

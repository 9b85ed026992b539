/*
 * Marks the city drift run as finished and won when something enters the trigger; DriftModeManager
 * then starts the tally from its own Update.
 */
#include "modes/FinishCheckpointScript.h"

#include "modes/DriftModeManager.h"

namespace sp {

SP_DESCRIBE(FinishCheckpointScript, 0) {
  using F = FinishCheckpointScript;
  c.field("DriftNextLevelPanel", &F::DriftNextLevelPanel)
      .field("navArrow", &F::navArrow)
      .field("driftManager", &F::driftManager);
}

void FinishCheckpointScript::OnTriggerEnter(const Contact&) {
  DriftModeManager* m = driftManager.get();
  // levelFinished is set by a win and by a timeout alike, so repeated contacts and late arrivals
  // change nothing.
  if (!m || m->levelFinished) return;
  if (GameObject* arrow = navArrow.get()) arrow->SetActive(false);
  m->levelFinished = true;
  if (GameObject* panel = DriftNextLevelPanel.get()) panel->SetActive(true);
  if (Button* reward = m->driftRewardButton.get()) {
    reward->gameObject().SetActive(true);
    reward->interactable = false;
  }
  m->levelWin = true;
}

}  // namespace sp

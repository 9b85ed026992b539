/*
 * Seeds four money keys in the store at Start, then copies the two balances from the store to
 * their labels every frame, so a change made in the store shows without a call to this class.
 */
#include "modes/PlayerManager.h"

#include "core/Format.h"
#include "core/Keys.h"
#include "platform/Engine.h"

namespace sp {

SP_DESCRIBE(PlayerManager, 0) {
  c.field("playerCreditText", &PlayerManager::playerCreditText)
      .field("playerCoinText", &PlayerManager::playerCoinText);
}

void PlayerManager::Start() {
  Store& store = engine().store();
  // Each key is tested for presence, not value: a balance spent down to 0 is not refilled.
  if (!store.hasKey(keys::PlayerCredit)) store.setInt(keys::PlayerCredit, kStartingCredit);
  if (!store.hasKey(keys::PlayerCoin)) store.setInt(keys::PlayerCoin, kStartingCoin);
  if (!store.hasKey(keys::TotalEarnedPlayerCredit))
    store.setInt(keys::TotalEarnedPlayerCredit, kStartingCredit);
  if (!store.hasKey(keys::TotalEarnedPlayerCoin))
    store.setInt(keys::TotalEarnedPlayerCoin, kStartingCoin);
}

void PlayerManager::Update() {
  const Store& store = engine().store();
  if (Label* credit = playerCreditText.get())
    credit->text = formatN0(store.getInt(keys::PlayerCredit));
  if (Label* coin = playerCoinText.get()) coin->text = formatN0(store.getInt(keys::PlayerCoin));
}

}  // namespace sp

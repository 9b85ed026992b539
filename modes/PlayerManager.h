// The money display: writes the starting balances of a new save and shows
// cash and gold every frame.
#pragma once

#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace sp {

class PlayerManager : public Behaviour {
  SP_BEHAVIOUR(PlayerManager)

 public:
  Ref<Label> playerCreditText;
  Ref<Label> playerCoinText;

  static constexpr int kStartingCredit = 10000;
  static constexpr int kStartingCoin = 100;

  void Start() override;
  void Update() override;
};

}  // namespace sp

#pragma once
// A currency reward card of the chest popup: the amount and the icon of
// what was paid (coins, crystals, hearts bonus or skipped time).
#include <string>

#include "framework/shared/BoosterTypes.h"
#include "hotel/collection/views/RewardTween.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Puzzles {

class CurrencyReward : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> currencyA;
  engine::Ref<engine::GameObject> currencyC;
  engine::Ref<engine::GameObject> currencyB;
  engine::Ref<engine::GameObject> watches;
  engine::Ref<engine::ui::Text> currencyText;
  std::string _bonusFormat = "+{0}%";
  engine::Ref<RewardTween> rewardTween;

  void SetCurrency(const bignum::BigInteger& amount, Boosters::PowerUpType type);
  void SetTime(const bignum::BigInteger& amount);
  void SetBCurrencyBonus(const bignum::BigInteger& amount);

 protected:
  void Awake() override;

 private:
  void HideIcons();
  void ShowAmount(const bignum::BigInteger& amount);
};

}  // namespace UI::Puzzles

#pragma once
// The configuration "AliceBonusGameConfig": the big wheel's amounts per bet
// and, per stage, the chance that a spin loses and the crystals a continue
// costs.
#include <vector>

namespace Tavrin::MiniGames::Slots::BonusGames {

struct BigCircleItemsConfig {
  int bet = 0;
  std::vector<int> items;
  template <class V>
  void Fields(V& v) {
    v("bet", bet);
    v("items", items);
  }
};

struct AliceBonusSpinConfig {
  int loseChance = 0;
  int continuePrice = 0;
  template <class V>
  void Fields(V& v) {
    v("loseChance", loseChance);
    v("continuePrice", continuePrice);
  }
};

struct AliceBonusGameConfig {
  static constexpr const char* ConfigName = "AliceBonusGameConfig";

  std::vector<BigCircleItemsConfig> bigCircleItemsConfigs;
  std::vector<AliceBonusSpinConfig> aliceBonusSpinConfigs;

  template <class V>
  void Fields(V& v) {
    v("bigCircleItemsConfigs", bigCircleItemsConfigs);
    v("aliceBonusSpinConfigs", aliceBonusSpinConfigs);
  }
  // The amounts of that bet's entry, or of the first entry (logged) when the bet has none.
  const BigCircleItemsConfig* ItemsFor(int bet) const;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames

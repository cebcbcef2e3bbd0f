#pragma once
// The configuration "WheelConfig" and the one configured reward record of the
// wheel, the daily calendar and the friend invites. The records belong to the
// mini-games; they are declared here because the economy applies them
// (RewardManager::ApplyRewardFromConfig).
#include <string>

#include "platform/serial/core/Array.h"

namespace UI::Windows::Wheel {

struct WheelConfig {
  static constexpr const char* ConfigName = "WheelConfig";

  // Not the chest rewards' Boosters::RewardType.
  enum class RewardType : int {
    Booster = 0,                   // subtype: chest type; amount: chests
    TimeSkip = 1,                  // amount: minutes
    Currency = 2,                  // subtype: currency; amount: seconds of income (A) or a formula (B, C)
    CurrencyMultiplier = 3,        // subtype: currency; amount: a decimal factor
    CurrencyFutureMultiplier = 4,  // amount: a decimal added to the income bonus per heart
  };

  struct Reward {
    RewardType type = RewardType::Booster;
    int subtype = 0;
    std::string amount;

    template <class V>
    void Fields(V& v) {
      v("type", type);
      v("subtype", subtype);
      v("amount", amount);
    }
  };

  serial::Array<Reward> rewards;  // one per wheel sector, in order
  int resetInHours = 0;           // hours until a video spin comes back
  int spinPrice = 0;              // crystals per paid spin
  int spinsCount = 0;             // video spins stored at most
  std::string defaultReward;      // formula: the least coins of an income-scaled reward

  template <class V>
  void Fields(V& v) {
    v("rewards", rewards);
    v("resetInHours", resetInHours);
    v("spinPrice", spinPrice);
    v("spinsCount", spinsCount);
    v("defaultReward", defaultReward);
  }
};

}  // namespace UI::Windows::Wheel

#pragma once
// The daily calendar's state, kept in the key-value store under
// "DailyRewardData" and changed in place. Declared with the economy, whose
// RewardManager creates the first one.
#include <string_view>

#include "platform/engine/time/DateTime.h"
#include "platform/serial/core/Object.h"

namespace UI::Windows::DailyReward {

class DailyRewardData : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "UI.Windows.DailyReward.DailyRewardData";

  int lastRewardIndex = 0;             // the next day tile to collect
  engine::DateTime lastTimeCollected;  // the game clock at the last collection

  template <class V>
  void Fields(V& v) {
    v("lastRewardIndex", lastRewardIndex);
    v("lastTimeCollected", lastTimeCollected);
  }
};

}  // namespace UI::Windows::DailyReward

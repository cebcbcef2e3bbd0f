#pragma once
// The configuration "DailyRewardConfig": one configured reward per calendar
// tile, in calendar order.
#include "economy/boosters/records/WheelConfig.h"
#include "platform/serial/core/Array.h"

namespace UI::Windows::DailyReward {

struct DailyRewardConfig {
  static constexpr const char* ConfigName = "DailyRewardConfig";

  serial::Array<Wheel::WheelConfig::Reward> rewards;

  template <class V>
  void Fields(V& v) {
    v("rewards", rewards);
  }
};

}  // namespace UI::Windows::DailyReward

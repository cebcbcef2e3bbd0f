#pragma once
// The template of "DailyRewardWindow" and of its tiles
// ("Prefabs/UI/DailyReward/DailyRewardView"), registered under their paths.
namespace UI::Windows::DailyReward {

class DailyRewardWindowTemplate {
 public:
  static constexpr const char* TilePath = "Prefabs/UI/DailyReward/DailyRewardView";

  static void Register();
};

}  // namespace UI::Windows::DailyReward

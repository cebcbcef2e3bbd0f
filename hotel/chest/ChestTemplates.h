#pragma once
// The templates of the chest popup, registered under their resource paths:
// the window "Prefabs/UI/Windows/BoosterPopup", its tile card
// "Prefabs/UI/Chest/RewardView", its currency card
// "Prefabs/UI/Chest/CurrencyReward" and the flying icon "Prefabs/UI/Chest/FlyTile".
namespace UI::Windows {

class ChestTemplates {
 public:
  static constexpr const char* RewardViewPath = "Prefabs/UI/Chest/RewardView";
  static constexpr const char* CurrencyRewardPath = "Prefabs/UI/Chest/CurrencyReward";
  static constexpr const char* FlyTilePath = "Prefabs/UI/Chest/FlyTile";

  static void Register();
};

}  // namespace UI::Windows

#pragma once
// The templates of the slot scene's windows ("ChipsPurchaseWindow",
// "SlotsInfoWindow") and of the bonus games' lose popups
// ("AliceBonusGameWindow", "WildWestBonusGameWindow").
namespace UI::Windows {

class SlotWindowTemplates {
 public:
  // The chips offers of the slot scene: (crystals, chips).
  static constexpr int Offers[3][2] = {{10, 1000}, {50, 6000}, {100, 13000}};

  static void Register();
};

}  // namespace UI::Windows

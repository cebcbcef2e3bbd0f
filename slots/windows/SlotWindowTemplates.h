#pragma once
// The templates of the slot scene's windows ("ChipsPurchaseWindow",
// "SlotsInfoWindow") and of the bonus games' lose popups
// ("AliceBonusGameWindow", "WildWestBonusGameWindow").
namespace UI::Windows {

class SlotWindowTemplates {
 public:
  // The chips offers of the slot scene: (crystals, chips).
  static constexpr int Offers[3][2] = {{10, 1000}, {50, 6000}, {100, 13000}};
  // What the pay table shows each icon pays, as times the bet per line, for
  // 3, 4 and 5 in a row: icons 0 to 8, then the wild. The game server decides
  // the wins; it pays these (a test compares them).
  static constexpr int Payouts[10][3] = {{40, 150, 750}, {30, 120, 500}, {25, 100, 400}, {20, 75, 250},
                                         {15, 50, 150},  {10, 30, 100},  {10, 25, 80},   {5, 12, 50},
                                         {4, 10, 40},    {80, 300, 1500}};
  static constexpr int WildPayouts = 9;

  static void Register();
};

}  // namespace UI::Windows

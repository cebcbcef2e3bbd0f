#pragma once
// The template of "SlotSelectWindow": the six themes, the chips offers, the
// chest offers, the video button and the chips label.
namespace UI::Windows {

class SlotSelectWindowTemplate {
 public:
  // Chips offers (crystals, chips) and chest offers (chips, chest type).
  static constexpr int ChipsOffers[3][2] = {{10, 1000}, {50, 6000}, {100, 13000}};
  static constexpr int ChestOffers[3][2] = {{2000, 0}, {5000, 1}, {12000, 2}};

  static void Register();
};

}  // namespace UI::Windows

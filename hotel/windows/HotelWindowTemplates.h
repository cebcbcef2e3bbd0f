#pragma once
// The templates of the hotel's bonus windows (inspection, watch,
// welcome-back, ads reward, hearts, new girl), the reset's windows and,
// while the chest popup is not built, its stand-in; built in code and
// registered by path.
namespace UI::Windows {

class HotelWindowTemplates {
 public:
  static void Register();
};

}  // namespace UI::Windows

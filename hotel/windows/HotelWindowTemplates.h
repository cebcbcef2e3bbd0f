#pragma once
// The templates of the hotel's bonus windows (inspection, watch,
// welcome-back, ads reward, hearts, new girl) and the reset's windows, built
// in code and registered by path.
namespace UI::Windows {

class HotelWindowTemplates {
 public:
  static void Register();
};

}  // namespace UI::Windows

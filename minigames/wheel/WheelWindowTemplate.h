#pragma once
// The template of "WheelWindow" and its sector views, registered under their
// resource paths ("Prefabs/UI/Windows/WheelWindow", "Prefabs/UI/Wheel/...").
namespace UI::Windows::Wheel {

class WheelWindowTemplate {
 public:
  static constexpr const char* SectorsPath = "Prefabs/UI/Wheel/";

  static void Register();
};

}  // namespace UI::Windows::Wheel

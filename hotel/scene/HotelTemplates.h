#pragma once
// The templates of the hotel scene, registered under their resource paths:
// the notice window "Prefabs/UI/Windows/NewHotelWindow" (a plain animated
// window that closes through its own button) and the flying gift icon
// "Prefabs/UI/UpgradeFlyIcon" of the upgrade panels. Registering again
// replaces the same templates.
namespace Hotel {

class HotelTemplates {
 public:
  static constexpr const char* UpgradeFlyIconPath = "Prefabs/UI/UpgradeFlyIcon";

  static void Register();
};

}  // namespace Hotel

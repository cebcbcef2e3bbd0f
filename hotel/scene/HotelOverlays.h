#pragma once
// What the hotel's bonuses and balances add to the scene: the reset lift and
// the watch and inspection buttons in the hotel picture (on the world-space
// canvas, above the rooms), on the HUD the wallet bar (coins, crystals,
// hearts, and the chips while the game server is connected) and the purchase
// overlay, and the toasts on the overlay canvas's layer of toasts. Registers
// the templates they use.
#include "hotel/scene/HotelScene.h"

namespace Hotel {

class HotelOverlays {
 public:
  static constexpr const char* SpeedToastPath = "Prefabs/UI/Notifications/IconToast";
  static constexpr const char* TextToastPath = "Prefabs/UI/Notifications/TextToast";

  static void RegisterTemplates();
  static void Build(const HotelScene::Parts& parts, engine::ui::RectTransform* overlay);
};

}  // namespace Hotel

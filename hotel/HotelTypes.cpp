/*
 * Puts TutorialStep and six specific steps into the serializer's registry, one call for each
 * class. It holds no state, and the list is written by hand: a further step class that a save may
 * name needs its own line here.
 */
#include "hotel/HotelTypes.h"

#include "hotel/tutorial/steps/CollectCurrencyStep.h"
#include "hotel/tutorial/steps/CollectRoomStep.h"
#include "hotel/tutorial/steps/OpenRoomStep.h"
#include "hotel/tutorial/steps/OpenRoomsStep.h"
#include "hotel/tutorial/steps/ShopItemPurchasedStep.h"
#include "hotel/tutorial/steps/TutorialStep.h"
#include "hotel/tutorial/steps/UpgradeRoomStep.h"
#include "platform/serial/core/Registry.h"

namespace Hotel {

void RegisterHotelTypes() {
  serial::Register<Tutorial::TutorialStep>();
  serial::Register<Tutorial::OpenRoomStep>();
  serial::Register<Tutorial::CollectRoomStep>();
  serial::Register<Tutorial::CollectCurrencyStep>();
  serial::Register<Tutorial::UpgradeRoomStep>();
  serial::Register<Tutorial::ShopItemPurchasedStep>();
  serial::Register<Tutorial::OpenRoomsStep>();
}

}  // namespace Hotel

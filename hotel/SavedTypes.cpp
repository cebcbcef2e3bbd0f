/*
 * Runs three registration functions in turn: the framework's, then the economy's, then the
 * hotel's.
 */
#include "hotel/SavedTypes.h"

#include "economy/EconomyTypes.h"
#include "framework/save/FrameworkTypes.h"
#include "hotel/HotelTypes.h"

namespace Hotel {

void RegisterSavedTypes() {
  GameCore::RegisterFrameworkTypes();
  Economy::RegisterEconomyTypes();
  RegisterHotelTypes();
}

}  // namespace Hotel

#pragma once

namespace Hotel {

// Registers the hotel's classes that the save file may name (the tutorial
// steps kept in the key-value store); the start-up calls it with every
// subsystem's own before the save is read.
void RegisterHotelTypes();

}  // namespace Hotel

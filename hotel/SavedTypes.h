#pragma once

namespace Hotel {

// Registers every class a save may hold: the framework's, the economy's and
// the hotel's (the tutorial steps). The start-up, the save reader's fuzz
// target, the save benchmark and the tests of whole saves call it.
void RegisterSavedTypes();

}  // namespace Hotel

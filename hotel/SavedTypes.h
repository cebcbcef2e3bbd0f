#pragma once

namespace Hotel {

// Registers every class a save may hold up to the hotel: the framework's, the
// economy's and the hotel's (the tutorial steps). `MiniGames::RegisterSavedTypes`
// adds the mini-games' to it for the whole game; the hotel's and the slot
// machine's tests, which link no mini-game, call this one.
void RegisterSavedTypes();

}  // namespace Hotel

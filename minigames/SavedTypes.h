#pragma once

namespace MiniGames {

// Registers every class a save may hold: those up to the hotel's
// (`Hotel::RegisterSavedTypes`) and the friend invites' claims and redeems
// awaiting their answer. The start-up, the save reader's fuzz target, the
// save benchmarks and the tests of whole saves call it.
void RegisterSavedTypes();

}  // namespace MiniGames

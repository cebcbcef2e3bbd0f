#pragma once

namespace Economy {

// Registers the economy's classes that the save file may name; the start-up
// calls it (with every subsystem's own) before the save is read.
void RegisterEconomyTypes();

}  // namespace Economy

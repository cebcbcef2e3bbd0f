#pragma once

namespace GameCore {

// Registers the framework's classes that the save file may name; the start-up
// calls it (and every subsystem's own) before the save is read.
void RegisterFrameworkTypes();

}  // namespace GameCore

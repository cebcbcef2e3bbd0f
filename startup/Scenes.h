#pragma once
// The game's scenes and everything the game registers before its first
// frame: the classes the save may name, the templates, the signals by name.
namespace GameCore {

struct Scenes {
  static constexpr const char* Startup = "Startup";
  static constexpr const char* Main = "Main";

  // Registers classes, templates and both scenes (idempotent).
  static void RegisterAll();
};

}  // namespace GameCore

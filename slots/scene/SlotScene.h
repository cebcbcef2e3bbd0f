#pragma once
// The scene "SlotsMinigame", built in code: camera and canvas, the routine
// host of the slot tasks, the HUD, the field as text, the parent of the
// bonus game, the launcher and the sound, the save manager and the scene's
// window manager over everything.
namespace Gameplay::Slots {

class SlotScene {
 public:
  static constexpr const char* SceneName = "SlotsMinigame";

  // The scene's builder; registered by the start-up.
  static void Build();
};

}  // namespace Gameplay::Slots

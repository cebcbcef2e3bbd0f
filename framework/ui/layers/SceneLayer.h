#pragma once
// The layers of a scene's screen, bottom first (see SceneLayers).
namespace GameCore::UI {

enum class SceneLayer {
  Hud = 0,
  Windows = 1,
  // The waiting ring of server requests: over the windows, under their popups.
  ConnectionRing = 2,
  Popups = 3,
  Toasts = 4,
  Debug = 5,
};

}  // namespace GameCore::UI

#pragma once
// The sounds the window bar and the tab buttons fall back on when their
// template sets none: the open-window clip and the clip of the default sound
// trigger of DefaultResources. Each is read through a source that a test may
// replace; Engine::Reset puts the DefaultResources ones back.
#include <functional>

namespace engine {
class AudioClip;
}

namespace GameCore::UI::WindowSystem {

class DefaultClips {
 public:
  using Source = std::function<const engine::AudioClip*()>;

  static const engine::AudioClip* OpenWindow();
  static const engine::AudioClip* DefaultTrigger();

  static void SetOpenWindowSource(Source source);
  static void SetDefaultTriggerSource(Source source);
};

}  // namespace GameCore::UI::WindowSystem

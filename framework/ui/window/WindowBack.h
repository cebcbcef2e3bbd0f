#pragma once
// The back/close bar of a window. Its two buttons call OnBackClick and
// OnCloseClick, which raise the matching event. When the bar becomes active
// and again when it becomes inactive (the window's destruction included) it
// plays its clip once as an effect, while an audio manager is registered.
#include "framework/audio/IAudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/graphics/Text.h"

namespace GameCore::UI::WindowSystem {

class WindowBack : public engine::Behaviour {
 public:
  engine::Event<> OnBackClickEvent;
  engine::Event<> OnCloseClickEvent;

  // The window title.
  engine::Ref<engine::ui::Text> tittleLbl;
  // The open/close sound; when unset, the default open-window clip, taken on first use and kept.
  engine::Ref<const engine::AudioClip> audioClip;

  void OnBackClick();
  void OnCloseClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySound();

  GameManagerReference<Audio::IAudioManager> _audioManager;
};

}  // namespace GameCore::UI::WindowSystem

/*
 * Declares a window whose controls are public Refs for a template builder to fill, while its
 * handlers and state stay private. Sound and music each have a boolean and a pair of on and off
 * icons that mirror it. Other code can read these booleans but not set them.
 */
#pragma once
// The settings window: sound and music switches, the language and support
// buttons, and the flag of the current language.
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace UI::Windows {

class SettingsWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr const char* FlagsPath = "Art/Flags";

  engine::Ref<engine::ui::Button> soundButton, musicButton, supportButton, languageButton;
  engine::Ref<engine::ui::Image> soundOnIcon, soundOffIcon, musicOnIcon, musicOffIcon;
  engine::Ref<engine::ui::Image> languageIcon;

  bool soundEnabled() const { return _soundEnabled; }
  bool musicEnabled() const { return _musicEnabled; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSoundClicked();
  void OnMusicClicked();
  void OnSupportClicked();
  void OnLanguageClicked();
  void UpdateFlag();
  void UpdateStateIcons();

  // Both references may yield null, so the handlers test Value() before they use it.
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalManager;
  // True is what the window shows when Awake finds no audio manager.
  bool _soundEnabled = true;
  bool _musicEnabled = true;
};

}  // namespace UI::Windows

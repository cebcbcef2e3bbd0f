/*
 * Keeps two booleans for sound and music, read from the audio manager in Awake and from then on
 * changed only by taps. A tap flips its boolean, redraws the icons and fires a mute signal on the
 * bus; the audio manager is not called directly. The flag follows OnLocalizeEvent, and the other
 * two buttons open windows through the window manager. OnDestroy undoes the wiring done in Awake.
 */
#include "framework/ui/settings/SettingsWindow.h"

#include "framework/audio/AudioManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows {

using GameCore::UI::WindowSystem::WindowsList;

void SettingsWindow::Awake() {
  AnimatedWindow::Awake();
  if (auto* b = soundButton.get()) b->onClick().AddListener(engine::Bind<&SettingsWindow::OnSoundClicked>(this));
  if (auto* b = musicButton.get()) b->onClick().AddListener(engine::Bind<&SettingsWindow::OnMusicClicked>(this));
  if (auto* b = supportButton.get()) b->onClick().AddListener(engine::Bind<&SettingsWindow::OnSupportClicked>(this));
  if (auto* b = languageButton.get()) b->onClick().AddListener(engine::Bind<&SettingsWindow::OnLanguageClicked>(this));
  GameCore::Audio::AudioManager* audio = nullptr;
  // The fields mean "enabled" while the manager reports mute, hence the negations; with no manager
  // both keep their default of true.
  if (GameCore::ManagersHolder::TryGetManager(audio)) {
    _soundEnabled = !audio->FxMute();
    _musicEnabled = !audio->BgMusicMute();
  }
  // The event only brings later changes, so the first flag is drawn here.
  UpdateFlag();
  UpdateStateIcons();
  engine::LocalizationManager::OnLocalizeEvent() += engine::Bind<&SettingsWindow::UpdateFlag>(this);
}

void SettingsWindow::OnDestroy() {
  for (auto* b : {soundButton.get(), musicButton.get(), supportButton.get(), languageButton.get()})
    if (b) b->onClick().RemoveAllListeners();
  engine::LocalizationManager::OnLocalizeEvent() -= engine::Bind<&SettingsWindow::UpdateFlag>(this);
}

void SettingsWindow::UpdateFlag() {
  auto* icon = languageIcon.get();
  if (!icon) return;
  const std::string path = std::string(FlagsPath) + "/" + engine::LocalizationManager::CurrentLanguageCode();
  // A language without a flag sprite keeps the previous picture.
  if (auto* flag = engine::Resources::Load<engine::Sprite>(path)) icon->SetSprite(flag);
}

void SettingsWindow::UpdateStateIcons() {
  auto show = [](const engine::Ref<engine::ui::Image>& image, bool visible) {
    if (auto* i = image.get()) i->gameObject()->SetActive(visible);
  };
  // The two icons of a pair show opposite states, so one is on whenever the other is off.
  show(soundOnIcon, _soundEnabled);
  show(soundOffIcon, !_soundEnabled);
  show(musicOnIcon, _musicEnabled);
  show(musicOffIcon, !_musicEnabled);
}

void SettingsWindow::OnSoundClicked() {
  _soundEnabled = !_soundEnabled;
  UpdateStateIcons();
  // The signal carries mute, the opposite of the field: turning the sound off makes _soundEnabled
  // false and fires true.
  if (auto* bus = _signalManager.Value()) bus->Fire(GameCore::Audio::MuteFxMusicSignal(!_soundEnabled));
}

void SettingsWindow::OnMusicClicked() {
  _musicEnabled = !_musicEnabled;
  UpdateStateIcons();
  if (auto* bus = _signalManager.Value()) bus->Fire(GameCore::Audio::MuteBackgroundMusicSignal(!_musicEnabled));
}

void SettingsWindow::OnSupportClicked() {
  if (auto* windows = _windowsManager.Value()) windows->Open(WindowsList::SupportWindow, {});
}

void SettingsWindow::OnLanguageClicked() {
  if (auto* windows = _windowsManager.Value()) windows->Open(WindowsList::ChooseLanguageWindow, {});
}

}  // namespace UI::Windows

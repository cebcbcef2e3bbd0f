#include "slots/audio/SlotsAudioPlayer.h"

#include "framework/resources/DefaultResources.h"

namespace Gameplay::Slots {

namespace SlotSignals = Tavrin::MiniGames::Slots;
namespace Notices = Tavrin::MiniGames::Slots::Notifications;
using GameCore::Audio::ClipType;

void SlotsAudioPlayer::Initialize(const engine::AudioClip* backgroundClip, const engine::AudioClip* spinClip) {
  _background = backgroundClip;
  _spin = spinClip;
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value()) audio->PlayBackground(_background.get());
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus || _subscribedTo) return;
  _subscribedTo = bus;
  bus->Subscribe<SlotSignals::SlotSpinStartedSignal>(engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnSpinStarted>(this)));
  bus->Subscribe<SlotSignals::SlotSpinCompletedSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnSpinCompleted>(this)));
  bus->Subscribe<SlotSignals::ReelStoppedSignal>(engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnReelStopped>(this)));
  bus->Subscribe<SlotSignals::SlotWinSignal>(engine::Bind<&SlotsAudioPlayer::OnWin>(this));
  bus->Subscribe<Notices::FreeSpinNotificationSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnFreeSpinNotification>(this)));
  bus->Subscribe<Notices::BonusGameNotificationSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnBonusNotification>(this)));
  bus->Subscribe<Notices::BonusGameCompletedNotificationSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnBonusCompletedNotification>(this)));
}

void SlotsAudioPlayer::OnDestroy() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value())
    if (GameCore::DefaultResources* defaults = GameCore::DefaultResources::Instance())
      audio->PlayBackground(defaults->backgroundClip.get());
  GameCore::ISignalSystem* bus = _subscribedTo;
  if (!bus) return;
  _subscribedTo = nullptr;
  bus->Unsubscribe<SlotSignals::SlotSpinStartedSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnSpinStarted>(this)));
  bus->Unsubscribe<SlotSignals::SlotSpinCompletedSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnSpinCompleted>(this)));
  bus->Unsubscribe<SlotSignals::ReelStoppedSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnReelStopped>(this)));
  bus->Unsubscribe<SlotSignals::SlotWinSignal>(engine::Bind<&SlotsAudioPlayer::OnWin>(this));
  bus->Unsubscribe<Notices::FreeSpinNotificationSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnFreeSpinNotification>(this)));
  bus->Unsubscribe<Notices::BonusGameNotificationSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnBonusNotification>(this)));
  bus->Unsubscribe<Notices::BonusGameCompletedNotificationSignal>(
      engine::Action<>(engine::Bind<&SlotsAudioPlayer::OnBonusCompletedNotification>(this)));
}

void SlotsAudioPlayer::OnSpinStarted() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value()) audio->PlayBackground(_spin.get());
}

void SlotsAudioPlayer::OnSpinCompleted() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value()) audio->PlayBackground(_background.get());
}

void SlotsAudioPlayer::OnReelStopped() { PlayFx(stopLine.get()); }

void SlotsAudioPlayer::OnWin(const SlotSignals::SlotWinSignal& signal) { PlayComb(signal.winRate); }

void SlotsAudioPlayer::OnFreeSpinNotification() { PlayComb(1); }

void SlotsAudioPlayer::OnBonusNotification() { PlayFx(bonus.get()); }

void SlotsAudioPlayer::OnBonusCompletedNotification() { PlayComb(1); }

void SlotsAudioPlayer::PlayComb(int index) {
  if (index < 0 || index >= static_cast<int>(combs.size())) return;
  PlayFx(combs[static_cast<size_t>(index)].get());
}

void SlotsAudioPlayer::PlayFx(const engine::AudioClip* clip) {
  if (!clip) return;
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value()) audio->PlayOneShot(clip, ClipType::Fx);
}

}  // namespace Gameplay::Slots

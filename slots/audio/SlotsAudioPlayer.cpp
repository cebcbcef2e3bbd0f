/*
 * Turns slot signals into calls on the audio manager. Initialize keeps the two music clips, starts
 * the first and subscribes; after that the handlers either swap the music or play a one-shot
 * effect, until OnDestroy drops the subscriptions. The manager is asked for at every call, and
 * without one the sound is skipped.
 */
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
  // A second call changes the clips and restarts the music but must not subscribe again, or each
  // effect would play twice.
  if (!_subscriptions.Empty()) return;
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  using Handler = engine::Action<>;
  _subscriptions.Subscribe<SlotSignals::SlotSpinStartedSignal>(
      bus, Handler(engine::Bind<&SlotsAudioPlayer::OnSpinStarted>(this)));
  _subscriptions.Subscribe<SlotSignals::SlotSpinCompletedSignal>(
      bus, Handler(engine::Bind<&SlotsAudioPlayer::OnSpinCompleted>(this)));
  _subscriptions.Subscribe<SlotSignals::ReelStoppedSignal>(
      bus, Handler(engine::Bind<&SlotsAudioPlayer::OnReelStopped>(this)));
  // The win handler takes the signal itself because it needs the win rate; the others ignore what
  // their signal carries.
  _subscriptions.Subscribe<SlotSignals::SlotWinSignal>(bus, engine::Bind<&SlotsAudioPlayer::OnWin>(this));
  _subscriptions.Subscribe<Notices::FreeSpinNotificationSignal>(
      bus, Handler(engine::Bind<&SlotsAudioPlayer::OnFreeSpinNotification>(this)));
  _subscriptions.Subscribe<Notices::BonusGameNotificationSignal>(
      bus, Handler(engine::Bind<&SlotsAudioPlayer::OnBonusNotification>(this)));
  _subscriptions.Subscribe<Notices::BonusGameCompletedNotificationSignal>(
      bus, Handler(engine::Bind<&SlotsAudioPlayer::OnBonusCompletedNotification>(this)));
}

void SlotsAudioPlayer::OnDestroy() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value())
    if (GameCore::DefaultResources* defaults = GameCore::DefaultResources::Instance())
      audio->PlayBackground(defaults->backgroundClip.get());
  // The handlers are bound to this object, so they must be gone before it is.
  _subscriptions.Clear();
}

void SlotsAudioPlayer::OnSpinStarted() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value()) audio->PlayBackground(_spin.get());
}

void SlotsAudioPlayer::OnSpinCompleted() {
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value()) audio->PlayBackground(_background.get());
}

void SlotsAudioPlayer::OnReelStopped() { PlayFx(stopLine.get()); }

// The win rate is used directly as the index into combs.
void SlotsAudioPlayer::OnWin(const SlotSignals::SlotWinSignal& signal) { PlayComb(signal.winRate); }

// Notices have no win rate and use the second clip, which is why combs needs at least two.
void SlotsAudioPlayer::OnFreeSpinNotification() { PlayComb(1); }

void SlotsAudioPlayer::OnBonusNotification() { PlayFx(bonus.get()); }

void SlotsAudioPlayer::OnBonusCompletedNotification() { PlayComb(1); }

void SlotsAudioPlayer::PlayComb(int index) {
  // A rate without a clip stays silent: with two combs, 0 and 1 play and 2 does not.
  if (index < 0 || index >= static_cast<int>(combs.size())) return;
  PlayFx(combs[static_cast<size_t>(index)].get());
}

void SlotsAudioPlayer::PlayFx(const engine::AudioClip* clip) {
  // Clips not set in the scene are skipped.
  if (!clip) return;
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value()) audio->PlayOneShot(clip, ClipType::Fx);
}

}  // namespace Gameplay::Slots

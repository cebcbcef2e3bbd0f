#pragma once
// The slot scene's sound: the theme's background music while idle, its spin
// music while the reels turn, and effects for stopped reels, wins and the
// free-spin and bonus notices, all through the shared audio manager. When
// the scene is left the game's default music comes back.
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "slots/model/SlotSignals.h"

namespace Gameplay::Slots {

class SlotsAudioPlayer : public engine::Behaviour {
 public:
  // Set in the scene.
  engine::Ref<const engine::AudioClip> bonus;
  engine::Ref<const engine::AudioClip> stopLine;
  // By the win's size class; at least two.
  std::vector<engine::Ref<const engine::AudioClip>> combs;

  // Once, by the launcher: plays the background clip and starts listening.
  void Initialize(const engine::AudioClip* backgroundClip, const engine::AudioClip* spinClip);

 protected:
  void OnDestroy() override;

 private:
  void OnSpinStarted();
  void OnSpinCompleted();
  void OnReelStopped();
  void OnWin(const Tavrin::MiniGames::Slots::SlotWinSignal& signal);
  void OnFreeSpinNotification();
  void OnBonusNotification();
  void OnBonusCompletedNotification();
  void PlayFx(const engine::AudioClip* clip);
  void PlayComb(int index);

  GameCore::GameManagerReference<GameCore::Audio::IAudioManager> _audioManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  engine::Ref<const engine::AudioClip> _background;
  engine::Ref<const engine::AudioClip> _spin;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace Gameplay::Slots

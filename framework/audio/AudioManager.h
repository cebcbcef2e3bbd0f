#pragma once
// The audio manager: effects play once on pooled sources (at most six at a
// time, none while effects are muted), the music loops on one source kept
// for the whole run, and the two mute flags live in the player preferences
// "FxMute" and "BgMusicMute" (0 or 1), written as soon as a mute signal
// changes them. Registers itself when it wakes and survives scene loads.
#include <map>
#include <unordered_map>
#include <vector>

#include "framework/audio/AudioSourcePoolObject.h"
#include "framework/audio/ClipType.h"
#include "framework/audio/IAudioManager.h"
#include "framework/pool/ScenePoolManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::Audio {

class AudioManager : public engine::Behaviour, public IAudioManager {
 public:
  static constexpr const char* FxMuteKey = "FxMute";
  static constexpr const char* BgMusicMuteKey = "BgMusicMute";
  static constexpr int MaxFxClipCount = 5;

  // When unset, the mixers of DefaultResources are taken on first use.
  engine::Ref<engine::AudioMixer> _fxMixer;
  engine::Ref<engine::AudioMixer> _bgMixer;

  bool FxMute() const { return _isFxMute; }
  void SetFxMute(bool value) { _isFxMute = value; }
  bool BgMusicMute() const { return _isBgMusicMute; }
  void SetBgMusicMute(bool value) { _isBgMusicMute = value; }

  void PlayLoop(const engine::AudioClip* audioClip, ClipType clipType) override;
  void PlayOneShot(const engine::AudioClip* audioClip, ClipType clipType) override;
  void PlayBackground(const engine::AudioClip* audioClip) override;

  // The music source first (when there is one), then every listed source.
  void SetVolume(float value);
  // Effects: every listed source goes back to the pool. Music: every listed
  // source pauses.
  void PlayPause(ClipType type);
  void PlayUnpause(ClipType type);
  engine::AudioMixer* GetMixer(ClipType type);
  void AddToList(ClipType type, AudioSourcePoolObject* source);

  // The sources listed as playing for a type (the music source may stand
  // there several times).
  std::vector<AudioSourcePoolObject*> Listed(ClipType type) const;
  AudioSourcePoolObject* Background() const { return _background.get(); }

  void OnMuteFx(const MuteFxMusicSignal& signal);
  void OnMuteMusic(const MuteBackgroundMusicSignal& signal);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RemoveFromList(ClipType type, AudioSourcePoolObject* source);
  // Takes a source of the type's key from the pool only; none (logged) when
  // the pool has none to give.
  AudioSourcePoolObject* PopSource(ClipType type);
  void OnSourcePushed(ClipType type, AudioSourcePoolObject* source);

  engine::Ref<Pool::ScenePoolManager> _poolManager;
  GameManagerReference<ISignalSystem> _signalSystem;
  SignalSubscriptions _subscriptions;
  bool _isFxMute = false;
  bool _isBgMusicMute = false;
  engine::Ref<AudioSourcePoolObject> _background;
  std::map<ClipType, std::vector<engine::Ref<AudioSourcePoolObject>>> _clips;
  // The one pending "off the list" handler of each source out on a one-shot.
  std::unordered_map<const AudioSourcePoolObject*, engine::Action<>> _pushHandlers;
};

}  // namespace GameCore::Audio

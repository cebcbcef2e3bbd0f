/*
 * Effects, loops and music are played on sources taken from a scene pool, and each source in use
 * is listed under its clip type so that muting, pausing and volume changes can reach it. Effects
 * may create a source on demand, while loops and music only take one already in the pool. A
 * one-shot leaves its list through a handler on the source's push event, which runs when the
 * source goes back. Start must run before loops or music are asked for, since it finds the pool
 * they draw from. Mute signals change the flags and act on the listed sources at once.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>
#include <string>

#include "framework/registry/ManagersHolder.h"
#include "framework/resources/DefaultResources.h"
#include "platform/engine/app/PlayerPrefs.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::Audio {
namespace {

// Saves at once instead of leaving the value in memory until some later save.
void SaveFlag(const char* key, bool value) {
  engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
  engine::PlayerPrefs::Save();
}

}  // namespace

void AudioManager::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  ManagersHolder::AddManager(this);
}

void AudioManager::Start() {
  Pool::ScenePoolManager* pool = nullptr;
  ManagersHolder::TryGetManager(pool, GetManagerFilter::AnyAssignable);
  _poolManager = pool;
  _isFxMute = engine::PlayerPrefs::GetInt(FxMuteKey, 0) != 0;
  _isBgMusicMute = engine::PlayerPrefs::GetInt(BgMusicMuteKey, 0) != 0;
  // The mute flags are read before subscribing, so a stored value can't overwrite one set by a
  // signal.
  ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<MuteBackgroundMusicSignal>(bus, engine::Bind<&AudioManager::OnMuteMusic>(this));
  _subscriptions.Subscribe<MuteFxMusicSignal>(bus, engine::Bind<&AudioManager::OnMuteFx>(this));
}

void AudioManager::OnDestroy() {
  ManagersHolder::RemoveManager(this);
  _subscriptions.Clear();
}

void AudioManager::PlayOneShot(const engine::AudioClip* audioClip, ClipType clipType) {
  // This check comes before the clip type is looked at, so muted effects stop one-shots of either
  // type.
  if (_isFxMute) return;
  if (clipType == ClipType::Fx) {
    size_t count = 0;
    if (auto it = _clips.find(ClipType::Fx); it != _clips.end()) {
      // References to destroyed sources are dropped first, otherwise they would fill the limit
      // without making a sound.
      std::erase_if(it->second, [](const engine::Ref<AudioSourcePoolObject>& s) { return !s; });
      count = it->second.size();
    }
    // The new sound is not counted yet: with 5 listed it goes ahead as the sixth, with 6 listed it
    // is dropped and logged.
    if (count > static_cast<size_t>(MaxFxClipCount)) {
      engine::Log::Info("[PlayOneShot] CurrentFxClipsCount = " + std::to_string(count));
      return;
    }
  }
  // The pool reference may be empty, because none was registered at Start or the pool has since
  // been destroyed, so it is looked up again here.
  if (!_poolManager) {
    Pool::ScenePoolManager* pool = nullptr;
    ManagersHolder::TryGetManager(pool, GetManagerFilter::AnyAssignable);
    _poolManager = pool;
  }
  Pool::ScenePoolManager* pool = _poolManager.get();
  if (!pool) return;
  AudioSourcePoolObject* source = pool->PopOrCreate<AudioSourcePoolObject>(ClipTypeExtensions::PoolKey(clipType));
  if (!source) return;
  source->PlayOneShot(audioClip, GetMixer(clipType));
  // Takes the source off the list when it returns to the pool, once.
  engine::Action<> handler = engine::Action<>::Owned(
      this, [this, clipType, ref = engine::Ref<AudioSourcePoolObject>(source)] {
        if (AudioSourcePoolObject* pushed = ref.get()) OnSourcePushed(clipType, pushed);
      });
  // Pooled sources are reused, so a handler left from an earlier use is detached first. With two
  // attached, one return would run the removal twice.
  if (auto previous = _pushHandlers.find(source); previous != _pushHandlers.end())
    source->OnPushEvent -= previous->second;
  _pushHandlers[source] = handler;
  source->OnPushEvent += handler;
  AddToList(clipType, source);
}

// Detaches the handler as well as unlisting the source, so the next use of the same source starts
// with no handler of this manager.
void AudioManager::OnSourcePushed(ClipType type, AudioSourcePoolObject* source) {
  if (auto it = _pushHandlers.find(source); it != _pushHandlers.end()) {
    source->OnPushEvent -= it->second;
    _pushHandlers.erase(it);
  }
  RemoveFromList(type, source);
}

AudioSourcePoolObject* AudioManager::PopSource(ClipType type) {
  const std::string key = ClipTypeExtensions::PoolKey(type);
  AudioSourcePoolObject* source = nullptr;
  if (Pool::ScenePoolManager* pool = _poolManager.get()) source = pool->Pop<AudioSourcePoolObject>(key);
  if (!source) engine::Log::Warning("[AudioManager] The pool has no sound source under " + key);
  return source;
}

void AudioManager::PlayBackground(const engine::AudioClip* audioClip) {
  // The kept source is reused for each new track. The pool is asked only while there is none, or
  // after the kept one was destroyed.
  AudioSourcePoolObject* source = _background.get();
  if (!source) source = PopSource(ClipType::Background);
  if (!source) return;
  source->PlayLoop(audioClip, GetMixer(ClipType::Background));
  AddToList(ClipType::Background, source);
  if (!_background) _background = source;
  // Playback is started and then paused even when muted, so that unmuting has the new clip ready
  // to resume.
  if (_isBgMusicMute) source->PlayPause();
}

// The source stays listed and out of the pool, since a loop has no end to return it. The music
// flag decides the pause here, whatever the clip type.
void AudioManager::PlayLoop(const engine::AudioClip* audioClip, ClipType clipType) {
  AudioSourcePoolObject* source = PopSource(clipType);
  if (!source) return;
  source->PlayLoop(audioClip, GetMixer(clipType));
  AddToList(clipType, source);
  if (_isBgMusicMute) source->PlayPause();
}

void AudioManager::SetVolume(float value) {
  if (AudioSourcePoolObject* music = _background.get()) music->SetVolume(value);
  for (auto& [type, list] : _clips)
    for (auto& source : list)
      if (source) source->SetVolume(value);
}

void AudioManager::PlayPause(ClipType type) {
  // Listed returns a separate vector. Pushing a source runs its handler, which erases from the
  // stored list and would invalidate a loop over that list.
  for (AudioSourcePoolObject* source : Listed(type)) {
    if (type == ClipType::Fx)
      source->Push();
    else
      source->PlayPause();
  }
}

void AudioManager::PlayUnpause(ClipType type) {
  for (AudioSourcePoolObject* source : Listed(type)) source->PlayUnpause();
}

engine::AudioMixer* AudioManager::GetMixer(ClipType type) {
  // Bound by reference, so the default mixer assigned below is kept in the field. If there are no
  // defaults yet, the result is null and the next call tries again.
  engine::Ref<engine::AudioMixer>& mixer = type == ClipType::Background ? _bgMixer : _fxMixer;
  if (!mixer)
    if (DefaultResources* defaults = DefaultResources::Instance())
      mixer = type == ClipType::Background ? defaults->backgroundMixer : defaults->fxMixer;
  return mixer.get();
}

void AudioManager::AddToList(ClipType type, AudioSourcePoolObject* source) {
  if (source) _clips[type].emplace_back(source);
}

// Erases the first match only, so a source listed twice keeps its other entry.
void AudioManager::RemoveFromList(ClipType type, AudioSourcePoolObject* source) {
  auto it = _clips.find(type);
  if (it == _clips.end()) return;
  auto& list = it->second;
  if (auto found = std::find(list.begin(), list.end(), source); found != list.end()) list.erase(found);
}

std::vector<AudioSourcePoolObject*> AudioManager::Listed(ClipType type) const {
  std::vector<AudioSourcePoolObject*> out;
  if (auto it = _clips.find(type); it != _clips.end())
    for (const auto& source : it->second)
      if (AudioSourcePoolObject* alive = source.get()) out.push_back(alive);
  return out;
}

void AudioManager::OnMuteFx(const MuteFxMusicSignal& signal) {
  _isFxMute = signal.value;
  if (!signal.Passing) SaveFlag(FxMuteKey, signal.value);
  // Muted effects are pushed back to the pool, not paused, so unmuting has nothing to resume.
  if (_isFxMute) PlayPause(ClipType::Fx);
}

void AudioManager::OnMuteMusic(const MuteBackgroundMusicSignal& signal) {
  _isBgMusicMute = signal.value;
  // A signal marked Passing changes the flag for this run but leaves the stored preference as it
  // was.
  if (!signal.Passing) SaveFlag(BgMusicMuteKey, signal.value);
  if (_isBgMusicMute)
    PlayPause(ClipType::Background);
  else
    PlayUnpause(ClipType::Background);
}

}  // namespace GameCore::Audio

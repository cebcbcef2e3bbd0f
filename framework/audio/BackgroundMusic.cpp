/*
 * Asks the registered audio manager to play this scene's clip, or the default one, from a
 * coroutine begun in Start.
 */
#include "framework/audio/BackgroundMusic.h"

#include "framework/audio/IAudioManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/resources/DefaultResources.h"

namespace GameCore::Audio {

const engine::AudioClip* BackgroundMusic::BackgroundClip() const {
  if (backgroundClip) return backgroundClip.get();
  DefaultResources* defaults = DefaultResources::Instance();
  return defaults ? defaults->backgroundClip.get() : nullptr;
}

void BackgroundMusic::Start() { StartCoroutine(PlayNextFrame()); }

engine::Routine BackgroundMusic::PlayNextFrame() {
  // PlayBackground needs the pool that AudioManager looks up in its own Start, which may run after
  // this one. Waiting a frame removes that dependence on order.
  co_await engine::NextFrame{};
  IAudioManager* audio = nullptr;
  if (ManagersHolder::TryGetManager(audio, GetManagerFilter::AnyAssignable)) audio->PlayBackground(BackgroundClip());
}

}  // namespace GameCore::Audio

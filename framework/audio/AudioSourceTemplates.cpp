/*
 * Builds the sound source objects in code and registers them as prefabs under fixed paths, then
 * wraps them with counts as pre-pool entries. Registration happens on demand when the entries are
 * asked for, so callers need not call Register first.
 */
#include "framework/audio/AudioSourceTemplates.h"

#include "framework/audio/AudioSourcePoolObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

namespace GameCore::Audio {
namespace {

engine::GameObject* BuildSource(ClipType type) {
  auto* go = engine::GameObject::Create("AudioSource");
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  // The group sets the pool key, so Background gives "AudioSource_Background". It must match the
  // key AudioManager asks for, or its pops find nothing.
  go->AddComponent<AudioSourcePoolObject>()->group = type;
  return go;
}

}  // namespace

const char* AudioSourceTemplates::PathOf(ClipType type) {
  return type == ClipType::Background ? BackgroundPath : FxPath;
}

void AudioSourceTemplates::Register() {
  engine::Resources::RegisterPrefab(FxPath, [] { return BuildSource(ClipType::Fx); });
  engine::Resources::RegisterPrefab(BackgroundPath, [] { return BuildSource(ClipType::Background); });
}

std::vector<Pool::PrePoolObject> AudioSourceTemplates::PrePoolObjects(int fxCount, int backgroundCount) {
  // One missing template is enough to register both, which also replaces the one that was there.
  // When both exist they are kept.
  if (!engine::Resources::HasPrefab(FxPath) || !engine::Resources::HasPrefab(BackgroundPath)) Register();
  std::vector<Pool::PrePoolObject> entries;
  entries.push_back(Pool::PrePoolObject{engine::Resources::Load<engine::Prefab>(FxPath), fxCount});
  entries.push_back(Pool::PrePoolObject{engine::Resources::Load<engine::Prefab>(BackgroundPath), backgroundCount});
  return entries;
}

std::shared_ptr<Pool::PrePoolContainer> AudioSourceTemplates::BuildPrePoolContainer(int fxCount, int backgroundCount) {
  // Each call makes a new container, so entries appended by one scene don't show up in another's.
  auto container = std::make_shared<Pool::PrePoolContainer>();
  container->prePoolObjects = PrePoolObjects(fxCount, backgroundCount);
  return container;
}

}  // namespace GameCore::Audio

/*
 * Builds the asset of default sounds from JSON text and caches one instance for its callers.
 * LoadResource fills the fields through LoadNamed and ReadTrigger, which turn the paths in the
 * file into loaded assets. A bad clip or mixer path costs only its own field, while text that does
 * not parse to an object costs the whole asset.
 */
#include "framework/resources/DefaultResources.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/json/JsonValue.h"

namespace GameCore {
namespace {

// A missing, non-string or empty value counts as not configured and gives null silently; the
// warning is kept for a path that is given but does not load.
template <class T>
T* LoadNamed(const serial::JsonValue& json, std::string_view key, const std::string& assetPath) {
  const serial::JsonValue* value = json.Find(key);
  if (!value || !value->IsString() || value->AsString().empty()) return nullptr;
  T* asset = engine::Resources::Load<T>(value->AsString());
  if (!asset)
    engine::Log::Warning("[DefaultResources] " + assetPath + ": no asset " + value->AsString() + " for " +
                         std::string(key));
  return asset;
}

// Each field is checked on its own, so a value of the wrong kind leaves just that field at its
// default. The integers are cast straight to the enums, so renumbering either enum changes what
// existing files mean.
Audio::SoundTriggerData ReadTrigger(const serial::JsonValue& json, const std::string& assetPath) {
  Audio::SoundTriggerData data;
  if (!json.IsObject()) return data;
  if (const auto* type = json.Find("triggerType"); type && type->IsInteger())
    data.triggerType = static_cast<engine::ui::EventTriggerType>(type->AsInt64());
  if (const auto* clipType = json.Find("clipType"); clipType && clipType->IsInteger())
    data.clipType = static_cast<Audio::ClipType>(clipType->AsInt64());
  data.clip = LoadNamed<engine::AudioClip>(json, "clip", assetPath);
  return data;
}

engine::Ref<DefaultResources>& Cached() {
  static engine::Ref<DefaultResources> cached;
  return cached;
}

}  // namespace

DefaultResources* DefaultResources::Instance() {
  engine::Ref<DefaultResources>& cached = Cached();
  // A failed load is not remembered: the next call tries again and logs again.
  if (!cached) {
    cached = engine::Resources::Load<DefaultResources>(ResourcePath);
    if (!cached) engine::Log::Error(std::string("[DefaultResources] cannot load ") + ResourcePath);
  }
  return cached.get();
}

// The reference points into this asset, so it must not outlive it or a change to the list. When
// two entries share an event type, the earlier one in the file wins.
const Audio::SoundTriggerData& DefaultResources::GetSoundData(engine::ui::EventTriggerType type) const {
  for (const auto& data : soundsTriggerData)
    if (data.triggerType == type) return data;
  return defaultTriggerData;
}

std::shared_ptr<DefaultResources> DefaultResources::LoadResource(const std::string& path) {
  const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(path);
  if (!text) return nullptr;
  try {
    const serial::JsonValue json = serial::JsonValue::Parse(text->text());
    // Caught by the handler below, so a root of the wrong kind is logged and gives null just like
    // a parse error.
    if (!json.IsObject()) throw std::runtime_error("not an object");
    auto asset = std::make_shared<DefaultResources>();
    asset->SetName(text->name());
    asset->backgroundClip = LoadNamed<engine::AudioClip>(json, "backgroundClip", path);
    asset->defaultTriggerData = ReadTrigger(json["defaultTriggerData"], path);
    if (const auto* list = json.Find("soundsTriggerData"); list && list->IsArray())
      for (const auto& item : list->items()) asset->soundsTriggerData.push_back(ReadTrigger(item, path));
    asset->fxMixer = LoadNamed<engine::AudioMixer>(json, "fxMixer", path);
    asset->backgroundMixer = LoadNamed<engine::AudioMixer>(json, "backgroundMixer", path);
    // Items that are not strings or do not load are skipped without a warning, so the result can
    // be shorter than the array.
    if (const auto* list = json.Find("TestList"); list && list->IsArray())
      for (const auto& item : list->items())
        if (item.IsString())
          if (const engine::TextAsset* listed = engine::Resources::Load<engine::TextAsset>(item.AsString()))
            asset->TestList.emplace_back(listed);
    asset->openWindowAudioClip = LoadNamed<engine::AudioClip>(json, "openWindowAudioClip", path);
    return asset;
  } catch (const std::exception& e) {
    engine::Log::Error("[DefaultResources] " + path + " unreadable: " + e.what());
    return nullptr;
  }
}

}  // namespace GameCore

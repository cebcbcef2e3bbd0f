#pragma once
// The built-in asset of default sounds, at the resource path
// "DefaultResources" (resources/DefaultResources.json). The file names clips
// and mixers of resources/Data/Clips.json by path; trigger types and clip
// types are the enums' integers:
//   {"backgroundClip": "Audio/Music/Hotel",
//    "defaultTriggerData": {"triggerType": 4, "clipType": 0, "clip": "Audio/UI/Click"},
//    "soundsTriggerData": [...], "fxMixer": "Audio/Mixers/Fx",
//    "backgroundMixer": "Audio/Mixers/Background", "TestList": [],
//    "openWindowAudioClip": "Audio/UI/WindowOpen"}
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/SoundTriggerData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/EventTrigger.h"

namespace GameCore {

class DefaultResources : public engine::Object {
 public:
  static constexpr const char* ResourcePath = "DefaultResources";

  engine::Ref<const engine::AudioClip> backgroundClip;
  Audio::SoundTriggerData defaultTriggerData;
  std::vector<Audio::SoundTriggerData> soundsTriggerData;
  engine::Ref<engine::AudioMixer> fxMixer;
  engine::Ref<engine::AudioMixer> backgroundMixer;
  std::vector<engine::Ref<const engine::Object>> TestList;  // not read by the game
  engine::Ref<const engine::AudioClip> openWindowAudioClip;

  // The asset, loaded on first use and again once the cached one is gone;
  // null (logged) when it cannot be loaded.
  static DefaultResources* Instance();

  // The first configured entry of that event kind, else the default entry.
  const Audio::SoundTriggerData& GetSoundData(engine::ui::EventTriggerType type) const;

  // Null when the file is missing or malformed; a clip or mixer that is not
  // in the table stays unset, with a warning.
  static std::shared_ptr<DefaultResources> LoadResource(const std::string& path);
};

}  // namespace GameCore

#pragma once
// The templates of the pooled sound sources, one per clip type, each an
// "AudioSource" object with a sound source and its pooled component, and the
// pre-pool entries that fill the scene pool with them.
#include <memory>
#include <vector>

#include "framework/audio/ClipType.h"
#include "framework/pool/PrePoolObject.h"

namespace GameCore::Audio {

class AudioSourceTemplates {
 public:
  static constexpr const char* FxPath = "Prefabs/Audio/AudioSource_Fx";
  static constexpr const char* BackgroundPath = "Prefabs/Audio/AudioSource_Background";
  // Copies made at start: as many effect sources as may sound at once, and
  // the one music source (music sources are never made on demand).
  static constexpr int FxPrePoolCount = 6;
  static constexpr int BackgroundPrePoolCount = 1;

  // Registers both templates (again replaces them).
  static void Register();
  static const char* PathOf(ClipType type);

  // The entries for the two keys "AudioSource_Fx" and "AudioSource_Background".
  static std::vector<Pool::PrePoolObject> PrePoolObjects(int fxCount = FxPrePoolCount,
                                                         int backgroundCount = BackgroundPrePoolCount);
  // A pre-pool container holding just those entries; scenes with more pooled
  // objects append their own entries to it.
  static std::shared_ptr<Pool::PrePoolContainer> BuildPrePoolContainer(int fxCount = FxPrePoolCount,
                                                                       int backgroundCount = BackgroundPrePoolCount);
};

}  // namespace GameCore::Audio

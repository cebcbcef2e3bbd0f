#pragma once
#include <string>
#include <string_view>

namespace GameCore::Audio {

enum class ClipType : int {
  Fx = 0,          // effects
  Background = 1,  // music
};

std::string_view ToString(ClipType type);

struct ClipTypeExtensions {
  // The pool key of the sources of a clip type: "AudioSource_Fx", "AudioSource_Background".
  static std::string PoolKey(ClipType type) { return "AudioSource_" + std::string(ToString(type)); }
};

}  // namespace GameCore::Audio

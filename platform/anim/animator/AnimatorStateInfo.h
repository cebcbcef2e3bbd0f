#pragma once
// What an animator layer is playing: the state's hashes (Animator::StringToHash
// of "Layer.State" and of "State"), its length and its normalised time
// (1 per pass through the state; it keeps growing while the state stays).
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;

  // True when `name` is the state's name or its full path.
  bool IsName(std::string_view name) const;
};

}  // namespace engine

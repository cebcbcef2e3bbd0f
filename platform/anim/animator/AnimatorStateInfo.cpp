/*
 * Compares names by hash, so the text is hashed once and no strings are stored.
 */
#include "platform/anim/animator/AnimatorStateInfo.h"

#include "platform/anim/animator/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

}  // namespace engine

#pragma once
// A skeleton drawn inside the UI (on a canvas rather than in the world).
// Headless, it plays exactly as a SkeletonAnimation does; its colour is the
// graphic's tint.
#include "platform/anim/skeleton/SkeletonAnimation.h"

namespace engine {

class SkeletonGraphic : public SkeletonAnimation {};

}  // namespace engine

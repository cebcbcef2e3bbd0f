#pragma once
// Clips the graphics below it to its own rectangle, needing no graphic of
// its own: only what lies inside is shown and catches hits.
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class RectMask2D : public Behaviour {};

}  // namespace engine::ui

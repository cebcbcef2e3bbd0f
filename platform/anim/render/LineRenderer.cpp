/*
 * Bounds-checked access to the points; writing past the end never grows the line, unlike
 * SetPositionCount or SetPositions.
 */
#include "platform/anim/render/LineRenderer.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[index] : Vector3();
}

}  // namespace engine

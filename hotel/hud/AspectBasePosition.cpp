/*
 * Picks an offset by aspect ratio and adds it to the object's world position on waking.
 */
#include "hotel/hud/AspectBasePosition.h"

#include <algorithm>

#include "platform/engine/objects/Transform.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Screen.h"

namespace UI {

// Needs ascending entries, since the last match wins: with ratios 1.3, 1.7 and 2.0, an aspect of
// 1.78 takes the offset of 1.7.
engine::Vector3 AspectBasePosition::OffsetFor(float aspect) const {
  engine::Vector3 chosen;
  for (const AspectPosition& entry : aspectPositions)
    if (entry.aspectRatio < aspect) chosen = entry.offset;
  return chosen;
}

void AspectBasePosition::Awake() {
  const engine::ui::Camera* camera = engine::ui::Camera::main();
  // Without a camera the screen's aspect ratio decides.
  const float aspect = camera ? camera->aspect()
                              : static_cast<float>(engine::ui::Screen::width()) / engine::ui::Screen::height();
  // The stable sort keeps equal ratios in list order, so the later duplicate wins.
  std::stable_sort(aspectPositions.begin(), aspectPositions.end(),
                   [](const AspectPosition& a, const AspectPosition& b) { return a.aspectRatio < b.aspectRatio; });
  transform()->SetPosition(transform()->position() + OffsetFor(aspect));
}

}  // namespace UI

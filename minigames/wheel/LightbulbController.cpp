/*
 * Lights alternate bulbs according to the wheel's current angle.
 */
#include "minigames/wheel/LightbulbController.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"

namespace UI::Windows::Wheel {

void LightbulbController::Update() {
  engine::Transform* wheel = target.get();
  if (!wheel || !(segmentLength > 0)) return;
  const float z = wheel->localEulerAngles().z;
  // With 30-degree segments, 45 degrees gives ceil(1.5) = 2, so bulbs 1, 3, 5 light; 75 degrees
  // gives 3, so bulbs 0, 2, 4 do.
  const int segment = static_cast<int>(std::ceil(z / segmentLength));
  const bool oddLit = segment % 2 == 0;
  for (size_t i = 0; i < lightbulbs.size(); ++i) {
    engine::ui::Image* bulb = lightbulbs[i].get();
    if (!bulb) continue;
    const bool odd = i % 2 == 1;
    bulb->gameObject()->SetActive(odd == oddLit);
  }
}

}  // namespace UI::Windows::Wheel

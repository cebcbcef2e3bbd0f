/*
 * Chooses between two camera sizes by aspect ratio. CameraSize only computes the answer;
 * ApplyMatch writes it to the camera, if there is one.
 */
#include "framework/ui/layout/OrthographicSizeController.h"

#include "platform/ui/core/Screen.h"

namespace GameCore::UI {

float OrthographicSizeController::CameraSize() const {
  const engine::ui::Camera* camera = mCamera.get();
  // The cast keeps the fraction for whole pixel counts: 1080 by 1920 gives 0.5625, not 0.
  const float aspect = camera ? camera->aspect()
                              : static_cast<float>(engine::ui::Screen::width()) / engine::ui::Screen::height();
  return aspect <= keyAspectRatio ? narrowSize : wideSize;
}

void OrthographicSizeController::ApplyMatch() {
  if (engine::ui::Camera* camera = mCamera.get()) camera->SetOrthographicSize(CameraSize());
}

}  // namespace GameCore::UI

/*
 * Compares the camera's aspect with keyAspectRatio to choose one of two match values; without a
 * camera or a scaler nothing changes.
 */
#include "framework/ui/layout/CanvasScaleController.h"

namespace GameCore::UI {

void CanvasScaleController::ApplyMatch() {
  engine::ui::Camera* camera = mCamera.get();
  engine::ui::CanvasScaler* scaler = canvasScaler.get();
  if (!camera || !scaler) return;
  scaler->SetMatchWidthOrHeight(camera->aspect() <= keyAspectRatio ? matchNarrowScreen : matchWideScreen);
}

}  // namespace GameCore::UI

/*
 * Turns screen size, density and the scaler's settings into a scale factor and writes it to the
 * canvas on the same object. Handle does the writing, and leaves a canvas that is not a root
 * alone. A changed setting does not write the factor itself; it asks the canvas to update its root
 * rectangle. Disabling puts neutral values back first and then asks for the same update.
 */
#include "platform/ui/core/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Screen.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize: return scaleFactor_;
    case ScaleMode::ScaleWithScreenSize: {
      if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
      switch (screenMatchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          // Blending logarithms makes doubling and halving cancel out. With reference 800x600,
          // screen 1600x600 and match 0.5, the logs are 1 and 0, their blend 0.5 and the factor
          // about 1.41.
          const float logWidth = std::log2(screen.x / referenceResolution_.x);
          const float logHeight = std::log2(screen.y / referenceResolution_.y);
          return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
        }
        // On that same 1600x600 screen Expand gives min(2, 1) = 1 and Shrink gives 2.
        case ScreenMatchMode::Expand:
          return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
        case ScreenMatchMode::Shrink:
          return std::max(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
      }
      return 1;
    }
    case ScaleMode::ConstantPhysicalSize: {
      // The fallback density steps in when the screen reports none. At 96 dpi with points the
      // factor is 96 / 72, about 1.33.
      const float current = dpi > 0 ? dpi : fallbackScreenDPI_;
      float target = 72;
      switch (physicalUnit_) {
        case Unit::Centimeters: target = 2.54f; break;
        case Unit::Millimeters: target = 25.4f; break;
        case Unit::Inches: target = 1; break;
        case Unit::Points: target = 72; break;
        case Unit::Picas: target = 6; break;
      }
      return current / target;
    }
  }
  return 1;
}

void CanvasScaler::Handle() {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  // A world-space canvas is not sized to the screen, so the screen-based modes are bypassed.
  if (canvas->renderMode() == RenderMode::WorldSpace) {
    canvas->SetScaleFactor(dynamicPixelsPerUnit_);
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
    return;
  }
  const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  canvas->SetScaleFactor(ComputeScaleFactor(screen, Screen::dpi()));
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::Changed() {
  if (!isActiveAndEnabled()) return;
  if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) canvas->UpdateRootRect();
}

void CanvasScaler::OnDisable() {
  if (auto* canvas = GetComponent<Canvas>()) {
    canvas->SetScaleFactor(1);
    canvas->SetReferencePixelsPerUnit(100);
    if (canvas->isActiveAndEnabled()) canvas->UpdateRootRect();
  }
}

}  // namespace engine::ui

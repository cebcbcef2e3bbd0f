#pragma once
// Decides the scale factor of the canvas on its object: a constant one, one
// that scales a reference resolution to the screen (matching its width, its
// height or a blend of both on a logarithmic scale, or expanding or shrinking
// to fit), or one from the screen's density.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode m) { uiScaleMode_ = m; Changed(); }
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f; Changed(); }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; Changed(); }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; Changed(); }
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; Changed(); }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; Changed(); }
  Unit physicalUnit() const { return physicalUnit_; }
  void SetPhysicalUnit(Unit u) { physicalUnit_ = u; Changed(); }
  float fallbackScreenDPI() const { return fallbackScreenDPI_; }
  void SetFallbackScreenDPI(float v) { fallbackScreenDPI_ = v; Changed(); }
  float dynamicPixelsPerUnit() const { return dynamicPixelsPerUnit_; }
  void SetDynamicPixelsPerUnit(float v) { dynamicPixelsPerUnit_ = v; Changed(); }

  // The scale factor for a screen of the given size and density.
  float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
  // Applies the scale factor to the canvas on its object.
  void Handle();

 protected:
  void OnEnable() override { Changed(); }
  void OnDisable() override;

 private:
  void Changed();

  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float referencePixelsPerUnit_ = 100;
  Unit physicalUnit_ = Unit::Points;
  float fallbackScreenDPI_ = 96;
  float dynamicPixelsPerUnit_ = 1;
};

}  // namespace engine::ui

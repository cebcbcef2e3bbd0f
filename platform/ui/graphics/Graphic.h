#pragma once
// Base of everything drawn on a canvas: a colour, a material (a named value;
// empty means the default UI material) and whether it catches pointer hits.
// A graphic is drawn while it is enabled on an active object under an
// enabled canvas, in hierarchy order. Its colour's alpha does not stop it
// from catching hits; a canvas group that does not block raycasts does.
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

class Canvas;

class Graphic : public Behaviour {
 public:
  static constexpr const char* DefaultMaterial = "Default UI Material";

  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // The material set on it, or the default one.
  const std::string& material() const;
  void SetMaterial(std::string material) { material_ = std::move(material); }
  bool hasCustomMaterial() const { return !material_.empty(); }

  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  // The nearest enabled canvas above it.
  Canvas* canvas() const;
  // The colour's alpha times the alpha of the canvas groups above.
  float effectiveAlpha() const;
  // Enabled, on an active object, under an enabled canvas.
  bool IsDrawn() const;

  virtual void SetNativeSize() {}

 protected:
  void OnEnable() override { SetLayoutDirty(); }
  void OnDisable() override { SetLayoutDirty(); }
  // The layout around it depends on what it shows.
  void SetLayoutDirty();

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  std::string material_;
};

}  // namespace engine::ui

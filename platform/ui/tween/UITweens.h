#pragma once
// Tween shortcuts for the UI: anchored positions, graphic colours and
// alphas (images, texts), canvas-group alpha, image fill and a camera's
// orthographic size. Each tween's target is the object it animates, so it
// stops once that is destroyed and Tweens::Kill(object) finds it. Single-axis
// and alpha tweens write only their part: the rest keeps what others write.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/tween/Tweens.h"

namespace engine::ui {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITweens {
 public:
  static Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
  static Tween AnchorPosX(RectTransform* rect, float to, float duration);
  static Tween AnchorPosY(RectTransform* rect, float to, float duration);
  static Tween AnchorPos3D(RectTransform* rect, Vector3 to, float duration);

  static Tween ToColor(Graphic* graphic, engine::Color to, float duration);
  static Tween Fade(Graphic* graphic, float alpha, float duration);
  static Tween Fade(CanvasGroup* group, float alpha, float duration);
  static Tween FillAmount(Image* image, float to, float duration);

  static Tween OrthoSize(Camera* camera, float to, float duration);
};

}  // namespace engine::ui

/*
 * Builds each tween from a getter, a setter, an end value and a duration, and hands them to
 * Tweens::To with the animated object as the target. The lambdas capture the plain pointer and do
 * not keep the object alive, so the target passed first has to be the same object they use. The
 * std::function around each getter states the value type outright.
 */
#include "platform/ui/tween/UITweens.h"

#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Image.h"

namespace engine::ui {

Tween UITweens::AnchorPos(RectTransform* rect, Vector2 to, float duration) {
  return Tweens::To(
      rect, std::function<Vector2()>([rect] { return rect->anchoredPosition(); }),
      [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, to, duration);
}

// The setter reads y afresh at each write, so an AnchorPosY tween on the same rectangle can run
// beside this one.
Tween UITweens::AnchorPosX(RectTransform* rect, float to, float duration) {
  return Tweens::To(
      rect, std::function<float()>([rect] { return rect->anchoredPosition().x; }),
      [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); }, to, duration);
}

Tween UITweens::AnchorPosY(RectTransform* rect, float to, float duration) {
  return Tweens::To(
      rect, std::function<float()>([rect] { return rect->anchoredPosition().y; }),
      [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); }, to, duration);
}

// Writes all three components together, so it and a single-axis tween on the same rectangle would
// overwrite each other.
Tween UITweens::AnchorPos3D(RectTransform* rect, Vector3 to, float duration) {
  return Tweens::To(
      rect, std::function<Vector3()>([rect] { return rect->anchoredPosition3D(); }),
      [rect](Vector3 v) { rect->SetAnchoredPosition3D(v); }, to, duration);
}

Tween UITweens::ToColor(Graphic* graphic, engine::Color to, float duration) {
  return Tweens::To(
      graphic, std::function<engine::Color()>([graphic] { return graphic->color(); }),
      [graphic](engine::Color c) { graphic->SetColor(c); }, to, duration);
}

// The setter takes the colour of the moment and swaps only its alpha, so red, green and blue set
// meanwhile by others survive.
Tween UITweens::Fade(Graphic* graphic, float alpha, float duration) {
  return Tweens::To(
      graphic, std::function<float()>([graphic] { return graphic->color().a; }),
      [graphic](float a) { graphic->SetColor(graphic->color().WithAlpha(a)); }, alpha, duration);
}

Tween UITweens::Fade(CanvasGroup* group, float alpha, float duration) {
  return Tweens::To(
      group, std::function<float()>([group] { return group->alpha(); }),
      [group](float a) { group->SetAlpha(a); }, alpha, duration);
}

Tween UITweens::FillAmount(Image* image, float to, float duration) {
  return Tweens::To(
      image, std::function<float()>([image] { return image->fillAmount(); }),
      [image](float f) { image->SetFillAmount(f); }, to, duration);
}

Tween UITweens::OrthoSize(Camera* camera, float to, float duration) {
  return Tweens::To(
      camera, std::function<float()>([camera] { return camera->orthographicSize(); }),
      [camera](float s) { camera->SetOrthographicSize(s); }, to, duration);
}

}  // namespace engine::ui

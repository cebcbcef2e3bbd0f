/*
 * Builds the two sequences for a cell's icon: one moves the transform and the sorting order, the
 * other only the sprite's alpha. The helpers reach the cell through a Ref and do nothing when it
 * no longer resolves. Both sequences are equally long, which lets a task time a whole set of cells
 * by whichever tween it started first.
 */
#include "slots/presentation/anims/SimpleCellAnimation.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots::Anims {
namespace {

engine::Tween RotateTo(engine::Transform* transform, float angle, float duration) {
  return engine::TransformTweens::LocalRotate(transform, engine::Vector3(0, 0, angle), duration);
}

void SetSortingOrder(const engine::Ref<ReelCellView>& cell, int order) {
  if (ReelCellView* view = cell.get())
    if (engine::SpriteRenderer* icon = view->MainSpriteRenderer()) icon->SetSortingOrder(order);
}

void SetAlpha(const engine::Ref<ReelCellView>& cell, float alpha) {
  if (ReelCellView* view = cell.get())
    if (engine::SpriteRenderer* icon = view->MainSpriteRenderer()) icon->SetColor(icon->color().WithAlpha(alpha));
}

float Alpha(const engine::Ref<ReelCellView>& cell) {
  if (ReelCellView* view = cell.get())
    if (engine::SpriteRenderer* icon = view->MainSpriteRenderer()) return icon->color().a;
  // Full alpha is reported when there is no renderer to read.
  return 1.0f;
}

}  // namespace

engine::Tween SimpleCellAnimation::StartAnimation(ReelCellView* cell) {
  if (!cell) return {};
  engine::Transform* transform = cell->CachedTransform();
  // The pose is reset first, so that whatever an earlier animation left behind does not become the
  // starting point of this one.
  transform->SetLocalScale(engine::Vector3::one());
  transform->SetLocalRotation(engine::Quaternion::identity());
  engine::Ref<ReelCellView> ref(cell);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(cell);
  sequence.AppendCallback(engine::Action<>([ref] { SetSortingOrder(ref, RaisedSortingOrder); }));
  sequence.Append(engine::TransformTweens::Scale(transform, BIG_SCALE, DURATION_SCALE));
  sequence.Append(RotateTo(transform, ANGLE_OFFSET, DURATION_ROT));
  // The swings between the two sides take twice the time of the first and last turn. In all: 0.5 +
  // 0.095 + 4 * 0.19 + 0.095 + 0.5 = 1.95 s.
  for (float angle : {-2 * ANGLE_OFFSET, 2 * ANGLE_OFFSET, -2 * ANGLE_OFFSET, 2 * ANGLE_OFFSET})
    sequence.Append(RotateTo(transform, angle, 2 * DURATION_ROT));
  sequence.Append(RotateTo(transform, 0, DURATION_ROT));
  sequence.Append(engine::TransformTweens::Scale(transform, 1.0f, DURATION_SCALE));
  // The order goes back to rest only on completion. A plain kill would leave the icon above its
  // neighbours and partly scaled or turned, so owners must end this tween with Kill(true).
  sequence.OnComplete(engine::Action<>([ref] { SetSortingOrder(ref, RestSortingOrder); }));
  return sequence;
}

engine::Tween SimpleCellAnimation::MakeFadeIconAnimation(ReelCellView* cell) {
  if (!cell) return {};
  engine::Ref<ReelCellView> ref(cell);
  // Set at once, so a dimmed cell lies below the raised winning icons.
  SetSortingOrder(ref, RestSortingOrder);
  auto fade = [ref](float to, float duration) {
    return engine::Tweens::To(ref.get(), [ref] { return Alpha(ref); }, [ref](float a) { SetAlpha(ref, a); }, to,
                              duration);
  };
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(cell);
  sequence.Append(fade(HALF_FADE_ICON, DURATION_SCALE));
  // The pause at half alpha fills the sequence up to the win tween's length: 0.5 + 0.95 + 0.5 =
  // 1.95 s.
  sequence.AppendInterval(DELAY_INTERVAL);
  sequence.Append(fade(1.0f, DURATION_SCALE));
  return sequence;
}

}  // namespace Tavrin::MiniGames::Slots::Anims

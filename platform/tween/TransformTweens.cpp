/*
 * Binds transform getters and setters to the general builders in Tweens. Moves and scales pass
 * through Axis or Whole, which take the accessors as member function pointers; rotations, punches
 * and paths hand their own lambdas to the matching builder. The lambdas hold the plain transform
 * pointer without owning it, which is why the transform is also passed as the target.
 */
#include "platform/tween/TransformTweens.h"

namespace engine {
namespace {

// A tween of one axis of a vector property of the transform.
template <class Get, class Set>
Tween Axis(Transform* t, int axis, float to, float duration, Get get, Set set) {
  // The getter gives one component, so the tween itself runs on a float.
  return Tweens::To(
      t, [t, axis, get] { return (t->*get)()[axis]; },
      [t, axis, get, set](float v) {
        // Read afresh on every write: if the position has become (2, 8, 0) and x is due to be 3,
        // (3, 8, 0) is written. A vector kept from the start would undo what MoveY did meanwhile.
        Vector3 value = (t->*get)();
        value[axis] = v;
        (t->*set)(value);
      },
      to, duration);
}

// Tweens the three components as one value, so each write replaces the whole vector, including an
// axis another tween has just set.
template <class Get, class Set>
Tween Whole(Transform* t, Vector3 to, float duration, Get get, Set set) {
  return Tweens::To(
      t, [t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, to, duration);
}

}  // namespace

Tween TransformTweens::Move(Transform* t, Vector3 to, float duration) {
  return Whole(t, to, duration, &Transform::position, &Transform::SetPosition);
}
// Axis 0 is x, 1 is y and 2 is z, here and in the shortcuts below.
Tween TransformTweens::MoveX(Transform* t, float to, float duration) {
  return Axis(t, 0, to, duration, &Transform::position, &Transform::SetPosition);
}
Tween TransformTweens::MoveY(Transform* t, float to, float duration) {
  return Axis(t, 1, to, duration, &Transform::position, &Transform::SetPosition);
}
Tween TransformTweens::MoveZ(Transform* t, float to, float duration) {
  return Axis(t, 2, to, duration, &Transform::position, &Transform::SetPosition);
}
Tween TransformTweens::LocalMove(Transform* t, Vector3 to, float duration) {
  return Whole(t, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween TransformTweens::LocalMoveX(Transform* t, float to, float duration) {
  return Axis(t, 0, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween TransformTweens::LocalMoveY(Transform* t, float to, float duration) {
  return Axis(t, 1, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween TransformTweens::LocalMoveZ(Transform* t, float to, float duration) {
  return Axis(t, 2, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween TransformTweens::Scale(Transform* t, Vector3 to, float duration) {
  return Whole(t, to, duration, &Transform::localScale, &Transform::SetLocalScale);
}
// A value of 2 becomes the end scale (2, 2, 2); it isn't multiplied with the present scale.
Tween TransformTweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to, to, to), duration); }
Tween TransformTweens::ScaleX(Transform* t, float to, float duration) {
  return Axis(t, 0, to, duration, &Transform::localScale, &Transform::SetLocalScale);
}
Tween TransformTweens::ScaleY(Transform* t, float to, float duration) {
  return Axis(t, 1, to, duration, &Transform::localScale, &Transform::SetLocalScale);
}
Tween TransformTweens::ScaleZ(Transform* t, float to, float duration) {
  return Axis(t, 2, to, duration, &Transform::localScale, &Transform::SetLocalScale);
}

// The transform is read and written as a quaternion, but the end stays in Euler angles: a turn by
// 720 degrees has the same quaternion as no turn, so only the angles can tell FastBeyond360 to
// spin.
Tween TransformTweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return Tweens::Rotate(
      t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, euler, duration, mode);
}
Tween TransformTweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return Tweens::Rotate(
      t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, euler, duration, mode);
}

Tween TransformTweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Tweens::Punch(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch, duration, vibrato,
      elasticity);
}
Tween TransformTweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Tweens::Punch(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
      elasticity);
}

// The points are world positions; LocalPath takes them relative to the parent.
Tween TransformTweens::Path(Transform* t, std::vector<Vector3> points, float duration, int resolution) {
  return Tweens::Path(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, std::move(points), duration,
      resolution);
}
Tween TransformTweens::LocalPath(Transform* t, std::vector<Vector3> points, float duration, int resolution) {
  return Tweens::Path(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, std::move(points),
      duration, resolution);
}

}  // namespace engine

#pragma once
// Tween shortcuts for transforms. Each tween's target is the transform, so it
// stops once the transform's object is destroyed and Tweens::Kill(transform)
// finds it. Position and rotation shortcuts come in world and local forms;
// scale and punches work on the local values. A single-axis tween writes its
// axis only: the other axes keep what others write meanwhile.
#include <vector>

#include "platform/engine/objects/Transform.h"
#include "platform/tween/Tweens.h"

namespace engine {

class TransformTweens {
 public:
  static Tween Move(Transform* transform, Vector3 to, float duration);
  static Tween MoveX(Transform* transform, float to, float duration);
  static Tween MoveY(Transform* transform, float to, float duration);
  static Tween MoveZ(Transform* transform, float to, float duration);
  static Tween LocalMove(Transform* transform, Vector3 to, float duration);
  static Tween LocalMoveX(Transform* transform, float to, float duration);
  static Tween LocalMoveY(Transform* transform, float to, float duration);
  static Tween LocalMoveZ(Transform* transform, float to, float duration);

  static Tween Scale(Transform* transform, Vector3 to, float duration);
  static Tween Scale(Transform* transform, float to, float duration);  // all three axes
  static Tween ScaleX(Transform* transform, float to, float duration);
  static Tween ScaleY(Transform* transform, float to, float duration);
  static Tween ScaleZ(Transform* transform, float to, float duration);

  // To Euler angles in degrees; Fast turns the shorter way round, FastBeyond360
  // by the whole difference (with SetRelative: by the angles given).
  static Tween Rotate(Transform* transform, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* transform, Vector3 euler, float duration,
                           RotateMode mode = RotateMode::Fast);

  // Punches of the local position and the local scale.
  static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

  // Along a Catmull-Rom path (full 3D) from the present position through
  // `points`, ending exactly on the last one.
  static Tween Path(Transform* transform, std::vector<Vector3> points, float duration,
                    int resolution = CatmullRomPath::DefaultResolution);
  static Tween LocalPath(Transform* transform, std::vector<Vector3> points, float duration,
                         int resolution = CatmullRomPath::DefaultResolution);
};

}  // namespace engine

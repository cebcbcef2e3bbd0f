#pragma once
// The tweening library: tweens of values toward an end over a duration,
// sequences of them, easings, and the runner that plays them.
//
// Making tweens: Tweens::To (a value read and written through a getter and a
// setter, for float, Vector2, Vector3, Color), Tweens::Rotate (Euler angles),
// Tweens::Punch, Tweens::Path, Tweens::Float (a value from/to handed to a
// callback), Tweens::DelayedCall, Tweens::NewSequence; shortcuts for
// transforms are in TransformTweens.h. A tween plays at once (from the next
// frame) and kills itself when it ends. It eases with OutQuad unless told
// otherwise (DefaultEase); a sequence runs its timeline linearly.
//
// Timing. Every tween not nested in a sequence is advanced once per frame in
// the engine's Update phase, after the behaviours' Update, in the order the
// tweens were made, by the frame's deltaTime (or unscaledDeltaTime,
// SetUnscaled) times its own time scale. A tween first advances in the frame
// after the one it was made (or restarted) in, and reads its start values
// then (after its delay). On the frame where its elapsed time reaches its
// duration (within 1e-5 s, so frame times that add up to it only up to
// rounding count) it shows exactly its end value and runs OnComplete in that
// same frame; what the frame's time overshoots the end is dropped: a tween
// started from OnComplete begins at 0 on the next frame. Loops carry the
// overshoot into the next loop. Inside a sequence the
// children sit on the sequence's own clock, so a tween appended after a
// 0.2 s child starts at 0.2 s of that clock, whatever the frames.
//
// Liveness. A tween given a target (SetTarget, or the `target` argument of
// the builders) reads and writes nothing and runs none of its callbacks once
// the target is destroyed; a tween running on its own is then killed
// silently at its next frame, one nested in a sequence keeps its place so the
// sequence goes on timing the rest. Callbacks bound to an engine object
// (engine::Bind) are skipped once that object is gone. Exceptions thrown by a
// callback, getter or setter are logged and contained.
//
// Adding a shortcut for a new target type (a UI image, a canvas group, a
// camera): write a function that passes the object as the target and reads
// and writes the property in the getter and setter; they are called only
// while the object is alive, so capturing the raw pointer is safe:
//
//   engine::Tween FadeImage(Image* image, float alpha, float duration) {
//     return engine::Tweens::To(
//         image, [image] { return image->color().a; },
//         [image](float a) { image->SetColor(image->color().WithAlpha(a)); }, alpha, duration);
//   }
//
// Tweens::Kill(image) and Tweens::IsTweening(image) then find it; the caller
// chains the rest (SetEase, OnComplete, ...).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;

class Tweens {
 public:
  static constexpr Ease DefaultEase = Ease::OutQuad;

  static Sequence NewSequence();

  // From the value the getter reads when the tween starts to `endValue`.
  static Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                  float endValue, float duration);
  static Tween To(const Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                  Vector2 endValue, float duration);
  static Tween To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  Vector3 endValue, float duration);
  static Tween To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                  Color endValue, float duration);
  // A rotation to Euler angles (degrees). The end is set exactly to them.
  static Tween Rotate(const Object* target, std::function<Quaternion()> getter,
                      std::function<void(Quaternion)> setter, Vector3 endEuler, float duration,
                      RotateMode mode = RotateMode::Fast);
  // Out by `punch` and back to the start value, swinging `vibrato` times per
  // second, each backswing `elasticity` (0 to 1) as far.
  static Tween Punch(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  // From the start value through `points` on a Catmull-Rom curve at even
  // speed, ending exactly on the last point.
  static Tween Path(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    std::vector<Vector3> points, float duration,
                    int resolution = CatmullRomPath::DefaultResolution);
  // A value from `from` to `to`, handed to `onValue` at every step.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  // Runs `callback` after `delay` seconds, unscaled unless told otherwise;
  // the callback is the tween's OnComplete (Kill drops it, Complete runs it).
  static Tween DelayedCall(float delay, Action<> callback, bool unscaled = true);

  // Kill every tween; returns how many were killed.
  static int KillAll(bool complete = false);
  // Kill the tweens of a target or with an id, also those nested in sequences.
  static int Kill(const Object* target, bool complete = false);
  static int KillId(int id, bool complete = false);
  static int KillId(const std::string& id, bool complete = false);
  // Whether a tween of that target or id is active, not complete and playing.
  static bool IsTweening(const Object* target);
  static bool IsTweeningId(int id);
  static bool IsTweeningId(const std::string& id);
  // Tweens running on their own that are playing (not paused, not complete).
  static int PlayingCount();
  // The live targets of the tweens on their way to an end: playing, not
  // complete, and neither looping forever nor nested in a sequence that does
  // (what is still moving toward where it comes to rest). A target of several
  // such tweens is listed once.
  static std::vector<const Object*> EndingTargets();
};

}  // namespace engine

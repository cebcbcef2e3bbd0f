#pragma once
// A track between a start and an end value of a type with component-wise
// interpolation (float, Vector2, Vector3, Color). The start is read through a
// getter when the tween first plays, or fixed when the tween is made.
#include <functional>
#include <optional>
#include <utility>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/tween/detail/TweenTrack.h"

namespace engine::detail {

// a at 0, b at 1, exactly; in between (and beyond, for overshooting easings)
// on the straight line between them.
inline float LerpValue(float a, float b, double e) {
  if (e == 0) return a;
  if (e == 1) return b;
  return static_cast<float>(a + (static_cast<double>(b) - a) * e);
}
inline Vector2 LerpValue(Vector2 a, Vector2 b, double e) { return {LerpValue(a.x, b.x, e), LerpValue(a.y, b.y, e)}; }
inline Vector3 LerpValue(Vector3 a, Vector3 b, double e) {
  return {LerpValue(a.x, b.x, e), LerpValue(a.y, b.y, e), LerpValue(a.z, b.z, e)};
}
inline Color LerpValue(Color a, Color b, double e) {
  return {LerpValue(a.r, b.r, e), LerpValue(a.g, b.g, e), LerpValue(a.b, b.b, e), LerpValue(a.a, b.a, e)};
}

template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  // From a fixed start, read no getter.
  ValueTrack(T from, std::function<void(T)> setter, T end) : setter_(std::move(setter)), end_(end), from_(from) {}

  void Capture(bool relative) override {
    start_ = from_ ? *from_ : (getter_ ? getter_() : T{});
    if (relative) end_ = start_ + end_;
  }

  void Apply(double progress, Ease ease) override {
    if (setter_) setter_(LerpValue(start_, end_, Easing::Evaluate(ease, progress)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T end_;
  std::optional<T> from_;
  T start_{};
};

}  // namespace engine::detail

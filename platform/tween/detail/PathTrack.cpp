/*
 * Moves a value along a curve that Capture builds once the start is known, so Apply writes nothing
 * until Capture has run.
 */
#include "platform/tween/detail/PathTrack.h"

namespace engine::detail {

PathTrack::PathTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     std::vector<Vector3> points, int resolution)
    : getter_(std::move(getter)), setter_(std::move(setter)), points_(std::move(points)), resolution_(resolution) {}

void PathTrack::Capture(bool relative) {
  const Vector3 start = getter_ ? getter_() : Vector3();
  std::vector<Vector3> way{start};
  for (Vector3 p : points_) {
    if (relative) p += start;
    // Compares with the last point kept rather than the last one given, so a run of near-equal
    // points collapses into one.
    if (Vector3::Distance(p, way.back()) > 1e-5f) way.push_back(p);
  }
  path_ = std::make_unique<CatmullRomPath>(std::move(way), resolution_);
}

void PathTrack::Apply(double progress, Ease ease) {
  if (setter_ && path_) setter_(path_->Evaluate(Easing::Evaluate(ease, progress)));
}

}  // namespace engine::detail

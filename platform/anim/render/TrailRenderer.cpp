/*
 * Old points are dropped before the emitting check, so a trail goes on fading after emission
 * stops.
 */
#include "platform/anim/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[index].position : Vector3();
}

void TrailRenderer::AddPosition(Vector3 position) { points_.push_back(Point{position, Time::timeAsDouble()}); }

void TrailRenderer::Update() {
  const double now = Time::timeAsDouble();
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time_; });
  if (!emitting_) return;
  const Vector3 here = transform()->position();
  // An empty list skips the distance test, so a still object whose last point expired gets a fresh
  // one.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) AddPosition(here);
}

}  // namespace engine

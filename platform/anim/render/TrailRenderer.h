#pragma once
// A trail behind a moving object: while emitting, each frame that finds the
// object at least `minVertexDistance` from the last point adds a point there;
// points older than `time` seconds (scaled time) fall away.
#include <vector>

#include "platform/anim/render/Renderer.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  int numCornerVertices() const { return numCornerVertices_; }
  void SetNumCornerVertices(int count) { numCornerVertices_ = count; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }

  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  // Adds a point now, wherever the object is.
  void AddPosition(Vector3 position);
  void Clear() { points_.clear(); }

 protected:
  void Update() override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;
  float time_ = 5;
  float startWidth_ = 1, endWidth_ = 1;
  int numCornerVertices_ = 0;
  float minVertexDistance_ = 0.1f;
  Color startColor_ = Color::white(), endColor_ = Color::white();
  bool emitting_ = true;
};

}  // namespace engine

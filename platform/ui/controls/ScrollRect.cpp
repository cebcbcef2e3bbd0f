/*
 * Moves a content rectangle inside a view rectangle from drags, wheel scrolling and leftover
 * velocity. Each path calls UpdateBounds to cache the view and content boxes in the view's local
 * space, then CalculateOffset measures how far a move would leave a gap at an edge. The movement
 * type decides whether that offset is applied, softened or ignored. OnBeginDrag must record its
 * start values before OnDrag can move anything, and LateUpdate takes over once the drag ends: it
 * springs back, coasts, derives velocity from the drag and raises the change event.
 */
#include "platform/ui/controls/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/RectTransformUtility.h"
#include "platform/ui/core/UISystem.h"

namespace engine::ui {
namespace {

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // A zero smooth time would divide by zero on the next line.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of e^-x, cheap and stable for large time steps.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // The step passed the target, so it lands exactly there with zero velocity instead of
  // oscillating. The division needs a deltaTime above zero, which LateUpdate checks before
  // calling.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}

// Gives the part of an overstretch that stays visible, growing ever more slowly towards viewSize
// and keeping the sign. With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::OnEnable() { UISystem::Install(); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2();
}

void ScrollRect::EnsureLayoutHasRebuilt() const { UISystem::Refresh(); }

// Boxes the four content corners in view space, so a scaled or rotated content is measured by the
// extent it covers there. Without content or view the result is an empty box at the origin.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* content = content_.get();
  RectTransform* view = viewRect();
  if (!content || !view) return {};
  const auto corners = content->GetWorldCorners();
  // Starts inverted so that the first corner replaces both limits.
  Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vector3& c : corners) {
    const Vector3 p = view->InverseTransformPoint(c);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return {min, max};
}

// Refreshes the cached boxes, which go stale as soon as the content or the view moves; call it
// before CalculateOffset or any direct use of them.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  if (!view) return;
  const Rect r = view->rect();
  viewBounds_ = {r.min(), r.max()};
  contentBounds_ = ContentBounds();
  if (!content_) return;
  // Content smaller than the view counts as filling it, placed by its pivot.
  Vector2 size = contentBounds_.size();
  Vector2 center = contentBounds_.center();
  const Vector2 pivot = content_->pivot();
  const Vector2 excess = viewBounds_.size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0) {
      // Puts the added length on the side away from the pivot. With a view from 0 to 100 and
      // content from 0 to 60 with pivot 0, the excess is 40, the center goes from 30 to 50 and the
      // box becomes 0 to 100, so the left edge stays put.
      center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
      size[axis] = viewBounds_.size()[axis];
    }
  }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes the gap left after moving the content by `delta`, or zero on
// an axis that has no gap or is switched off. With a view of 0 to 100 and content of 0 to 300, a
// delta of 20 gives -20, and a delta of -220 puts the far edge at 80 and gives 20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min, max = contentBounds_.max;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    min[axis] += delta[axis];
    max[axis] += delta[axis];
    const float maxOffset = viewBounds_.max[axis] - max[axis];
    const float minOffset = viewBounds_.min[axis] - min[axis];
    // The small tolerance keeps rounding errors from counting as a gap. The min edge wins if both
    // edges are off.
    if (minOffset < -0.001f) offset[axis] = minOffset;
    else if (maxOffset > 0.001f) offset[axis] = maxOffset;
  }
  return offset;
}

// The moves of dragging, wheel and inertia end here, so a switched-off axis keeps its current
// position whatever the caller computed. The bounds are refreshed only after a real change.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.get();
  if (!content) return;
  const Vector2 current = content->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position.x != current.x || position.y != current.y) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                 eventData.pressEventCamera(), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Pressing on coasting content stops it, even if no drag follows.
  velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                          eventData.pressEventCamera(), pointerStartLocalCursor_);
  // OnDrag works from this position and the starting cursor rather than from the previous event,
  // so errors don't add up and the content stays under the pointer.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_)
    return;
  Vector2 localCursor;
  if (!LocalCursor(eventData, localCursor)) return;
  UpdateBounds();
  const Vector2 pointerDelta = localCursor - pointerStartLocalCursor_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  // The cached bounds belong to the present position, so the delta is taken from there and not
  // from the start of the drag.
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    // The position is already pulled back to the edge, and this gives part of the stretch back.
    // Pulling 100 past the left edge of a view 100 wide has offset -100, so the content rests
    // about 35.5 past the edge.
    if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vector2 delta = data.scrollDelta;
  // Wheel up moves the content down in the view.
  delta.y *= -1;
  if (vertical_ && !horizontal_) {
    // With a single axis, the stronger wheel direction drives it, so a sideways wheel also scrolls
    // a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (data.IsScrolling()) scrolling_ = true;
  Vector2 position = content_->anchoredPosition();
  position += delta * scrollSensitivity_;
  // Elastic content may overshoot here; LateUpdate springs it back.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.get();
  if (!content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float deltaTime = Time::unscaledDeltaTime();
  // With no delta this is how far the content is already past its edges.
  const Vector2 offset = CalculateOffset(Vector2());
  if (deltaTime > 0 && !dragging_ && (!(offset == Vector2()) || !(velocity_ == Vector2()))) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        float smoothTime = elasticity_;
        // A slower spring in a frame with wheel input, so that it fights the scrolling less.
        if (scrolling_) smoothTime *= 3.0f;
        position[axis] = SmoothDamp(content->anchoredPosition()[axis], content->anchoredPosition()[axis] + offset[axis],
                                    speed, smoothTime, deltaTime);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // The rate is the share of velocity left after one second, independent of the frame rate:
        // at 0.135, a velocity of 1000 falls to 135 in a second.
        velocity_[axis] *= std::pow(decelerationRate_, deltaTime);
        // Below one unit per second the motion ends, as the decay alone would only approach zero.
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * deltaTime;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      UpdateBounds();
      position += CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && deltaTime > 0) {
    // prevPosition_ still holds the position from the last recorded change, so this must run
    // before it is updated below.
    const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / deltaTime;
    // Blending smooths out uneven pointer events: a frame of 0.02 seconds moves the velocity 20%
    // of the way to the new value.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10);
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(content->anchoredPosition() == prevPosition_)) {
    // The first pass only records a baseline and raises nothing. A change of size of the view or
    // content also counts, since it can alter the normalized position.
    if (hasPrev_) onValueChanged_.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content->anchoredPosition();
    hasPrev_ = true;
  }
  scrolling_ = false;
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  const float contentSize = contentBounds_.size().x, viewSize = viewBounds_.size().x;
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
    return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  // The hidden length is content minus view. With a view of 100 from 0 and content of 300 starting
  // at -50, this gives 50 / 200 = 0.25.
  return (viewBounds_.min.x - contentBounds_.min.x) / (contentSize - viewSize);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  const float contentSize = contentBounds_.size().y, viewSize = viewBounds_.size().y;
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
    return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  return (viewBounds_.min.y - contentBounds_.min.y) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// Inverts the getters: for 0.25 with 200 hidden and a view starting at 0, the content's min edge
// must lie at -50, and the content is shifted by the difference from where it is now. The value is
// not clamped, and has no effect on content that fits the view, as nothing is hidden.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = content_.get();
  if (!content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float hiddenLength = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  const float contentBoundsMinPosition = viewBounds_.min[axis] - value * hiddenLength;
  Vector3 local = content->localPosition();
  const float newLocal = local[axis] + contentBoundsMinPosition - contentBounds_.min[axis];
  if (std::fabs(local[axis] - newLocal) > 0.01f) {
    local[axis] = newLocal;
    content->SetLocalPosition(local);
    // Leftover velocity would carry the content away from the requested position.
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

}  // namespace engine::ui

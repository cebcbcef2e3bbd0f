/*
 * Stores placement relative to the parent and derives world values by walking up the parent chain
 * on each read, with nothing cached. World setters convert through the parent's current placement,
 * so the parent must be placed first. Sibling order lives in the parent's child list or, for a
 * root, in the world's list of scene roots. Changed() flags this transform alone, not its
 * descendants.
 */
#include "platform/engine/objects/Transform.h"

#include <algorithm>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the upward walks in root(), position() and IsChildOf() endless.
  if (parent && (parent == this || parent->IsChildOf(this)))
    throw InvalidOperationException("A transform cannot become a child of itself or of its descendants.");
  // Read before the move, since these values depend on the old parent chain.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  // This can run OnEnable or OnDisable hooks, which see the placement before it is restored below.
  World::Get().Reparent(gameObject(), parent);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // World scale 2 under a parent of scale 4 becomes local 0.5; a zero parent axis gives 0.
    localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)};
  }
  Changed();
  OnTransformParentChanged(worldPositionStays);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw IndexOutOfRangeException("Transform child out of bounds");
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return World::Get().RootIndex(gameObject());
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    World::Get().SetRootIndex(gameObject(), index);
    return;
  }
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the erase, so the index counts the other siblings: among three, 5 becomes 2, the
  // last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself, which SetParent's check tests separately as well.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject()->name() == part) { next = child; break; }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Changed();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
  Changed();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  SetPosition(p);
  SetRotation(r);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = rotation() * Vector3::Scale(lossyScale(), local);
  return position() + p;
}

Vector3 Transform::TransformVector(Vector3 local) const { return rotation() * Vector3::Scale(lossyScale(), local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order: offset, rotation, then scale. Unrotated at x 10 with
  // scale 2, world x 14 gives local 2.
  const Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
  const Vector3 s = lossyScale();
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

// Unlinks from the parent only; the caller must then link a new parent, add a root or free the
// object.
void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace engine

/*
 * Keeps a collider in the Physics2D list from enable to disable, and carries its local offset into
 * world space.
 */
#include "platform/ui/physics/Collider2D.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/physics/Physics2D.h"

namespace engine::ui {

Vector3 Collider2D::worldCenter() const { return transform()->TransformPoint(Vector3(offset_.x, offset_.y, 0)); }

void Collider2D::OnEnable() { Physics2D::Register(this); }

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

}  // namespace engine::ui

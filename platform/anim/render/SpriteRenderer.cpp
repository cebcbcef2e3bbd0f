/*
 * Derives the covered rectangle from the transform and the sprite's size.
 */
#include "platform/anim/render/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/objects/Transform.h"

namespace engine {

Rect SpriteRenderer::bounds() const {
  const Vector3 centre = transform()->position();
  const Sprite* sprite = sprite_.get();
  if (!sprite) return Rect(centre.x, centre.y, 0, 0);
  const Vector3 scale = transform()->lossyScale();
  const Vector2 size = sprite->boundsSize();
  // A negative scale must not give a negative size: width 2 at scale -3 covers 6, from 3 left of
  // the centre.
  const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  return Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

}  // namespace engine

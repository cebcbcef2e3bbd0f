/*
 * Holds the sprite settings and derives the size the image asks of layout. Setters that mark the
 * layout dirty first return on an equal value, so repeated assignments cost no rebuild.
 */
#include "platform/ui/graphics/Image.h"

#include "platform/ui/core/Canvas.h"

namespace engine::ui {

void Image::SetSprite(Sprite* sprite) {
  if (sprite_.get() == sprite) return;
  sprite_ = sprite;
  SetLayoutDirty();
}

void Image::SetType(Type t) {
  if (type_ == t) return;
  type_ = t;
  SetLayoutDirty();
}

void Image::SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

void Image::SetPreserveAspect(bool v) {
  if (preserveAspect_ == v) return;
  preserveAspect_ = v;
  SetLayoutDirty();
}

// A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels take
// 32 canvas units.
float Image::pixelsPerUnit() const {
  const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : Sprite::DefaultPixelsPerUnit;
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  // A reference of zero or less falls back to 1, avoiding a division by zero.
  return reference > 0 ? spritePpu / reference : 1.0f;
}

float Image::preferredWidth() const {
  // Borders of sliced and tiled sprites are not modelled: they need no room.
  if (!sprite_ || type_ == Type::Sliced || type_ == Type::Tiled) return 0;
  return sprite_->size().x / pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!sprite_ || type_ == Type::Sliced || type_ == Type::Tiled) return 0;
  return sprite_->size().y / pixelsPerUnit();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  const float ppu = pixelsPerUnit();
  const Vector2 size = sprite_->size() / ppu;
  // Brings the anchors together, because the size delta equals the size only when they do not
  // stretch.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
}

}  // namespace engine::ui

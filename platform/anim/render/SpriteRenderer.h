#pragma once
// A sprite drawn in the world: the sprite, a tint, mirroring, and the
// world rectangle it covers (the sprite's size in units, centred on the
// object, times its scale).
#include "platform/anim/render/Renderer.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/resources/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // Empty (at the object's position) without a sprite.
  Rect bounds() const;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine

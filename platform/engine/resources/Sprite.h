#pragma once
// A named picture: its size in pixels, how many pixels make one world unit,
// and the texture it is cut from. Pictures themselves are not loaded; the
// sprites are read from the data table "Data/Sprites" under resources/
// (see SpriteAtlas for the format).
#include <memory>
#include <string>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class Sprite : public Object {
 public:
  static constexpr float DefaultPixelsPerUnit = 100;

  Sprite(std::string name, Vector2 size, float pixelsPerUnit = DefaultPixelsPerUnit, std::string texture = "");

  // The sprite's rectangle in its texture, in pixels (at the origin).
  Rect rect() const { return Rect(0, 0, size_.x, size_.y); }
  Vector2 size() const { return size_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const std::string& texture() const { return texture_; }
  // Size in world units.
  Vector2 boundsSize() const;
  // What the picture means to a person, as a localisation term whose
  // translation may hold {0} for the amount shown beside it ("{0} coins");
  // empty for a picture that needs no words (a background, a frame).
  const std::string& label() const { return label_; }
  void SetLabel(std::string term) { label_ = std::move(term); }

  // A sprite made in code (a scene's value); it lives until the resources
  // are unloaded.
  static Sprite* Create(std::string name, Vector2 size, float pixelsPerUnit = DefaultPixelsPerUnit,
                        std::string texture = "");

  // The sprite at a resource path of the table; null when the table has none.
  static std::shared_ptr<Sprite> LoadResource(const std::string& path);

 private:
  Vector2 size_;
  float pixelsPerUnit_;
  std::string texture_;
  std::string label_;
};

}  // namespace engine

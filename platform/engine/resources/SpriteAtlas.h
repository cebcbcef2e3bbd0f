#pragma once
// A named set of sprites, read from the data table "Data/Sprites" under
// resources/. The table is a JSON object:
//   { "sprites": [ { "path": "UI/Icons/Coin", "size": [64, 64],
//                    "pixelsPerUnit": 100, "texture": "UI/Icons" } ],
//     "atlases": [ { "path": "Art/GiftIcons/GiftIconsAtlas", "texture": "GiftIcons",
//                    "sprites": [ { "name": "gift_0", "size": [128, 128] } ] } ] }
// A sprite's name is the last part of its path; "pixelsPerUnit" defaults to
// 100 and "texture" to the atlas's; "label" (optional) is the localisation
// term of what it shows (Sprite::label). An atlas keeps its sprites in table
// order.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"

namespace engine {

class SpriteAtlas : public Object {
 public:
  explicit SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites = {});

  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // The sprite of that name, or null.
  Sprite* GetSprite(const std::string& name) const;
  // Every sprite, in the atlas's order.
  std::vector<Sprite*> GetSprites() const;

  // The atlas at a resource path of the table: empty when listed without
  // sprites, null when not listed.
  static std::shared_ptr<SpriteAtlas> LoadResource(const std::string& path);

 private:
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine

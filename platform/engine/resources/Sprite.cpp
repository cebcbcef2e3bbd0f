/*
 * Creates sprites either from values given in code or from an entry of the sprite table. Those
 * made in code are owned by the resource cache.
 */
#include "platform/engine/resources/Sprite.h"

#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/SpriteTable.h"

namespace engine {

// A zero or negative scale falls back to the default, which keeps the division in boundsSize
// valid.
Sprite::Sprite(std::string name, Vector2 size, float pixelsPerUnit, std::string texture)
    : size_(size), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : DefaultPixelsPerUnit),
      texture_(std::move(texture)) {
  SetName(std::move(name));
}

// For example, 64 by 32 pixels at 100 per unit measure 0.64 by 0.32.
Vector2 Sprite::boundsSize() const { return size_ / pixelsPerUnit_; }

Sprite* Sprite::Create(std::string name, Vector2 size, float pixelsPerUnit, std::string texture) {
  // Numbers each key, so two sprites of one name do not replace each other in the cache.
  static int counter = 0;
  auto sprite = std::make_shared<Sprite>(name, size, pixelsPerUnit, std::move(texture));
  Sprite* raw = sprite.get();
  // Kept by the resource cache under a path no table entry can have.
  Resources::Put<Sprite>("\x01sprite/" + std::to_string(++counter) + "/" + name, std::move(sprite));
  return raw;
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::string& path) {
  auto entry = SpriteTable::FindSprite(path);
  if (!entry) return nullptr;
  auto sprite = std::make_shared<Sprite>(entry->name, entry->size, entry->pixelsPerUnit, entry->texture);
  sprite->SetLabel(entry->label);
  return sprite;
}

}  // namespace engine

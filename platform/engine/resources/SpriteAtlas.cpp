/*
 * Builds an atlas from its table entry and finds its sprites by name.
 */
#include "platform/engine/resources/SpriteAtlas.h"

#include "platform/engine/resources/SpriteTable.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
    : sprites_(std::move(sprites)) {
  SetName(std::move(name));
}

Sprite* SpriteAtlas::GetSprite(const std::string& name) const {
  // A linear search; when two sprites share a name, the first in table order is returned.
  for (const auto& s : sprites_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
  std::vector<Sprite*> out;
  out.reserve(sprites_.size());
  // The pointers are borrowed: the atlas shares ownership of the sprites, the returned list does
  // not.
  for (const auto& s : sprites_) out.push_back(s.get());
  return out;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadResource(const std::string& path) {
  auto entry = SpriteTable::FindAtlas(path);
  if (!entry) return nullptr;
  std::vector<std::shared_ptr<Sprite>> sprites;
  sprites.reserve(entry->sprites.size());
  for (const auto& s : entry->sprites) {
    // Makes new objects without consulting the resource cache, so a sprite loaded by its own path
    // is a different object.
    sprites.push_back(std::make_shared<Sprite>(s.name, s.size, s.pixelsPerUnit, s.texture));
    sprites.back()->SetLabel(s.label);
  }
  return std::make_shared<SpriteAtlas>(entry->name, std::move(sprites));
}

}  // namespace engine

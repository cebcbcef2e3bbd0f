#pragma once
// The sprite and atlas entries of the data table "Data/Sprites.json" under
// the resources folder, parsed once per folder. Internal to Sprite and
// SpriteAtlas.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math/Vector2.h"

namespace engine {

class SpriteTable {
 public:
  static constexpr const char* FileName = "Data/Sprites.json";

  struct SpriteEntry {
    std::string name;
    Vector2 size;
    float pixelsPerUnit = 100;
    std::string texture;
    std::string label;
  };
  struct AtlasEntry {
    std::string name;
    std::vector<SpriteEntry> sprites;
  };

  static std::optional<SpriteEntry> FindSprite(const std::string& path);
  static std::optional<AtlasEntry> FindAtlas(const std::string& path);
};

}  // namespace engine

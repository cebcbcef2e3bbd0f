/*
 * Reads the sprite table file on the first lookup and answers sprite and atlas lookups by path
 * from memory. Both lookups go through Loaded, which parses the file again when the resource root
 * has changed or the engine's reset hook has emptied the table. Malformed entries are logged and
 * skipped one by one, so the rest of the table stays usable.
 */
#include "platform/engine/resources/SpriteTable.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/resources/Resources.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct Table {
  // The resource root this table was read from, compared on each lookup to notice a change.
  std::string root;
  bool loaded = false;
  std::map<std::string, SpriteTable::SpriteEntry> sprites;
  std::map<std::string, SpriteTable::AtlasEntry> atlases;
};

std::string LastComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Fills all of an entry but its name, which the caller sets. On false `out` may be partly filled,
// so callers discard it.
bool ReadSprite(const json& j, const std::string& texture, SpriteTable::SpriteEntry& out) {
  if (!j.is_object()) return false;
  auto size = j.find("size");
  if (size == j.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() ||
      !(*size)[1].is_number())
    return false;
  out.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
  out.pixelsPerUnit = 100;
  if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
    // A missing scale means 100, but one that is present and not a positive number rejects the
    // entire sprite.
    if (!ppu->is_number() || ppu->get<float>() <= 0) return false;
    out.pixelsPerUnit = ppu->get<float>();
  }
  out.texture = texture;
  // A texture or label of the wrong type is ignored rather than rejecting the sprite: the texture
  // stays the one passed in, the label empty.
  if (auto t = j.find("texture"); t != j.end() && t->is_string()) out.texture = t->get<std::string>();
  if (auto l = j.find("label"); l != j.end() && l->is_string()) out.label = l->get<std::string>();
  return true;
}

void Parse(Table& table, const std::string& text) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(std::string("Sprite table ") + SpriteTable::FileName + " is not a JSON object");
    return;
  }
  if (auto sprites = doc.find("sprites"); sprites != doc.end() && sprites->is_array()) {
    for (const json& j : *sprites) {
      SpriteTable::SpriteEntry e;
      // An entry that is not an object yields end() as well, so one test below covers both cases.
      auto path = j.is_object() ? j.find("path") : j.end();
      if (path == j.end() || !path->is_string() || !ReadSprite(j, "", e)) {
        Log::Warning("Sprite table: skipped a malformed sprite entry");
        continue;
      }
      e.name = LastComponent(path->get<std::string>());
      // A later entry with the same path replaces the earlier one.
      table.sprites[path->get<std::string>()] = std::move(e);
    }
  }
  if (auto atlases = doc.find("atlases"); atlases != doc.end() && atlases->is_array()) {
    for (const json& j : *atlases) {
      auto path = j.is_object() ? j.find("path") : j.end();
      if (path == j.end() || !path->is_string()) {
        Log::Warning("Sprite table: skipped a malformed atlas entry");
        continue;
      }
      SpriteTable::AtlasEntry atlas;
      atlas.name = LastComponent(path->get<std::string>());
      // Without its own "texture", an atlas at "Art/Gifts" passes "Gifts" to its sprites, each of
      // which may still override it.
      std::string texture = atlas.name;
      if (auto t = j.find("texture"); t != j.end() && t->is_string()) texture = t->get<std::string>();
      if (auto list = j.find("sprites"); list != j.end() && list->is_array()) {
        for (const json& s : *list) {
          SpriteTable::SpriteEntry e;
          auto name = s.is_object() ? s.find("name") : s.end();
          if (name == s.end() || !name->is_string() || !ReadSprite(s, texture, e)) {
            Log::Warning("Sprite table: skipped a malformed sprite of atlas " + path->get<std::string>());
            continue;
          }
          e.name = name->get<std::string>();
          atlas.sprites.push_back(std::move(e));
        }
      }
      // Stored even when no sprite was read, so a listed atlas is found empty rather than missing.
      table.atlases[path->get<std::string>()] = std::move(atlas);
    }
  }
}

Table& Loaded() {
  static Table table;
  // The static initialiser registers the hook just once, however often Loaded runs.
  static const bool hooked = [] {
    Engine::AddResetHook([] { table = Table(); });
    return true;
  }();
  (void)hooked;
  if (!table.loaded || table.root != Resources::root()) {
    table = Table();
    table.root = Resources::root();
    // Set before reading, so a missing or malformed file is not opened again on every lookup.
    table.loaded = true;
    std::ifstream in(Resources::FilePath(SpriteTable::FileName), std::ios::binary);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      Parse(table, text.str());
    }
  }
  return table;
}

}  // namespace

std::optional<SpriteTable::SpriteEntry> SpriteTable::FindSprite(const std::string& path) {
  const Table& t = Loaded();
  auto it = t.sprites.find(path);
  if (it == t.sprites.end()) return std::nullopt;
  // Returns a copy, which stays valid when the table is later reloaded or reset.
  return it->second;
}

std::optional<SpriteTable::AtlasEntry> SpriteTable::FindAtlas(const std::string& path) {
  const Table& t = Loaded();
  auto it = t.atlases.find(path);
  if (it == t.atlases.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine

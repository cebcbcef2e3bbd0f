/*
 * Serves sprites by number from one static cache, which GetIconsCount and GetIcon fill through
 * PreLoadIcons whenever it is empty.
 */
#include "economy/rooms/GiftIconsProvider.h"

#include "framework/resources/ResourceLoadTask.h"
#include "platform/engine/loop/Engine.h"

namespace Gameplay::Locations::Rooms {

GiftIconsProvider::Icons& GiftIconsProvider::S() {
  static Icons icons = [] {
    // Added once, when the cache is first used; it empties the cache on an engine reset, so the
    // next call loads again.
    engine::Engine::AddResetHook([] { S() = Icons(); });
    return Icons();
  }();
  return icons;
}

engine::Task<> GiftIconsProvider::PreLoadIcons() {
  if (!S()._atlas) S()._atlas = co_await GamesCore::ResourceLoadTask<engine::SpriteAtlas>::LoadAsync(GiftIconsAtlasPath);
  const engine::SpriteAtlas* atlas = S()._atlas.get();
  if (!atlas) co_return;
  // Filled separately and moved in whole, so overlapping loads replace the list instead of adding
  // each icon twice.
  std::vector<engine::Ref<engine::Sprite>> icons;
  icons.reserve(static_cast<size_t>(atlas->spriteCount()));
  for (engine::Sprite* sprite : atlas->GetSprites()) icons.emplace_back(sprite);
  S()._icons = std::move(icons);
}

engine::Task<int> GiftIconsProvider::GetIconsCount() {
  if (S()._icons.empty()) co_await PreLoadIcons();
  co_return static_cast<int>(S()._icons.size());
}

engine::Task<engine::Sprite*> GiftIconsProvider::GetIcon(int id) {
  if (S()._icons.empty()) co_await PreLoadIcons();
  const auto& icons = S()._icons;
  if (id < 0 || static_cast<size_t>(id) >= icons.size()) co_return nullptr;
  co_return icons[static_cast<size_t>(id)].get();
}

}  // namespace Gameplay::Locations::Rooms

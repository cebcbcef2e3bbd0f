#pragma once
// The templates of the collection window, registered under their resource
// paths: the window "Prefabs/UI/Windows/WindowCollection" (tab 0 the chest
// shop, tab 1 the girls with the girl page) and its avatar cell
// "Prefabs/UI/Collection/AvatarView". The chest cards' templates are not
// registered here (see IChestShopCard).
namespace UI::Windows {

class CollectionTemplates {
 public:
  static constexpr const char* AvatarViewPath = "Prefabs/UI/Collection/AvatarView";

  static void Register();
};

}  // namespace UI::Windows

#pragma once
// The collection window "WindowCollection": the girls met so far as an
// avatar grid (sorted by room, ties in the order she was met) that opens a
// girl's page, and the chest shop of "BoosterShopConfig" (tab 0). Every tile
// change rebuilds the grid and the shop and shows the grid again; every
// wallet change refreshes the girls' chest cards. The chest cards are made
// from the templates named in IChestShopCard, or are stand-ins.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/Signal.h"
#include "framework/signals/SignalSystem.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/WindowTabs.h"
#include "hotel/collection/HelpPopup.h"
#include "hotel/collection/shop/IChestShopCard.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/core/RectTransform.h"

namespace Managers::Configs {
class ConfigManager;
}
namespace Puzzle {
class PuzzleCollection;
struct PuzzleUpdatedSignal;
}
namespace Signals {
struct WalletUpdatedSignal;
}
namespace UI::Puzzles {
class AvatarView;
class GirlPage;
}

namespace UI::Windows {

class CollectionWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr const char* GirlsHint = "UIMetaTexts/HINT_1";
  static constexpr const char* ShopHint = "UIMetaTexts/HINT_2";
  static constexpr int ShopTab = 0;

  // Show that girl's chest card.
  struct SetChestFocus : GameCore::SignalBase {
    int chestId = 0;
  };

  engine::Ref<engine::ui::ScrollRect> shopScrollRect;
  engine::Ref<engine::ui::RectTransform> shopScrollContent;
  std::string shopItem{UI::Puzzles::IChestShopCard::GenericTemplatePath};
  std::string shopNamedItem{UI::Puzzles::IChestShopCard::NamedTemplatePath};
  // Template path of the avatar cell.
  std::string avatarView = "Prefabs/UI/Collection/AvatarView";
  engine::Ref<engine::Transform> avatarScrollContent;
  engine::Ref<engine::GameObject> collectionView;
  engine::Ref<UI::Puzzles::GirlPage> girlInfo;
  engine::Ref<GameCore::UI::WindowSystem::WindowTabs> tabs;
  engine::Ref<HelpPopup> helpPopup;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void Close() override;
  void Back() override;

  void LoadAvatar();
  void InitShop();
  void CreateConfig(const Boosters::BoosterShopConfig& offer);
  void OnCurrencyUpdate(const Signals::WalletUpdatedSignal& signal);
  void OnPuzzleUpdate(const Puzzle::PuzzleUpdatedSignal& signal);
  void OnChestFocus(const SetChestFocus& signal);
  void OnGirlClicked(int id);
  void OnBackClicked();
  void OnCloseClick();
  void OnHelpClick();

  const std::vector<UI::Puzzles::IChestShopCard*>& Items() const { return _items; }
  const std::vector<engine::Ref<UI::Puzzles::AvatarView>>& Avatars() const { return _avatarView; }

 protected:
  void OnDestroy() override;

 private:
  UI::Puzzles::IChestShopCard* CreateCard(const std::string& path);
  void Name(UI::Puzzles::IChestShopCard* card, const Boosters::BoosterShopConfig& offer);
  void Subscribe();
  void Unsubscribe();
  static void DestroyChildren(engine::Transform* parent);

  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzleCollection;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<GameCore::SignalSystem> _signals;
  GameCore::SignalSystem* _subscribed = nullptr;
  std::vector<UI::Puzzles::IChestShopCard*> _items;
  std::vector<engine::Ref<UI::Puzzles::AvatarView>> _avatarView;
};

}  // namespace UI::Windows

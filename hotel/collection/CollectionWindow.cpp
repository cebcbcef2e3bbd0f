/*
 * Builds the avatar grid and the chest shop in Init, and subscribes only after both exist. From
 * then on signals drive the window: a puzzle change destroys and recreates the cells and cards, a
 * wallet change goes through the recorded cards, and a focus request looks up one of them. That
 * record is _items, which holds the girls' cards alone; generic cards are created but not kept
 * there. Both ways out, Close and OnDestroy, drop the subscriptions.
 */
#include "hotel/collection/CollectionWindow.h"

#include <algorithm>

#include "economy/puzzle/PuzzleCollection.h"
#include "framework/configs/ConfigManager.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "hotel/collection/GirlPage.h"
#include "hotel/collection/shop/BoosterShopCollection.h"
#include "hotel/collection/shop/ChestShopStandInCard.h"
#include "hotel/collection/views/AvatarView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows {

void CollectionWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                            const GameCore::UI::WindowSystem::WindowArgs&) {
  _wManager = winManager;
  LoadAvatar();
  InitShop();
  Subscribe();
}

void CollectionWindow::Subscribe() {
  // A second call must not register the handlers twice. Without a bus _subscribed stays null, so a
  // later call can still subscribe.
  if (_subscribed) return;
  if (GameCore::SignalSystem* bus = _signals.Value()) {
    bus->Subscribe<SetChestFocus>(engine::Bind<&CollectionWindow::OnChestFocus>(this));
    bus->Subscribe<Puzzle::PuzzleUpdatedSignal>(engine::Bind<&CollectionWindow::OnPuzzleUpdate>(this));
    bus->Subscribe<Signals::WalletUpdatedSignal>(engine::Bind<&CollectionWindow::OnCurrencyUpdate>(this));
    _subscribed = bus;
  }
}

void CollectionWindow::Unsubscribe() {
  // The stored pointer is used only while it is still the registered bus; if the bus was replaced
  // or is gone, it is just forgotten.
  if (_subscribed && _subscribed == _signals.Value()) {
    _subscribed->Unsubscribe<SetChestFocus>(engine::Bind<&CollectionWindow::OnChestFocus>(this));
    _subscribed->Unsubscribe<Puzzle::PuzzleUpdatedSignal>(engine::Bind<&CollectionWindow::OnPuzzleUpdate>(this));
    _subscribed->Unsubscribe<Signals::WalletUpdatedSignal>(engine::Bind<&CollectionWindow::OnCurrencyUpdate>(this));
  }
  _subscribed = nullptr;
}

void CollectionWindow::OnDestroy() { Unsubscribe(); }

void CollectionWindow::Close() {
  // Signals stop before the hiding starts, so none rebuilds the grid or the shop meanwhile. The
  // later call from OnDestroy then finds _subscribed null and does nothing.
  Unsubscribe();
  Disappear(true);
}

void CollectionWindow::Back() { Close(); }

void CollectionWindow::OnCloseClick() { Close(); }

void CollectionWindow::DestroyChildren(engine::Transform* parent) {
  if (!parent) return;
  // Loops over a copy of the child list, so changes to the parent's own list cannot disturb the
  // iteration.
  const std::vector<engine::Transform*> children = parent->children();
  for (engine::Transform* child : children) {
    // Out of the layout at once; destroyed at the end of the frame.
    child->gameObject()->SetActive(false);
    engine::Object::Destroy(child->gameObject());
  }
}

// Also returns the window to the grid, hiding an open girl page. It adds cells without removing
// old ones, so a rebuild has to call DestroyChildren first.
void CollectionWindow::LoadAvatar() {
  if (girlInfo) girlInfo->gameObject()->SetActive(false);
  if (collectionView) collectionView->SetActive(true);
  _avatarView.clear();
  const Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value();
  if (!puzzles) return;
  // Sorted as a copy, which leaves the collection's own priority order as it is. The stable sort
  // is what keeps that order among girls of the same room.
  std::vector<int> ids = puzzles->puzzlePriority;
  std::stable_sort(ids.begin(), ids.end(), [puzzles](int a, int b) {
    return puzzles->GetRoomIdByPuzzleId(a) < puzzles->GetRoomIdByPuzzleId(b);
  });
  const engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>(avatarView);
  for (int id : ids) {
    if (id < 0 || id >= static_cast<int>(puzzles->puzzles.size()) || !puzzles->puzzles[id]) {
      engine::Log::Warning("CollectionWindow: no girl " + std::to_string(id));
      continue;
    }
    const auto& holder = puzzles->puzzles[id];
    std::shared_ptr<Puzzle::Puzzle> current = holder->CurrentPuzzle();
    if (!current || !prefab) continue;
    engine::GameObject* object = engine::Instantiate(prefab, avatarScrollContent.get());
    auto* view = object ? object->GetComponent<UI::Puzzles::AvatarView>() : nullptr;
    if (!view) continue;
    object->SetName("Girl " + std::to_string(id + 1));
    // A completed current picture counts as one level more: at puzzleLevel 2 the cell gets 2 while
    // the picture is unfinished and 3 once it is completed.
    const int level = current->puzzleLevel + (current->IsPuzzleCompleted() ? 1 : 0);
    view->Init(id, level, holder->isUnlocked);
    // The click handler holds a checked reference instead of a bare this, so a click that comes
    // after the window is gone does nothing.
    engine::Ref<CollectionWindow> self(this);
    view->onClick = [self, id] {
      if (self) self->OnGirlClicked(id);
    };
    view->ShowIncome();
    _avatarView.emplace_back(view);
  }
}

UI::Puzzles::IChestShopCard* CollectionWindow::CreateCard(const std::string& path) {
  engine::Transform* parent = shopScrollContent.get();
  if (engine::Resources::HasPrefab(path)) {
    if (const engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>(path)) {
      engine::GameObject* object = engine::Instantiate(prefab, parent);
      if (auto* card = object ? object->GetComponentInChildren<UI::Puzzles::IChestShopCard>(true) : nullptr) {
        return card;
      }
      engine::Log::Warning("CollectionWindow: " + path + " builds no chest card; a stand-in takes its place");
      if (object) engine::Object::Destroy(object);
    }
  }
  UI::Puzzles::ChestShopStandInCard* card = engine::Build([&] {
    return UI::Puzzles::ChestShopStandInCard::Create(parent)->gameObject();
  })->GetComponent<UI::Puzzles::ChestShopStandInCard>();
  return card;
}

void CollectionWindow::Name(UI::Puzzles::IChestShopCard* card, const Boosters::BoosterShopConfig& offer) {
  // Named by its offer, so each card has a path of its own.
  if (auto* component = dynamic_cast<engine::Component*>(card)) {
    // The card component may sit below the root of its template, so this climbs to the direct
    // child of the shop content and names that one.
    engine::Transform* t = component->transform();
    while (t->parent() && t->parent() != shopScrollContent.get()) t = t->parent();
    t->gameObject()->SetName("Chest " + std::to_string(offer.chestId));
  }
}

// Only appends cards, in the order of the configuration; without a configuration the shop gets
// none.
void CollectionWindow::InitShop() {
  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  std::shared_ptr<Boosters::BoosterShopCollection> shop =
      configs ? configs->TryGetConfig<Boosters::BoosterShopCollection>(Boosters::BoosterShopCollection::ConfigName) : nullptr;
  if (!shop) {
    engine::Log::Warning("CollectionWindow: no chest offers");
    return;
  }
  for (const Boosters::BoosterShopConfig& offer : shop->configs) CreateConfig(offer);
}

void CollectionWindow::CreateConfig(const Boosters::BoosterShopConfig& offer) {
  // Only -1 means generic. Any other negative value falls through to the range check below and is
  // logged as an unknown girl.
  if (offer.additionalId == -1) {
    if (UI::Puzzles::IChestShopCard* card = CreateCard(shopItem)) {
      Name(card, offer);
      card->Init(offer);
    }
    return;
  }
  const Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value();
  if (!puzzles || offer.additionalId < 0 || offer.additionalId >= static_cast<int>(puzzles->puzzles.size()) ||
      !puzzles->puzzles[offer.additionalId]) {
    engine::Log::Warning("CollectionWindow: chest offer " + std::to_string(offer.chestId) + " for an unknown girl " +
                         std::to_string(offer.additionalId));
    return;
  }
  const auto& holder = puzzles->puzzles[offer.additionalId];
  const auto& priority = puzzles->puzzlePriority;
  // No card for a girl whose chest cannot be bought, whose pictures are all complete, or who is
  // missing from the priority list. These are normal states, so nothing is logged.
  if (!holder->CanBuyChest() || holder->IsPuzzleComplete() ||
      std::find(priority.begin(), priority.end(), offer.additionalId) == priority.end())
    return;
  if (UI::Puzzles::IChestShopCard* card = CreateCard(shopNamedItem)) {
    Name(card, offer);
    card->Init(offer);
    // Recorded so that wallet updates and focus requests can reach the card.
    _items.push_back(card);
  }
}

void CollectionWindow::OnCurrencyUpdate(const Signals::WalletUpdatedSignal&) {
  // Iterates over a copy, so the loop stays valid if a card's refresh changes _items.
  const std::vector<UI::Puzzles::IChestShopCard*> items = _items;
  for (UI::Puzzles::IChestShopCard* card : items)
    if (card) card->UpdateCurrency();
}

void CollectionWindow::OnPuzzleUpdate(const Puzzle::PuzzleUpdatedSignal&) {
  DestroyChildren(avatarScrollContent.get());
  LoadAvatar();
  DestroyChildren(shopScrollContent.get());
  // Cleared before InitShop, which appends. The old pointers belong to cards just handed to
  // Destroy and must not be used again.
  _items.clear();
  InitShop();
}

// GirlPage fires this with the girl's index in chestId, so it is matched against ChestSubtype()
// and not against an offer's chestId. The first match wins; the other cards lose their highlight,
// even when nothing matches.
void CollectionWindow::OnChestFocus(const SetChestFocus& signal) {
  GameCore::UI::WindowSystem::WindowTabs* group = tabs.get();
  if (!group) return;
  // Done before the search, so the shop tab comes up even if the girl has no card.
  group->SetTabActive(ShopTab);
  engine::ui::RectTransform* content = shopScrollContent.get();
  // The horizontal position is carried over unchanged; only y is moved. A card at local y -300
  // puts the content at y 300.
  const float x = content ? content->localPosition().x : 0;
  UI::Puzzles::IChestShopCard* target = nullptr;
  engine::Transform* targetTransform = nullptr;
  for (size_t i = 0; i < _items.size(); ++i) {
    UI::Puzzles::IChestShopCard* card = _items[i];
    if (!target && card->ChestSubtype() == signal.chestId) {
      target = card;
      if (auto* component = dynamic_cast<engine::Component*>(card)) targetTransform = component->transform();
      continue;
    }
    card->ShowHighlight(false);
  }
  if (!target) {
    engine::Log::Warning("Couldn't find item " + std::to_string(signal.chestId));
    return;
  }
  if (content && targetTransform) {
    // Brings the card to the top of the shop's view.
    const float y = -(targetTransform->localPosition().y);
    content->SetLocalPosition({x, y, 0});
  }
  target->ShowHighlight(true);
}

void CollectionWindow::OnGirlClicked(int id) {
  if (collectionView) collectionView->SetActive(false);
  if (girlInfo) {
    girlInfo->gameObject()->SetActive(true);
    // Filled after activation, so the page's object is already switched on when its Init forces
    // the layout.
    girlInfo->Init(id);
  }
}

void CollectionWindow::OnBackClicked() {
  if (girlInfo) girlInfo->gameObject()->SetActive(false);
  if (collectionView) collectionView->SetActive(true);
}

void CollectionWindow::OnHelpClick() {
  HelpPopup* help = helpPopup.get();
  if (!help) return;
  // The hint follows what is visible: the shop's text if its content is active in the hierarchy,
  // otherwise the girls' text. The text is set before the popup is enabled.
  const bool shopShown = shopScrollContent && shopScrollContent->gameObject()->activeInHierarchy();
  help->Init(engine::LocalizationManager::GetTranslation(shopShown ? ShopHint : GirlsHint));
  help->Enable();
}

}  // namespace UI::Windows

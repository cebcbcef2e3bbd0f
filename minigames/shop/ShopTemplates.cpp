/*
 * Builds the shop's prefabs in code: the upgrade and premium cards, two chest cards and the shop
 * window with its five tabs. Register ties each path to a builder function, and other code then
 * loads the prefab by that path, as ShopItemView::Clone does. The builders create rects, add
 * components and assign the components' public fields; BuildCard and CreatePage hold the layout
 * shared by cards and by pages. Registration has to come before the first load of a path, which
 * PrePoolObjects sees to for itself.
 */
#include "minigames/shop/ShopTemplates.h"

#include <string>

#include "framework/ui/window/TabItem.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowTabs.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/common/UiParts.h"
#include "minigames/shop/ShopInAppPage.h"
#include "minigames/shop/ShopItem.h"
#include "minigames/shop/ShopItemPremiumView.h"
#include "minigames/shop/ShopItemUpgradeView.h"
#include "minigames/shop/ShopMainPage.h"
#include "minigames/shop/ShopPremiumPage.h"
#include "minigames/shop/ShopUpgradesPage.h"
#include "minigames/shop/ShopWindow.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/store/Store.h"
#include "platform/services/store/StoreButton.h"
#include "platform/ui/layout/GridLayoutGroup.h"

namespace UI::Windows::Shop {
namespace {

using GameCore::UI::WindowSystem::TabItem;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTabs;
using GameCore::UI::WindowSystem::WindowTemplate;
using Minigames::UiParts;
using engine::Vector2;

// In the page grid 4 cards of 330 with 3 gaps of 20 take 1380 of the 1400 width, and 3 rows of 250
// with 2 gaps take 790 of the 800 height. A change to one size has to keep these sums.
constexpr Vector2 PanelSize{1500, 1000};
constexpr Vector2 CardSize{330, 250};
constexpr Vector2 PageSize{1400, 800};

// The parts every card has; the buy button shows the price.
template <class View>
View* BuildCard(const char* name) {
  auto* root = UiParts::CreateRect(name, nullptr, {0, 0}, CardSize);
  auto* back = root->gameObject()->AddComponent<engine::ui::Image>();
  back->SetColor({0.25f, 0.2f, 0.32f, 1});
  // Background and pictures take no touches, which leaves them to the buy button.
  back->SetRaycastTarget(false);
  View* view = root->gameObject()->template AddComponent<View>();
  view->title = WindowTemplate::CreateLabel("Title", root, "", {0, 95}, {310, 40}, 26);
  view->description = WindowTemplate::CreateLabel("Description", root, "", {40, 30}, {240, 80}, 20);
  view->image = UiParts::CreateImage("Image", root, "", {-120, 30}, {70, 70});
  view->image->SetRaycastTarget(false);
  engine::ui::Button* buy = nullptr;
  // Decided at compile time, because the upgrade view has no iapRequest field and the other branch
  // would not compile for it.
  if constexpr (std::is_same_v<View, Items::ShopItemPremiumView>) {
    GameCore::UI::IAPRequestButton* gate =
        UiParts::CreateGemsButton("BuyButton", root, engine::LocalizationManager::GetTranslation("Buttons/BUY"), {60, -70},
                                  {180, 80});
    view->iapRequest = gate;
    buy = gate;
  } else {
    // No click handler is passed; ShopItemView::Awake adds its own.
    buy = WindowTemplate::CreateButton("BuyButton", root, "Buttons/BUY", {60, -70}, {180, 80}, {});
  }
  view->button = buy;
  // The price stays readable while the button is off.
  view->price = WindowTemplate::CreateLabel("Price", root, "", {-100, -70}, {120, 60}, 28);
  view->currencyIcon = UiParts::CreateImage("CurrencyIcon", root, "", {-150, -70}, {40, 40});
  view->currencyIcon->SetRaycastTarget(false);
  view->grayScaleMaterial = "Materials/UI/Grayscale";
  // The currency icon is left out, like the price, so the cost keeps its look on a greyed card.
  view->grayScaleItems = {buy->image(), view->image};
  return view;
}

engine::GameObject* BuildUpgradeView() {
  auto* view = BuildCard<Items::ShopItemUpgradeView>(Items::ShopItemUpgradeView::PoolGroup);
  // The order matters: an upgrade's iconId is the index, so 0 is Coins and 4 is FutureMultiplier.
  // Inserting a sprite shifts the ids after it.
  for (const char* icon : {"Art/Minigames/Rewards/Coins", "Art/Minigames/Rewards/Hearts", "Art/Minigames/Rewards/Lips",
                           "Art/Minigames/Rewards/Multiplier", "Art/Minigames/Rewards/FutureMultiplier"})
    view->icons.emplace_back(UiParts::Sprite(icon));
  // These two replace icon 2 for room income: even rooms show the lips, odd rooms the multiplier
  // picture.
  view->lipstickIcon = UiParts::Sprite("Art/Minigames/Rewards/Lips");
  view->perfumeIcon = UiParts::Sprite("Art/Minigames/Rewards/Multiplier");
  return view->gameObject();
}

engine::GameObject* BuildPremiumView() {
  auto* view = BuildCard<Items::ShopItemPremiumView>(Items::ShopItemPremiumView::PoolGroup);
  for (int i = 0; i < 3; ++i) view->timeSkipIcons.emplace_back(UiParts::Sprite("Art/Minigames/Rewards/TimeSkip"));
  return view->gameObject();
}

// A page of cards in a grid; shown by its tab.
template <class Page>
Page* CreatePage(const char* name, engine::Transform* parent) {
  // Shifted down by 80, the page reaches from 320 to -480 in the panel, which leaves the strip
  // above it for the tabs at 380 and the title at 460.
  auto* rect = UiParts::CreateRect(name, parent, {0, -80}, PageSize);
  auto* grid = rect->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
  grid->SetCellSize(CardSize);
  grid->SetSpacing({20, 20});
  grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(4);
  Page* page = rect->gameObject()->template AddComponent<Page>();
  // The page's own rect is the content, so cards parented to it fall into the grid; BuildInAppPage
  // changes this for its page.
  page->content = rect;
  return page;
}

void BuildInAppPage(Pages::ShopInAppPage* page) {
  // Kept before content is pointed at the new products rect, because the ad button and the reward
  // label still go under the page's own rect.
  engine::Transform* root = page->content.get();
  page->content = UiParts::CreateRect("Products", root, {0, 0}, PageSize);
  // The page's own layout: the grid belongs to the products.
  if (auto* grid = root->gameObject()->GetComponent<engine::ui::GridLayoutGroup>()) grid->SetEnabled(false);
  int i = 0;
  const engine::ProductCatalog catalogue = engine::ProductCatalog::LoadDefault();
  for (const engine::ProductCatalogItem& item : catalogue.allProducts()) {
    // Four to a row, 340 apart across and 270 down: product 5 is in column 1 of row 1, at x -510 +
    // 340 = -170 and y 250 - 270 = -20.
    const Vector2 at{-510.f + 340.f * static_cast<float>(i % 4), 250.f - 270.f * static_cast<float>(i / 4)};
    engine::ui::Button* buy =
        WindowTemplate::CreateButtonWithText("Product" + std::to_string(i), page->content.get(), "", at, {320, 240}, {});
    // Lifts the button's own label from the middle, where the description goes, so that title,
    // description and price stand one below the other.
    UiParts::LabelOf(buy)->rectTransform()->SetAnchoredPosition({0, 60});
    auto* store = buy->gameObject()->AddComponent<engine::StoreButton>();
    store->productId = item.id;
    store->titleText = UiParts::LabelOf(buy);
    store->descriptionText = WindowTemplate::CreateLabel("Description", buy->transform(), "", {0, 0}, {300, 60}, 22);
    store->priceText = WindowTemplate::CreateLabel("Price", buy->transform(), "", {0, -70}, {300, 60}, 30);
    store->onPurchaseComplete.Add(engine::Bind<&Pages::ShopInAppPage::OnPurchaseCompleted>(page));
    store->onPurchaseFailed.Add(engine::Bind<&Pages::ShopInAppPage::OnProductPurchaseFailed>(page));
    ++i;
  }
  // Placed on the page's rect, not among the products: its top edge at -280 lies below two product
  // rows, which end at -140.
  engine::ui::Button* video = WindowTemplate::CreateButton("AdButton", root, "Buttons/WATCH_VIDEO_CRYSTALS", {0, -330},
                                                           {420, 100},
                                                           engine::Bind<&Pages::ShopInAppPage::ButtonWatchVideoClicked>(page));
  page->adButton = video;
  page->rewardedText = WindowTemplate::CreateLabel("Rewarded", root, "", {330, -330}, {200, 60}, 30);
}

// A chest card of the collection's chest shop; a girl's card has a highlight.
engine::GameObject* BuildChestCard(bool named) {
  auto* root = UiParts::CreateRect(named ? "NamedChestCard" : "ChestCard", nullptr, {0, 0}, {300, 420});
  auto* back = root->gameObject()->AddComponent<engine::ui::Image>();
  back->SetColor({0.25f, 0.2f, 0.32f, 1});
  back->SetRaycastTarget(false);
  auto* card = root->gameObject()->AddComponent<ShopItem>();
  card->title = WindowTemplate::CreateLabel("Title", root, "", {0, 175}, {280, 50}, 28);
  card->mainImage = UiParts::CreateImage("Picture", root, "", {0, 70}, {160, 140});
  card->mainImage->SetRaycastTarget(false);
  card->additionaSprite = UiParts::CreateImage("Tile", root, "", {100, 120}, {60, 60});
  card->additionaSprite->SetRaycastTarget(false);
  card->normalTile = UiParts::Sprite("Art/Minigames/Daily/Tile");
  card->goldTile = UiParts::Sprite("Art/Minigames/Daily/TileGold");
  for (int i = 0; i < 2; ++i)
    card->descriptions.emplace_back(
        WindowTemplate::CreateLabel("Description" + std::to_string(i), root, "", {0, -40.f - 40.f * static_cast<float>(i)},
                                    {280, 40}, 20));
  GameCore::UI::IAPRequestButton* buy = UiParts::CreateGemsButton("BuyButton", root, "", {0, -170}, {240, 70});
  card->appRequest = buy;
  // The price is written on the button's own label, so the button starts with an empty text.
  card->priceText = UiParts::LabelOf(buy);
  card->priceType = UiParts::CreateImage("CurrencyIcon", buy->transform(), "", {-95, 0}, {40, 40});
  card->priceType->SetRaycastTarget(false);
  card->currencyASprite = UiParts::Sprite("Art/Minigames/Rewards/Coins");
  card->currencyCSprite = UiParts::Sprite("Art/Minigames/Rewards/Crystals");
  card->disabledMaterial = "Materials/UI/Grayscale";
  card->imagesToDisable = {buy->image(), card->mainImage};
  // The glow covers the whole card, buy button included, so with raycasts on it could take the
  // touches meant for that button. The generic card leaves highlight unassigned here.
  if (named) {
    auto* glow = UiParts::CreateRect("Highlight", root, {0, 0}, {300, 420});
    auto* frame = glow->gameObject()->AddComponent<engine::ui::Image>();
    frame->SetColor({1, 0.85f, 0.3f, 0.35f});
    frame->SetRaycastTarget(false);
    card->highlight = glow->gameObject();
  }
  return root->gameObject();
}

engine::GameObject* BuildShopWindow() {
  auto* window = WindowTemplate::CreateRoot<ShopWindow>(WindowsList::ShopWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "Buttons/SHOP", {0, 460}, {600, 60}, 44);

  auto* main = CreatePage<Pages::ShopMainPage>("MainPage", panel);
  auto* coins = CreatePage<Pages::ShopUpgradesPage>("UpgradesA", panel);
  // The coin and heart pages are the same type; only currencyType tells them apart.
  coins->currencyType = Currency::CurrencyType::A;
  auto* hearts = CreatePage<Pages::ShopUpgradesPage>("UpgradesB", panel);
  hearts->currencyType = Currency::CurrencyType::B;
  auto* premium = CreatePage<Pages::ShopPremiumPage>("PremiumPage", panel);
  premium->currencyType = Currency::CurrencyType::C;
  auto* crystals = CreatePage<Pages::ShopInAppPage>("InAppPage", panel);
  BuildInAppPage(crystals);
  // The front page copies the best card of these three in this order; the in-app page is not among
  // them.
  main->pages = {engine::Ref<Pages::ShopPage>(coins), engine::Ref<Pages::ShopPage>(hearts),
                 engine::Ref<Pages::ShopPage>(premium)};
  // Has to keep the order of the terms below, as tab i opens pages[i].
  window->pages = {engine::Ref<Pages::ShopPage>(main), engine::Ref<Pages::ShopPage>(coins),
                   engine::Ref<Pages::ShopPage>(hearts), engine::Ref<Pages::ShopPage>(premium),
                   engine::Ref<Pages::ShopPage>(crystals)};

  auto* tabsRow = UiParts::CreateRect("Tabs", panel, {0, 380}, {1400, 80});
  auto* tabs = tabsRow->gameObject()->AddComponent<WindowTabs>();
  tabs->_selectedColor = {1, 0.85f, 0.3f, 1};
  const char* terms[] = {"UIMetaHeads/SHOP_MAIN", "UIMetaHeads/SHOP_UPGRADES", "UIMetaHeads/SHOP_HEARTS",
                         "UIMetaHeads/SHOP_PREMIUM", "UIMetaHeads/SHOP_CRYSTALS"};
  // Tab centres run from -560 to 560 in steps of 280, leaving 20 between tabs 260 wide. The 5 has
  // to match the number of pages and of terms, since both are indexed with i.
  for (int i = 0; i < 5; ++i) {
    engine::ui::Button* button =
        WindowTemplate::CreateButton("Tab" + std::to_string(i), tabsRow, terms[i], {-560.f + 280.f * static_cast<float>(i), 0},
                                     {260, 70}, {});
    auto* tab = button->gameObject()->AddComponent<TabItem>();
    tab->button = button;
    tab->image = button->image();
    tab->text = UiParts::LabelOf(button);
    tab->content = window->pages[static_cast<size_t>(i)]->gameObject();
    tabs->tabItems.emplace_back(tab);
  }
  tabs->defaultTab = tabs->tabItems.front();
  window->windowTabs = tabs;

  // At 710, 460 the 80 by 80 button fills the top right corner of the panel, whose edges are at
  // 750 and 500. Its click goes to the window bar.
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {710, 460}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

}  // namespace

// Passes builder functions, not finished objects. UpgradeViewPath is what
// ShopItemUpgradeView::TemplatePath returns, and PremiumViewPath is what ShopPremiumPage
// instantiates when the pool gives no view.
void ShopTemplates::Register() {
  UiParts::RegisterTemplate(UpgradeViewPath, &BuildUpgradeView);
  UiParts::RegisterTemplate(PremiumViewPath, &BuildPremiumView);
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WindowsList::ShopWindow), &BuildShopWindow);
  // One builder serves both chest paths; the lambdas fix its flag, as the other registered
  // builders take no arguments.
  UiParts::RegisterTemplate(std::string(::UI::Puzzles::IChestShopCard::GenericTemplatePath), [] { return BuildChestCard(false); });
  UiParts::RegisterTemplate(std::string(::UI::Puzzles::IChestShopCard::NamedTemplatePath), [] { return BuildChestCard(true); });
}

std::vector<GameCore::Pool::PrePoolObject> ShopTemplates::PrePoolObjects() {
  // The upgrade path stands for the whole set, as Register adds the templates together. The check
  // has to come before the loads below, which ask for two of them.
  if (!engine::Resources::HasPrefab(UpgradeViewPath)) Register();
  return {GameCore::Pool::PrePoolObject{engine::Resources::Load<engine::Prefab>(UpgradeViewPath), 0},
          GameCore::Pool::PrePoolObject{engine::Resources::Load<engine::Prefab>(PremiumViewPath), 0}};
}

}  // namespace UI::Windows::Shop

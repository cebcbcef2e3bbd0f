/*
 * Checks shop cards on their own and the pages of the whole shop window. A chest purchase runs in
 * two stages: the click checks the balance, counts the chest, fires the purchase signal and opens
 * the popup, and the later chest-opened signal takes the money. Upgrades are charged at once by
 * the upgrades page, which the main page also buys through. Wallet, chest counts and signal bus
 * are shared within a test, so earlier purchases affect later prices and balances.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "hotel/collection/shop/BoosterShopConfig.h"
#include "hotel/collection/shop/IChestShopCard.h"
#include "minigames/common/UiParts.h"
#include "minigames/shop/ShopItem.h"
#include "minigames/shop/ShopItemUpgradeView.h"
#include "minigames/shop/ShopMainPage.h"
#include "minigames/shop/ShopUpgradesPage.h"
#include "minigames/shop/ShopWindow.h"
#include "platform/ui/events/EventSystem.h"
#include "tests/minigames/support/MinigamesTest.h"

namespace minigames_test {
namespace {

using UI::Windows::Shop::ShopItem;
using UI::Windows::Shop::ShopWindow;
using UI::Windows::Shop::Items::ShopItemUpgradeView;
using UI::Windows::Shop::Pages::ShopMainPage;
using UI::Windows::Shop::Pages::ShopUpgradesPage;

// The fixed item id 7 comes back as the chest type in the purchase signal and as the popup's first
// argument. An additional id of -1 means the chest belongs to no girl.
Boosters::BoosterShopConfig Offer(int chestId, const std::string& formula, Currency::CurrencyType currency,
                                  int additionalId = -1) {
  Boosters::BoosterShopConfig offer;
  offer.chestId = chestId;
  offer.itemId = 7;
  offer.nameKey = "Shop/CHEST_RARE";
  offer.descriptionKeys.push_back("Shop/CHEST_RARE_DESC");
  offer.priceFormula = formula;
  offer.currencyType = currency;
  offer.additionalId = additionalId;
  return offer;
}

// Hotel-wide income upgrades (no room needed), out of price order.
std::string UpgradesConfig() {
  // Ids run from 1 to 5 in this order while sort priorities run from 5 down to 1. Equal prices
  // therefore resolve differently by configuration order and by priority: at 100, id 2 comes first
  // by order but id 4 by priority.
  const int prices[] = {300, 100, 300, 100, 50};
  std::string list;
  for (int i = 0; i < 5; ++i)
    list += std::string(i ? "," : "") + R"({"sortPriority":)" + std::to_string(5 - i) + R"(,"id":)" + std::to_string(i + 1) +
            R"(,"upgradeType":2,"price":[")" + std::to_string(prices[i]) +
            R"("],"titleKey":"UIMetaTexts/UP_3","descKey":"Upgrade description/UP_DES_3","iconId":0,"values":["0","2"]})";
  return R"({"upgrades":[)" + list + "]}";
}

class ShopPagesTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    // The upgrade list is put in place before StartRooms, so whatever that call brings up already
    // finds these five upgrades.
    configs->SetLocalConfig("UpgradesConfigA", UpgradesConfig());
    StartRooms();
  }
  // Builds a new card from the named or the generic template, gives it the offer and runs one
  // frame before handing it back. It returns null if the template yields no object or no ShopItem,
  // so tests that go on using the card assert on it first.
  ShopItem* Card(const Boosters::BoosterShopConfig& offer, bool named = false) {
    const std::string path{named ? UI::Puzzles::IChestShopCard::NamedTemplatePath
                                 : UI::Puzzles::IChestShopCard::GenericTemplatePath};
    engine::GameObject* made = Minigames::UiParts::Create(Minigames::UiParts::Template(path), canvas->transform());
    EXPECT_NE(made, nullptr);
    ShopItem* card = made ? made->GetComponent<ShopItem>() : nullptr;
    if (card) card->Init(offer);
    engine::Engine::RunFrames(1);
    return card;
  }
  // A view without an upgrade is listed as -1 instead of being skipped, so positions in the result
  // match positions on the page.
  static std::vector<int> Ids(const ShopUpgradesPage* page) {
    std::vector<int> ids;
    for (const auto& view : page->ItemViews()) ids.push_back(view && view->Upgrade() ? view->Upgrade()->id : -1);
    return ids;
  }
};

TEST_F(ShopPagesTest, AGenericChestIsPricedByChestsBoughtAndAGirlChestByHerLocation) {
  EXPECT_EQ(Card(Offer(0, "250*2^{0}", CurrencyType::A))->Price(), BigInteger(250));
  // The number of chests of this kind already bought fills {0}: none gives 250*2^0 = 250, one
  // gives 500, two give 1000.
  puzzles->AddChestCount(0);
  EXPECT_EQ(Card(Offer(0, "250*2^{0}", CurrencyType::A))->Price(), BigInteger(500));
  puzzles->AddChestCount(0);
  EXPECT_EQ(Card(Offer(0, "250*2^{0}", CurrencyType::A))->Price(), BigInteger(1000));
  // Other kinds count apart.
  EXPECT_EQ(Card(Offer(1, "250*2^{0}", CurrencyType::A))->Price(), BigInteger(250));
  // For a girl's chest {0} is the location of her room instead of a purchase count, so location 2
  // would give 10*(2+1) = 30.
  for (int girl : {0, 9, 20}) {
    const int location = puzzles->GetLocationIdByRoomId(girl);
    EXPECT_EQ(Card(Offer(3, "10*({0}+1)", CurrencyType::C, girl), true)->Price(), BigInteger(10 * (location + 1))) << girl;
  }
  // A formula that cannot be evaluated yields a price of 0 and does not stop the card from being
  // created.
  EXPECT_EQ(Card(Offer(3, "10*(", CurrencyType::C))->Price(), BigInteger(0));
}

TEST_F(ShopPagesTest, ACoinCardIsGreyedWhileTheCoinsFallShort) {
  ShopItem* card = Card(Offer(0, "250", CurrencyType::A));
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->appRequest->interactable());
  // Exactly the price is enough and one coin less is not. The card is told to refresh by hand
  // after each change of the wallet.
  wallet->SetCurrency(BigInteger(250), CurrencyType::A);
  card->UpdateCurrency();
  EXPECT_TRUE(card->appRequest->interactable());
  wallet->SetCurrency(BigInteger(249), CurrencyType::A);
  card->UpdateCurrency();
  EXPECT_FALSE(card->appRequest->interactable());
  // A crystal card stays live: its gate offers crystals instead.
  ShopItem* crystals = Card(Offer(1, "40", CurrencyType::C));
  EXPECT_TRUE(crystals->appRequest->interactable());
  // The button is given the crystal price itself, which it needs to know how much is missing when
  // tapped.
  EXPECT_EQ(crystals->appRequest->gemsAmount, BigInteger(40));
}

TEST_F(ShopPagesTest, TheClickChecksTheBalanceAndTheChargeWaitsForTheChestToOpen) {
  Recorder<Signals::ChestPurchasedSignal> bought(*bus);
  ShopItem* card = Card(Offer(1, "40", CurrencyType::C));
  ASSERT_NE(card, nullptr);
  // One crystal short of the price: the click must leave no popup, no signal and no raised chest
  // count, only the log line.
  SetCrystals(39);
  card->OnClick();
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(log.Contains("Not enough currency"));
  EXPECT_TRUE(RecordingPopup::Openings().empty());
  EXPECT_EQ(bought.count(), 0u);
  EXPECT_EQ(puzzles->GetChestOpenedCount(1), 0);

  SetCrystals(100);
  // Two taps in one frame: one chest, one count, one charge.
  card->OnClick();
  card->OnClick();
  engine::Engine::RunFrames(2);
  ASSERT_EQ(RecordingPopup::Openings().size(), 1u);
  // An ordinary chest passes two arguments, item id then chest id; a girl's chest adds a third.
  ASSERT_EQ(RecordingPopup::Openings()[0].size(), 2u);
  EXPECT_EQ(std::any_cast<int>(RecordingPopup::Openings()[0][0]), 7);
  EXPECT_EQ(std::any_cast<int>(RecordingPopup::Openings()[0][1]), 1);
  ASSERT_EQ(bought.count(), 1u);
  EXPECT_EQ(bought.fired[0].chestId, 1);
  EXPECT_EQ(bought.fired[0].chestType, 7);
  EXPECT_EQ(puzzles->GetChestOpenedCount(1), 1);
  // The purchase is already counted and announced, yet the balance is untouched until the chest
  // opens.
  EXPECT_EQ(Crystals(), BigInteger(100));

  // The opening signal takes the 40 crystals, 100 - 40 = 60. A card that kept listening would take
  // the balance to 20 on the second signal.
  bus->Fire(Signals::ChestOpenedSignal{});
  EXPECT_EQ(Crystals(), BigInteger(60));
  // Only the next opening is this card's.
  bus->Fire(Signals::ChestOpenedSignal{});
  EXPECT_EQ(Crystals(), BigInteger(60));
  // Opened, the card sells again.
  windows->GetWindow("BoosterPopup")->Close();
  // Time has to pass after the popup closes before the card is clicked again; this click then
  // counts as a second purchase.
  engine::Engine::RunFor(1);
  card->OnClick();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(RecordingPopup::Openings().size(), 2u);
  EXPECT_EQ(puzzles->GetChestOpenedCount(1), 2);
}

TEST_F(ShopPagesTest, AGirlChestPassesHerIdAndADestroyedCardChargesNothing) {
  SetCrystals(100);
  ShopItem* card = Card(Offer(5, "10", CurrencyType::C, 9), true);
  ASSERT_NE(card, nullptr);
  card->OnClick();
  engine::Engine::RunFrames(2);
  ASSERT_EQ(RecordingPopup::Openings().size(), 1u);
  ASSERT_EQ(RecordingPopup::Openings()[0].size(), 3u);
  EXPECT_EQ(std::any_cast<int>(RecordingPopup::Openings()[0][2]), 9);
  engine::Object::Destroy(card->gameObject());
  // The frames let the destruction take effect before the signal is fired. The pending charge must
  // go with the card, so the balance stays at 100.
  engine::Engine::RunFrames(2);
  bus->Fire(Signals::ChestOpenedSignal{});
  EXPECT_EQ(Crystals(), BigInteger(100));
}

TEST_F(ShopPagesTest, TheUpgradesPageSortsStablyByPriceAndShowsAtMostMaxItems) {
  // The argument 1 opens the shop on the page at index 1, the coin upgrades, and not on the main
  // page at index 0.
  ShopWindow* shop = Open<ShopWindow>("ShopWindow", {std::any(1)});
  ASSERT_NE(shop, nullptr);
  auto* page = dynamic_cast<ShopUpgradesPage*>(shop->pages[1].get());
  ASSERT_NE(page, nullptr);
  // Equal prices keep the configuration's order.
  EXPECT_EQ(Ids(page), (std::vector<int>{5, 2, 4, 1, 3}));
  // Keeps the references to the five views from before the rebuild. They show below which views
  // were reused, and a reference to a destroyed view tests as false.
  const std::vector<engine::Ref<ShopItemUpgradeView>> before = page->ItemViews();

  page->maxItems = 3;
  page->CreateItems();
  engine::Engine::RunFrames(1);
  EXPECT_EQ(Ids(page), (std::vector<int>{5, 2, 4}));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(page->ItemViews()[i].get(), before[i].get()) << "view " << i << " reused";
  EXPECT_FALSE(before[3]) << "the surplus is destroyed";

  // Buying the cheapest brings the next one in, in the views already there.
  wallet->SetCurrency(BigInteger(1000), CurrencyType::A);
  // The cheapest upgrade, id 5, costs 50, leaving 950. Ids 2, 4, 1 and 3 remain, so the three
  // views move on to 2, 4 and 1, which is the "3 of 4" in the log.
  page->TryPurchaseUpgrade(page->ItemViews()[0].get());
  engine::Engine::RunFrames(1);
  EXPECT_EQ(Coins(), BigInteger(950));
  EXPECT_EQ(page->ItemViews().size(), 3u);
  EXPECT_EQ(page->ItemViews()[0]->Upgrade()->id, 2);
  EXPECT_TRUE(log.Contains("[ShopUpgradesPage] A: 3 of 4 upgrades shown"));
}

TEST_F(ShopPagesTest, TheMainPageCopiesEachPagesBestOfferAndBuysThroughIt) {
  ShopWindow* shop = Open<ShopWindow>("ShopWindow");
  ASSERT_NE(shop, nullptr);
  auto* main = dynamic_cast<ShopMainPage*>(shop->pages[0].get());
  auto* coins = dynamic_cast<ShopUpgradesPage*>(shop->pages[1].get());
  ASSERT_NE(main, nullptr);
  ASSERT_NE(coins, nullptr);
  size_t offering = 0;
  // A page with nothing to offer returns no main item and gets no copy, so the number of copies
  // has to equal the number of pages that have one.
  for (const auto& page : main->pages) offering += page && page->GetMainItem() ? 1 : 0;
  ASSERT_EQ(main->ItemViews().size(), offering);
  ASSERT_GE(offering, 1u);
  // The coins page's best: the cheapest, the lower sort priority among equals.
  ShopItemUpgradeView* best = dynamic_cast<ShopItemUpgradeView*>(coins->GetMainItem());
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->Upgrade()->id, 5);
  const auto& copy = main->ItemViews()[0];
  // The copy is a view of its own that shows the same title, price and state; the original stays
  // on its page.
  EXPECT_NE(copy.get(), best);
  EXPECT_EQ(copy->title->text(), best->title->text());
  EXPECT_EQ(copy->price->text(), best->price->text());
  EXPECT_EQ(copy->IsInteractable(), best->IsInteractable());

  wallet->SetCurrency(BigInteger(1000), CurrencyType::A);
  // The click goes to the copy, but the purchase has to reach the coins page: 50 coins are taken
  // and both pages move on to a new best offer.
  copy->onButtonClicked.Invoke();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Coins(), BigInteger(950));
  ASSERT_FALSE(main->ItemViews().empty());
  EXPECT_EQ(main->ItemViews()[0]->price->text(), dynamic_cast<ShopItemUpgradeView*>(coins->GetMainItem())->price->text());
  // Ids 2 and 4 now tie at 100. Id 4 wins with sort priority 2 against 4, although the upgrades
  // page lists id 2 first.
  EXPECT_EQ(dynamic_cast<ShopItemUpgradeView*>(coins->GetMainItem())->Upgrade()->id, 4);
}

TEST_F(ShopPagesTest, AnAffordableUpgradeCanBeTapped) {
  // The coins are there before the shop opens, so the first upgrade is already affordable when its
  // view is built.
  wallet->SetCurrency(BigInteger(1000), CurrencyType::A);
  ShopWindow* shop = Open<ShopWindow>("ShopWindow", {std::any(1)});
  ASSERT_NE(shop, nullptr);
  engine::Engine::RunFor(1);
  auto* page = dynamic_cast<ShopUpgradesPage*>(shop->pages[1].get());
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->ItemViews().empty());
  engine::ui::Button* buy = page->ItemViews()[0]->button.get();
  ASSERT_TRUE(buy->interactable());
  // Being interactable is not enough for a tap: another object could lie over the button. The hit
  // test at its screen point supplies the name of the topmost object for the failure message.
  const auto point = engine::ui::PointerInput::ScreenPointOf(buy->gameObject());
  ASSERT_TRUE(point.has_value());
  const engine::GameObject* top = engine::ui::EventSystem::ObjectAt(*point);
  EXPECT_TRUE(engine::ui::PointerInput::IsReachable(buy->gameObject())) << (top ? top->name() : "nothing");
}

}  // namespace
}  // namespace minigames_test

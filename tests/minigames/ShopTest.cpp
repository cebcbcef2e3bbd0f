/*
 * Exercises the shop from the parsing of a store payout up to the window that sells the offers.
 * Purchases come in through the engine's store or by direct calls on the handler, and the results
 * are read back from the wallet and from signals on the bus. The window tests first put the
 * balance and any stored counters in place, then open the shop and work on a page taken from its
 * page list. The plain tests call static helpers and need no services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/shop/InAppHandler.h"
#include "minigames/shop/ShopInAppPage.h"
#include "minigames/shop/ShopItemPremiumView.h"
#include "minigames/shop/ShopItemUpgradeView.h"
#include "minigames/shop/ShopPremiumPage.h"
#include "minigames/shop/ShopWindow.h"
#include "platform/services/store/Store.h"
#include "tests/minigames/support/MinigamesTest.h"

namespace minigames_test {
namespace {

using UI::Windows::Shop::ShopWindow;
using UI::Windows::Shop::Items::ShopItemPremiumView;
using UI::Windows::Shop::Items::ShopItemUpgradeView;
using UI::Windows::Shop::Pages::InAppHandler;
using UI::Windows::Shop::Pages::ShopInAppPage;
using UI::Windows::Shop::Pages::ShopPremiumPage;

// Builds a product with a single payout, so that a test picks just what the handler has to judge:
// kind, subtype and amount.
engine::Product ProductOf(engine::PayoutType type, const std::string& subtype, double quantity) {
  engine::ProductCatalogItem item;
  item.id = "test_product";
  item.title = "Test";
  engine::ProductPayout payout;
  payout.type = type;
  payout.subtype = subtype;
  payout.quantity = quantity;
  item.payouts.push_back(payout);
  return engine::Product(item);
}

class ShopTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    handler = InAppHandler::Create();
    engine::Engine::RunFrames(1);
  }
  // Every IapEndedSignal and InAppPurchasedSignal, in order.
  std::vector<std::string> Order() {
    return order;
  }
  InAppHandler* handler = nullptr;
  std::vector<std::string> order;
};

TEST(InAppHandlerCurrency, SubtypesIgnoreCase) {
  EXPECT_EQ(InAppHandler::ParseCurrency("C"), Currency::CurrencyType::C);
  EXPECT_EQ(InAppHandler::ParseCurrency("c"), Currency::CurrencyType::C);
  EXPECT_EQ(InAppHandler::ParseCurrency("a"), Currency::CurrencyType::A);
  EXPECT_EQ(InAppHandler::ParseCurrency("D"), std::nullopt);
  EXPECT_EQ(InAppHandler::ParseCurrency("CC"), std::nullopt);
  EXPECT_EQ(InAppHandler::ParseCurrency(""), std::nullopt);
}

TEST_F(ShopTest, ACompletedStorePurchaseIsCreditedOnceAndSignalledInOrder) {
  // The two actions are kept in variables because unsubscribing takes the same ones again. They
  // capture the fixture, so they leave the bus before the test ends.
  engine::Action<const Signals::InAppPurchasedSignal&> bought = [this](const auto&) { order.push_back("purchased"); };
  engine::Action<const Signals::IapEndedSignal&> ended = [this](const auto&) { order.push_back("ended"); };
  bus->Subscribe<Signals::InAppPurchasedSignal>(bought);
  bus->Subscribe<Signals::IapEndedSignal>(ended);
  SetCrystals(10);
  engine::Store::InitiatePurchase("crystals_120");
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(engine::Store::CompletePendingPurchase());
  engine::Engine::RunFrames(2);
  // 10 crystals plus the 120 of the product. A second credit for the same purchase would show here
  // as 250.
  EXPECT_EQ(Crystals(), BigInteger(130));
  EXPECT_EQ(order, (std::vector<std::string>{"purchased", "ended"}));
  bus->Unsubscribe<Signals::InAppPurchasedSignal>(bought);
  bus->Unsubscribe<Signals::IapEndedSignal>(ended);
}

TEST_F(ShopTest, PayoutsThatCannotBeCreditedStillEndThePurchase) {
  Recorder<Signals::IapEndedSignal> ended(*bus);
  Recorder<Signals::InAppPurchasedSignal> bought(*bus);
  SetCrystals(0);
  struct Case {
    engine::PayoutType type;
    const char* subtype;
  };
  // Two ways to be refused: a payout that is not currency although its subtype would parse, and a
  // currency whose subtype does not parse.
  const Case cases[] = {{engine::PayoutType::Item, "C"}, {engine::PayoutType::Currency, "gold"}};
  for (const Case& c : cases) {
    engine::Product product = ProductOf(c.type, c.subtype, 50);
    handler->OnPurchaseCompleted(&product);
  }
  EXPECT_EQ(ended.count(), 2u);
  EXPECT_EQ(bought.count(), 0u);
  EXPECT_EQ(Crystals(), BigInteger(0));

  // The quantity is truncated; a lower-case subtype still names crystals.
  engine::Product product = ProductOf(engine::PayoutType::Currency, "c", 120.9);
  handler->OnPurchaseCompleted(&product);
  EXPECT_EQ(Crystals(), BigInteger(120));
  EXPECT_EQ(bought.count(), 1u);

  handler->OnPurchaseFailed(&product, engine::PurchaseFailureReason::UserCancelled);
  // Two refused payouts, one credited and one failed purchase: all four end with the signal,
  // whatever their outcome.
  EXPECT_EQ(ended.count(), 4u);
  EXPECT_TRUE(log.Contains("IAP purchase failed: product=Test reason=UserCancelled"));
}

TEST(ShopItemViews, TimeSkipRowsAndRoomsText) {
  // Both sides of the two limits: 23 hours is still row 0 and 24 is row 1; 167 is still row 1 and
  // 168, a full week, is row 2.
  const std::pair<int, int> rows[] = {{1, 0}, {23, 0}, {24, 1}, {167, 1}, {168, 2}, {1000, 2}};
  for (const auto& [hours, row] : rows) EXPECT_EQ(ShopItemPremiumView::TimeSkipRow(hours), row) << hours;
  engine::LocalizationManager::SetLanguageAndCode("English", "en");
  EXPECT_EQ(ShopItemUpgradeView::RoomsText(1), "for rooms 1, 10, 19");
  Managers::Upgrades::Upgrade all;
  all.upgradeType = Managers::Upgrades::UpgradeType::IncreaseAllIncome;
  all.values = {"0", "3"};
  // The value 3 takes the place of both twos in the text, while the x in front stays.
  EXPECT_EQ(ShopItemUpgradeView::Description(all, "x2 and 2"), "x3 and 3");
  Managers::Upgrades::Upgrade hearts;
  hearts.upgradeType = Managers::Upgrades::UpgradeType::IncreaseHeartsIncome;
  hearts.values = {"0.5"};
  EXPECT_EQ(ShopItemUpgradeView::Description(hearts, "{0}%"), "50%");
}

TEST_F(ShopTest, TheShopOpensOnTheTabItIsGivenAndSellsPremiumOffers) {
  StartRooms();
  SetCrystals(1000);
  ShopWindow* shop = Open<ShopWindow>("ShopWindow", {std::any(4)});
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->windowTabs->GetTab(4)->isSelected());
  auto* premium = dynamic_cast<ShopPremiumPage*>(shop->pages[3].get());
  ASSERT_NE(premium, nullptr);
  ASSERT_EQ(premium->ItemViews().size(), 5u);
  Recorder<Signals::ShopItemPurchasedSignal> bought(*bus);
  // The bonus is charged at the price before its own purchase: 200 * 2^0.
  premium->PurchaseBonusUpgrade(premium->ItemViews()[0]->Upgrade());
  EXPECT_EQ(Crystals(), BigInteger(800));
  ASSERT_EQ(bought.count(), 1u);
  EXPECT_EQ(bought.fired[0].price, BigInteger(200));
  // One bonus is now owned, so the next one costs 200 * 2^1.
  EXPECT_EQ(premium->ItemViews()[0]->price->text(), "400");
}

TEST_F(ShopTest, TheCrystalsPageStopsAtThreeVideosADay) {
  StartAds();
  SetCrystals(0);
  // Both values go in before the window opens. The saved day is today, and the saved 2 is still in
  // force, as the label below shows.
  storage->PutData(ShopInAppPage::CurrentWatchCountKey, serial::ObjectRef(2));
  storage->PutData(ShopInAppPage::PreviousDateKey, serial::ObjectRef(engine::DateTime::Now()));
  ShopWindow* shop = Open<ShopWindow>("ShopWindow", {std::any(4)});
  ASSERT_NE(shop, nullptr);
  auto* page = dynamic_cast<ShopInAppPage*>(shop->pages[4].get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->rewardedText->text(), "2/3");
  page->ButtonWatchVideoClicked();
  FinishAd();
  EXPECT_EQ(Crystals(), BigInteger(20));
  EXPECT_EQ(page->CurrentWatchCount(), 3);
  EXPECT_FALSE(page->adButton->interactable());
  // A video for someone else pays nothing here.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return videoAd->IsAdLoaded(); }, 3.0));
  // The day's three videos are used up. An ad is loaded again, so a missing ad cannot be the
  // reason why the balance stays at 20.
  page->ButtonWatchVideoClicked();
  EXPECT_EQ(Crystals(), BigInteger(20));
}

}  // namespace
}  // namespace minigames_test

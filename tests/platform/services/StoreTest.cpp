/*
 * Drives purchases through the static Store and records who is told about them. A purchase starts
 * with InitiatePurchase or a button, stays pending until the test completes or fails it, and then
 * reaches the enabled buttons of that product and the listener, whose handlers append lines to one
 * shared list. The order of those lines is therefore the order of delivery. Refusals and automatic
 * completion arrive a frame later, so those tests have to run a frame before they look. The
 * remaining tests cover the catalogue and the Decimal type behind its prices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/store/Decimal.h"
#include "platform/services/store/ProductCatalog.h"
#include "platform/services/store/Store.h"
#include "platform/services/store/StoreButton.h"
#include "platform/services/store/StoreListener.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Engine;
using engine::Product;
using engine::PurchaseFailureReason;
using engine::Store;

class StoreTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because MakeListener creates a game object and needs the engine
    // ready.
    EngineTest::SetUp();
    MakeListener();
  }

  // Kept apart from SetUp so that a test which resets the engine can make a new listener; the call
  // replaces the old pointer.
  void MakeListener() {
    auto* go = engine::GameObject::Create("IAP");
    listener = go->AddComponent<engine::StoreListener>();
    listener->onPurchaseComplete += [this](Product* p) { heard.push_back("listener complete " + p->definition().id); };
    listener->onPurchaseFailed += [this](Product* p, PurchaseFailureReason r) {
      heard.push_back("listener failed " + p->definition().id + " " + engine::ToString(r));
    };
  }

  // Its lines begin with "button" where the listener's begin with "listener", so one list can show
  // both who was told and in which order.
  engine::StoreButton* MakeButton(const std::string& productId) {
    auto* button = engine::GameObject::Create("Buy " + productId)->AddComponent<engine::StoreButton>();
    button->productId = productId;
    button->onPurchaseComplete += [this](Product* p) { heard.push_back("button complete " + p->definition().id); };
    button->onPurchaseFailed += [this](Product* p, PurchaseFailureReason r) {
      heard.push_back("button failed " + p->definition().id + " " + engine::ToString(r));
    };
    return button;
  }

  // Not owned here. After Engine::Reset the pointer must not be used until MakeListener has set it
  // again.
  engine::StoreListener* listener = nullptr;
  std::vector<std::string> heard;
};

TEST_F(StoreTest, CatalogueGivesPayoutsAndPrices) {
  ASSERT_TRUE(Store::IsInitialized());
  ASSERT_GE(Store::products().size(), 1u);
  Product* pack = Store::GetProduct("crystals_120");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->definition().type, engine::ProductType::Consumable);
  EXPECT_EQ(pack->definition().storeSpecificId, "com.pellux.hotel.crystals_120");
  // The price keeps its written digits, so its text is compared exactly. As a float, 0.99 has no
  // exact binary form, hence the tolerant comparison on the next line.
  EXPECT_EQ(pack->metadata().localizedPrice.ToString(), "0.99");
  EXPECT_FLOAT_EQ(pack->metadata().localizedPrice.ToFloat(), 0.99f);
  EXPECT_EQ(pack->metadata().localizedPriceString, "$0.99");
  EXPECT_EQ(pack->metadata().isoCurrencyCode, "USD");
  EXPECT_FALSE(pack->metadata().localizedTitle.empty());
  EXPECT_EQ(pack->payout().type, engine::PayoutType::Currency);
  EXPECT_EQ(pack->payout().subtype, "C");
  EXPECT_DOUBLE_EQ(pack->payout().quantity, 120);
  EXPECT_FALSE(pack->hasReceipt());
  for (const auto& product : Store::products()) {
    EXPECT_EQ(product->payout().typeString, "Currency") << product->definition().id;
    EXPECT_GT(product->payout().quantity, 0) << product->definition().id;
  }
  EXPECT_EQ(Store::GetProduct("nothing"), nullptr);
}

TEST_F(StoreTest, ProductsAreNamedInTheGamesLanguage) {
  Product* pack = Store::GetProduct("crystals_120");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->metadata().localizedTitle, "Handful of Crystals");
  EXPECT_EQ(pack->metadata().localizedDescription, "120 crystals for your hotel");
  // The titles are copied before the switch, since metadata() answers in the current language.
  // They are paired with the Russian ones by index.
  std::vector<std::string> english;
  for (const auto& product : Store::products()) english.push_back(product->metadata().localizedTitle);
  engine::LocalizationManager::SetCurrentLanguage("Russian");
  EXPECT_EQ(pack->metadata().localizedTitle, "Горсть кристаллов") << "the language of the moment";
  EXPECT_EQ(pack->metadata().localizedDescription, "120 кристаллов для вашего отеля");
  for (size_t i = 0; i < Store::products().size(); ++i)
    EXPECT_NE(Store::products()[i]->metadata().localizedTitle, english[i]) << "every product has a Russian name";
  // A catalogue whose term no language has shows its plain text.
  std::optional<engine::ProductCatalog> catalog = engine::ProductCatalog::FromJson(
      R"({"products": [{"id": "p", "title": "Plain", "titleTerm": "Store/NOTHING", "description": "Text"}]})");
  ASSERT_TRUE(catalog);
  const Product plain(catalog->allProducts().front());
  // A term that is not found falls back to the plain title and not to the key, which is what
  // GetTranslation itself would return. The description has no term at all and is used as written.
  EXPECT_EQ(plain.metadata().localizedTitle, "Plain");
  EXPECT_EQ(plain.metadata().localizedDescription, "Text");
}

TEST_F(StoreTest, CatalogueRejectsMalformedText) {
  std::string error;
  EXPECT_FALSE(engine::ProductCatalog::FromJson("{\"products\": [{\"title\": \"no id\"}]}", &error));
  EXPECT_FALSE(error.empty());
  // One bad price rejects the whole catalogue: a comma is not a decimal point here. The error
  // argument can be left out.
  EXPECT_FALSE(engine::ProductCatalog::FromJson("{\"products\": [{\"id\": \"a\", \"price\": \"1,5\"}]}"));
  auto catalog = engine::ProductCatalog::FromJson(
      R"({"products": [{"id": "a", "type": "NonConsumable", "payouts": [{"type": "Item", "quantity": 1.5}]}]})");
  ASSERT_TRUE(catalog);
  EXPECT_EQ(catalog->Find("a")->type, engine::ProductType::NonConsumable);
  // Without a store id of its own, a product uses its plain id.
  EXPECT_EQ(catalog->Find("a")->storeSpecificId, "a");
  EXPECT_EQ(catalog->Find("a")->payouts[0].type, engine::PayoutType::Item);
}

TEST_F(StoreTest, CompletedPurchaseReachesItsButtonsAndTheListeners) {
  MakeButton("crystals_120");
  // A second button for another product, to show that only the matching one is told.
  MakeButton("crystals_650");
  Store::InitiatePurchase("crystals_120");
  ASSERT_NE(Store::pendingProduct(), nullptr);
  EXPECT_EQ(Store::pendingProduct()->definition().id, "crystals_120");
  // Several frames pass to show that a pending purchase does not finish by itself.
  Engine::RunFrames(5);
  EXPECT_TRUE(heard.empty());  // waits for the player

  ASSERT_TRUE(Store::CompletePendingPurchase());
  EXPECT_EQ(heard, (std::vector<std::string>{"button complete crystals_120", "listener complete crystals_120"}));
  const Product* pack = Store::GetProduct("crystals_120");
  EXPECT_TRUE(pack->hasReceipt());
  EXPECT_FALSE(pack->transactionID().empty());
  EXPECT_NE(pack->receipt().find(pack->transactionID()), std::string::npos);
  EXPECT_EQ(Store::pendingProduct(), nullptr);
  EXPECT_FALSE(Store::CompletePendingPurchase());

  Store::InitiatePurchase("crystals_120");
  // Copied while the second purchase is still pending, so it holds the first transaction's id;
  // completing replaces the id in the same Product.
  const std::string first = pack->transactionID();
  Store::CompletePendingPurchase();
  EXPECT_NE(pack->transactionID(), first);
}

TEST_F(StoreTest, FailedPurchaseCarriesItsReason) {
  auto* button = MakeButton("crystals_650");
  button->Purchase();
  ASSERT_TRUE(Store::FailPendingPurchase(PurchaseFailureReason::PaymentDeclined));
  EXPECT_EQ(heard, (std::vector<std::string>{"button failed crystals_650 PaymentDeclined",
                                             "listener failed crystals_650 PaymentDeclined"}));
  // Nothing is pending any more, so there is nothing to fail and the call returns false.
  EXPECT_FALSE(Store::FailPendingPurchase());
}

TEST_F(StoreTest, RefusedPurchasesFailOnTheNextFrame) {
  struct Case {
    const char* name;
    std::string product;
    bool available;
    bool busy;
    std::string expected;
  };
  // No case makes a button, so only the listener speaks. The unknown product shows that a failure
  // still carries a Product with the requested id, although GetProduct gives null for ids it does
  // not know.
  for (const Case& c : {Case{"not ready", "crystals_120", false, false, "listener failed crystals_120 PurchasingUnavailable"},
                        Case{"unknown", "gold_bars", true, false, "listener failed gold_bars ProductUnavailable"},
                        Case{"busy", "crystals_650", true, true, "listener failed crystals_650 ExistingPurchasePending"}}) {
    SCOPED_TRACE(c.name);
    // Each case starts afresh: the reset ends the previous case's state, the list is emptied by
    // hand, and a new listener is made before any purchase.
    Engine::Reset();
    heard.clear();
    MakeListener();
    // The first flag makes the store available; the second turns on automatic completion.
    Store::Configure({c.available, false});
    EXPECT_EQ(Store::IsInitialized(), c.available);
    if (c.busy) Store::InitiatePurchase("crystals_120");
    Store::InitiatePurchase(c.product);
    // A refusal is not reported from inside InitiatePurchase, so the caller has returned before
    // any handler runs.
    EXPECT_TRUE(heard.empty());
    Engine::RunFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{c.expected});
    if (c.busy) {
      // The refused purchase does not displace the one already pending.
      EXPECT_EQ(Store::pendingProduct()->definition().id, "crystals_120");
    }
  }
}

TEST_F(StoreTest, AutoCompleteFinishesOnTheNextFrame) {
  Store::Configure({true, true});
  Store::InitiatePurchase("crystals_1400");
  EXPECT_TRUE(heard.empty());
  Engine::RunFrames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"listener complete crystals_1400"});
  EXPECT_EQ(Store::pendingProduct(), nullptr);
}

TEST_F(StoreTest, DisabledButtonsAndListenersHearNothing) {
  auto* button = MakeButton("crystals_120");
  // Two ways of going silent are covered: the button's component is disabled, while the listener's
  // whole game object is made inactive.
  button->SetEnabled(false);
  listener->gameObject()->SetActive(false);
  Store::InitiatePurchase("crystals_120");
  Store::CompletePendingPurchase();
  EXPECT_TRUE(heard.empty());
  engine::Object::DestroyImmediate(button->gameObject());
  // Once active again the listener hears new purchases, but the one completed in the meantime is
  // not delivered late.
  listener->gameObject()->SetActive(true);
  Store::InitiatePurchase("crystals_120");
  Store::CompletePendingPurchase();
  EXPECT_EQ(heard, std::vector<std::string>{"listener complete crystals_120"});
}

TEST(DecimalTest, KeepsTheWrittenDigits) {
  using engine::Decimal;
  EXPECT_EQ(Decimal::Parse("4.99").ToString(), "4.99");
  // Trailing zeros survive, so a price of 10.00 is not shown as 10. A missing leading zero is
  // added, as the ".5" case shows.
  EXPECT_EQ(Decimal::Parse("10.00").ToString(), "10.00");
  EXPECT_EQ(Decimal::Parse("-0.5").ToString(), "-0.5");
  EXPECT_EQ(Decimal::Parse(".5").ToString(), "0.5");
  EXPECT_EQ(Decimal::Parse("120").ToString(), "120");
  EXPECT_DOUBLE_EQ(Decimal::Parse("1.25").ToDouble(), 1.25);
  // Equality goes by value, although the two would print differently.
  EXPECT_EQ(Decimal::Parse("1.50"), Decimal::Parse("1.5"));
  EXPECT_EQ(engine::Format("{0}", Decimal::Parse("0.99")), "0.99");
  // The last entry is twenty nines, more than even an unsigned 64-bit integer can hold (about
  // 1.8e19), so overflow throws just as malformed text does.
  for (const char* bad : {"", "-", "1,5", "1.2.3", "abc", "1e3", "99999999999999999999"})
    EXPECT_THROW(Decimal::Parse(bad), engine::FormatException) << bad;
}

}  // namespace

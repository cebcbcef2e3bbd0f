// The wallet bar, the popups' wallet strip and the currency labels.
#include <memory>
#include <string>

#include "hotel/wallet/CurrencyView.h"
#include "hotel/wallet/RemoteCurrencyView.h"
#include "hotel/wallet/ShopWalletView.h"
#include "hotel/wallet/WalletView.h"
#include "hotel/wallet/WalletViewItem.h"
#include "tests/hotel/HotelTest.h"
#include "tests/support/ServerDouble.h"

namespace hotel_test {
namespace {

// Every test starts with the whole hotel running and the bar already found. Balances are changed
// in the wallet and coins are sent by signal, then the outcome is read from the texts and objects
// on the screen, so the path from wallet or bus through the bar is covered.
class WalletViewsTest : public HotelTest {
 protected:
  void SetUp() override {
    HotelTest::SetUp();
    StartHotel();
    bar = Find("Canvas/Hud/Wallet")->GetComponent<UI::WalletView>();
  }
  // The name is that of the cell's object, such as Coins for currency A or Crystals for C. The
  // lookup is not checked for null, so the cell has to exist.
  std::string Cell(const std::string& name) const {
    return Find("Canvas/Hud/Wallet/" + name + "/Amount")->GetComponent<engine::ui::Text>()->text();
  }
  void Fly(CurrencyType type, engine::Vector3 from = {}) {
    Signals::FlyToWalletSignal signal;
    signal.Position = from;
    signal.CurrencyType = type;
    Fire(signal);
  }
  int CoinsOnScreen() const {
    int count = 0;
    // Finding the prefix at position 0 means the name begins with FlyIcon, so a name with
    // something added after it counts too.
    for (engine::Transform* child : bar->transform()->children())
      if (child->gameObject()->name().rfind("FlyIcon", 0) == 0) ++count;
    return count;
  }

  UI::WalletView* bar = nullptr;
};

TEST_F(WalletViewsTest, TheBarShowsEveryBalanceAndFollowsTheWallet) {
  EXPECT_EQ(Cell("Coins"), "0");
  EXPECT_EQ(Cell("Crystals"), "0");
  wallet->Increase(BigInteger(12500), CurrencyType::A);
  wallet->Increase(BigInteger(180), CurrencyType::C);
  // 12500 is shortened to 12,5 K with a decimal comma, while 180 is shown in full.
  EXPECT_EQ(Cell("Coins"), "12,5 K");
  EXPECT_EQ(Cell("Crystals"), "180");
  EXPECT_EQ(Cell("Hearts"), "0");
  // Offline, the chips are not shown.
  engine::Transform* chips = parts.hud->transform()->Find("Wallet/Chips");
  ASSERT_NE(chips, nullptr);
  EXPECT_FALSE(chips->gameObject()->activeSelf());
}

TEST_F(WalletViewsTest, PathsBendAgainstTheDirectionOfFlight) {
  // The bend is random; a fixed seed makes each run follow the same paths.
  engine::Random::InitState(3);
  auto left = bar->GeneratePath({100, 0}, {0, 0});
  ASSERT_EQ(left.size(), 4u);
  // Flying left, dir (-1, 0), n = (0, 1), r < 0: the bend lies below.
  EXPECT_LT(left[1].y, 0);
  EXPECT_EQ(left[0], engine::Vector3(100, 0, 0));
  EXPECT_EQ(left[3], engine::Vector3(0, 0, 0));
  auto right = bar->GeneratePath({0, 0}, {100, 0});
  // Flying right, n = (0, -1), r > 0: below too.
  EXPECT_LT(right[1].y, 0);
  // The bend lies half of a random distance between 10 and 50 below the line, that is 5 to 25. The
  // small margin is for float rounding.
  EXPECT_GE(-right[1].y * 2, 10 - 0.001f);
  EXPECT_LE(-right[1].y * 2, 50 + 0.001f);
  // Start and target coincide, so there is no direction to work with. Every point must stay on the
  // spot; a division by the zero length would give values that fail this comparison.
  auto still = bar->GeneratePath({5, 5}, {5, 5});
  for (const auto& point : still) EXPECT_EQ(point, engine::Vector3(5, 5, 0));
}

TEST_F(WalletViewsTest, AtMostSixCoinsFlyAtOnce) {
  for (int i = 0; i < 7; ++i) Fly(CurrencyType::A);
  engine::Engine::RunFor(0.1);
  EXPECT_EQ(CoinsOnScreen(), 6);
  EXPECT_EQ(bar->flyImagesCount(), 6);
  // After the flights both the objects and the bar's own count must be back at zero. A count that
  // stayed up would use up the limit of six for later coins.
  engine::Engine::RunFor(1.2);
  EXPECT_EQ(CoinsOnScreen(), 0);
  EXPECT_EQ(bar->flyImagesCount(), 0);
}

TEST_F(WalletViewsTest, ACurrencyWithoutACellFliesNothing) {
  bar->walletViewItems.pop_back();  // no hearts cell
  Fly(CurrencyType::B);
  engine::Engine::RunFor(0.1);
  EXPECT_EQ(CoinsOnScreen(), 0);
}

TEST_F(WalletViewsTest, AnArrivingCoinBumpsItsIcon) {
  Fly(CurrencyType::A);
  engine::Engine::RunFor(0.05);
  engine::Transform* icon = Find("Canvas/Hud/Wallet/Coins/Icon")->transform();
  float low = 1, high = 1;
  // The icon shrinks and grows and ends where it began, so a look at the end alone would show
  // nothing. The extremes are collected frame by frame, and the margin of 0.01 allows for a peak
  // that falls between two frames.
  for (int frame = 0; frame < 120; ++frame) {
    engine::Engine::RunFrames(1);
    low = std::min(low, icon->localScale().x);
    high = std::max(high, icon->localScale().x);
  }
  EXPECT_NEAR(low, 0.8f, 0.01f);
  EXPECT_NEAR(high, 1.2f, 0.01f);
  EXPECT_NEAR(icon->localScale().x, 1.0f, 0.001f);
}

TEST_F(WalletViewsTest, ACurrencyLabelTakesOnlyItsOwnCurrency) {
  wallet->Increase(BigInteger(7), CurrencyType::C);
  auto* rect = engine::ui::RectTransform::Create("Label", overlay.get());
  auto* view = rect->gameObject()->AddComponent<UI::CurrencyView>();
  view->textField = rect->gameObject()->AddComponent<engine::ui::Text>();
  view->currencyType = CurrencyType::C;
  // The 7 crystals were added before the label existed, so the first frame has to read the balance
  // itself instead of waiting for a change.
  engine::Engine::Step();
  EXPECT_EQ(view->textField->text(), "7");
  wallet->Increase(BigInteger(5), CurrencyType::A);
  EXPECT_EQ(view->textField->text(), "7");
  wallet->Increase(BigInteger(3), CurrencyType::C);
  EXPECT_EQ(view->textField->text(), "10");
}

TEST_F(WalletViewsTest, TheChipsLabelShowsZeroWithoutAServer) {
  auto* rect = engine::ui::RectTransform::Create("Chips", overlay.get());
  auto* view = rect->gameObject()->AddComponent<UI::RemoteCurrencyView>();
  view->textField = rect->gameObject()->AddComponent<engine::ui::Text>();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(view->textField->text(), "0");
  EXPECT_EQ(view->GetCurrency(), 0);
  view->SetCurrency(1500);
  EXPECT_EQ(view->textField->text(), "1,5 K");
}

TEST_F(WalletViewsTest, OnlineTheBarShowsTheChipsAndFollowsTheirChanges) {
  auto server = std::make_shared<testing_support::ServerDouble>();
  server->Store("RemoteWallet", "D", R"({"amount":2500})");
  ManagersHolder::AddManager(server);
  // The server is registered before the scene is loaded again, because the bar decides on showing
  // the chips when it is built.
  LoadMain();
  engine::Engine::RunFrames(3);
  ASSERT_NE(Find("Canvas/Hud/Wallet/Chips"), nullptr);
  EXPECT_EQ(Cell("Chips"), "2,5 K");
  server->Store("RemoteWallet", "D", R"({"amount":900})");
  // Changing the server's record alone tells the bar nothing. The signal carries no amount, so the
  // bar has to ask the server again, and the frames after it leave time for the answer.
  Fire(Currency::RemoteCurrencyUpdatedSignal{});
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Cell("Chips"), "900");
}

TEST_F(WalletViewsTest, TheStripAnswersOnlyTheAnchorsItHas) {
  auto* rect = engine::ui::RectTransform::Create("Strip", overlay.get());
  auto* cellRect = engine::ui::RectTransform::Create("Cell", rect);
  auto* cell = cellRect->gameObject()->AddComponent<UI::WalletViewItem>();
  cell->textField = cellRect->gameObject()->AddComponent<engine::ui::Text>();
  auto* strip = rect->gameObject()->AddComponent<UI::ShopWalletView>();
  strip->walletViewItems = {cell};
  strip->walletAnchors = {cellRect};
  engine::Engine::Step();
  wallet->Increase(BigInteger(42), CurrencyType::A);
  EXPECT_EQ(cell->textField->text(), "42");
  EXPECT_EQ(strip->GetAnchor(0), cellRect);
  // Index 1 is past the only anchor. The strip answers with null and a log entry, so callers have
  // to check the result.
  EXPECT_EQ(strip->GetAnchor(1), nullptr);
  EXPECT_TRUE(log.ContainsFragment("no wallet anchor 1"));
}

}  // namespace
}  // namespace hotel_test

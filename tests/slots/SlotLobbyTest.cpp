// The slot lobby: themes, chips for crystals, chests for chips, daily videos,
// and its requests to the server, one at a time.
#include <gtest/gtest.h>

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/WindowsList.h"
#include "online/ads/AdsRewardManager.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Clock.h"
#include "platform/services/ads/AdMediation.h"
#include "slots/lobby/SlotSelectWindow.h"
#include "slots/scene/SlotGameLauncher.h"
#include "slots/windows/ChipsPurchaseLedger.h"
#include "tests/slots/support/CasinoTest.h"

namespace casino_test {
namespace {

using GameCore::UI::WindowSystem::WindowsList;
using Tavrin::MiniGames::Slots::Data::SlotsType;
using UI::Windows::SlotSelectWindow;

// Plays the slot lobby against a test server, with the clock set to a fixed day in January 2026.
// Balance reads are answered from the chips a test has set, unless reads are told to fail, while
// credits and debits stay open until the test calls Reply or Fail. Crystals are taken at the tap,
// before the server is asked for chips, so many tests follow what happens to them when the answer
// is bad, late or lost. ChipsPurchaseLedger keeps such a purchase in the store until a balance
// shows how it ended.
engine::DateTime Local(int day, int hour, int minute = 0, int second = 0) {
  return engine::DateTime(2026, 1, day, hour, minute, second, 0, engine::DateTimeKind::Local);
}

class LobbyTest : public CasinoTest {
 protected:
  void SetUp() override {
    CasinoTest::SetUp();
    // Noon leaves about twelve hours to the daily reset, which the countdown test relies on.
    engine::Clock::SetNow(Local(15, 12));
  }
  // Waits up to 2 s for the opening, then three more frames for the balance read and the texts. A
  // null window is handed back as it is, so tests that go on to use it can assert on it first.
  SlotSelectWindow* OpenLobby() {
    auto* lobby = Open<SlotSelectWindow>(WindowsList::SlotSelectWindow);
    engine::Engine::RunUntil([&] { return lobby && lobby->Opened(); }, 2);
    engine::Engine::RunFrames(3);
    return lobby;
  }
  // Ends only when a first video is loaded. A failed ASSERT in a helper leaves the helper, not the
  // test that called it.
  void StartAds() {
    videoAd = std::make_shared<Ads::VideoAd>();
    videoAd->Init("test-key", "test-unit");
    ManagersHolder::AddManager(videoAd);
    adsRewards = std::make_shared<Ads::AdsRewardManager>();
    ManagersHolder::AddManager(adsRewards);
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return videoAd->IsAdLoaded(); }, 3.0));
  }
  // Watches one video by way of the lobby's own button. The first wait matters from the second
  // video on, when the next ad has to load after the last one was shown; the frames after it let
  // the lobby update its button before the tap.
  void WatchVideo(SlotSelectWindow* lobby) {
    engine::Engine::RunUntil([&] { return videoAd->IsAdLoaded(); }, 5.0);
    engine::Engine::RunFrames(2);
    ASSERT_TRUE(Tap(lobby->watchButton.get()));
    engine::Engine::RunFrames(1);
    ASSERT_TRUE(engine::AdMediation::CompleteShowingAd());
    engine::Engine::RunFrames(2);
  }
  // Counts everything sent since the test began, answered or not, so the expected numbers add up
  // over a test.
  int Sent(const std::string& command) const {
    int count = 0;
    for (const auto& [cmd, body] : server->sent) count += cmd == command;
    return count;
  }
  std::shared_ptr<Ads::VideoAd> videoAd;
  std::shared_ptr<Ads::AdsRewardManager> adsRewards;
};

TEST_F(LobbyTest, FirstOpeningReadsTheChipsAndRevealsTheLobby) {
  SlotSelectWindow* lobby = OpenLobby();
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->Balance(), 1000);
  EXPECT_TRUE(lobby->content->activeSelf());
  EXPECT_FALSE(lobby->loadingScreen->activeSelf());
  EXPECT_EQ(lobby->WatchCount(), 0);
  // The count is due to reset one second after the next local midnight.
  EXPECT_EQ(lobby->ResetDate(), Local(16, 0, 0, 1));
  EXPECT_EQ(lobby->watchText->text(), "0/3");
  EXPECT_EQ(lobby->watchChipsText->text(), "400");
  EXPECT_EQ(lobby->SelectedSlot(), SlotsType::Nope);
  // Chest offers: 2000, 5000 and 12000 chips against 1000.
  EXPECT_FALSE(lobby->buyBoosterItems[0].button->interactable());
  // The cheapest chest costs 2000 against a balance of 1000, so the button is both locked and
  // grey.
  EXPECT_EQ(lobby->buyBoosterItems[0].button->image()->material(), "Greyout");
}

TEST_F(LobbyTest, AnUnreadableBalanceWarnsAndTheWarningClosesTheLobby) {
  // Set before the opening, because the lobby reads the balance while it opens.
  server->failReads = true;
  SlotSelectWindow* lobby = OpenLobby();
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->Balance(), 0);
  EXPECT_TRUE(IsOpen(WindowsList::WarningPopup));
}

TEST_F(LobbyTest, ALaterDayStartsTheVideoCountAgain) {
  // Three videos watched on the 14th at 20:00, with the clock now at the 15th: the stored count is
  // used up but belongs to an earlier day. Both values must be in the store before the lobby
  // opens.
  storage->PutData(SlotSelectWindow::CurrentWatchCountKey, serial::ObjectRef(3));
  storage->PutData(SlotSelectWindow::PreviousDateKey, serial::ObjectRef(Local(14, 20)));
  SlotSelectWindow* lobby = OpenLobby();
  EXPECT_EQ(lobby->WatchCount(), 0);
  EXPECT_EQ(lobby->watchText->text(), "0/3");
}

TEST_F(LobbyTest, ThreeVideosADayThenACountdownThatStopsAtZero) {
  StartAds();
  SlotSelectWindow* lobby = OpenLobby();
  // The amount in each reply is the whole new balance, not the credit: 1400, 1800, then 2200.
  for (int video = 1; video <= 3; ++video) {
    WatchVideo(lobby);
    ASSERT_EQ(lobby->WatchCount(), video);
    // Each credit is answered before the next is sent.
    server->Reply("addCurrency", "{\"amount\":" + std::to_string(1000 + 400 * video) + "}");
    engine::Engine::RunFrames(2);
  }
  EXPECT_EQ(Sent("addCurrency"), 3);
  EXPECT_EQ(StoredInt(SlotSelectWindow::CurrentWatchCountKey), 3);
  EXPECT_FALSE(lobby->watchButton->interactable());
  // From noon to 00:00:01 is 12:00:01. Comparing seven characters accepts 11:59:50 to 11:59:59,
  // which allows for the 2 to 11 seconds the videos took.
  EXPECT_EQ(lobby->watchText->text().substr(0, 7), "11:59:5") << "until 00:00:01 of the next day";
  // 29 seconds past the reset: the countdown holds at zero instead of going negative.
  engine::Clock::SetNow(Local(16, 0, 0, 30));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(lobby->watchText->text(), "00:00:00");
  EXPECT_EQ(lobby->WatchCount(), 3) << "the count starts again only at the next opening";
}

TEST_F(LobbyTest, AVideoStartedElsewherePaysTheLobbyNothing) {
  StartAds();
  SlotSelectWindow* lobby = OpenLobby();
  // Shown directly and not by the lobby's button, so the finished video must not count as one of
  // the lobby's three.
  videoAd->Show();
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(engine::AdMediation::CompleteShowingAd());
  engine::Engine::RunFrames(3);
  EXPECT_EQ(lobby->WatchCount(), 0);
  EXPECT_EQ(Sent("addCurrency"), 0);
}

TEST_F(LobbyTest, AFirstTapSelectsASecondStartsWithFortyChips) {
  engine::SceneManager::RegisterScene("SlotsMinigame", [] {});
  // One chip short of the 40 a start needs; the next test has exactly 40, which is enough.
  SetChips(39);
  SlotSelectWindow* lobby = OpenLobby();
  const size_t alice = 3, egypt = 0;
  ASSERT_EQ(lobby->slotItems[alice].slotType, SlotsType::Alice);
  // The selection moves from one theme to the other, so the first button has to shrink back to 1.0
  // while the second grows to 1.1. The half second lets both scale changes finish.
  lobby->OnSlotItemClicked(egypt);
  lobby->OnSlotItemClicked(alice);
  engine::Engine::RunFor(0.5);
  EXPECT_EQ(lobby->SelectedSlot(), SlotsType::Alice);
  EXPECT_NEAR(lobby->slotItems[alice].slotButton->transform()->localScale().x, 1.1f, 1e-4);
  EXPECT_NEAR(lobby->slotItems[egypt].slotButton->transform()->localScale().x, 1.0f, 1e-4);
  // A second tap on the selected theme is the request to start. Refused for lack of chips, it
  // keeps the selection and loads no scene.
  lobby->OnSlotItemClicked(alice);
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(IsOpen(WindowsList::WarningPopup)) << "39 chips";
  EXPECT_FALSE(lobby->SceneLoading());
  EXPECT_EQ(lobby->SelectedSlot(), SlotsType::Alice);
}

TEST_F(LobbyTest, ASecondTapWithFortyChipsLoadsTheThemeAndClosesTheLobby) {
  bool built = false;
  engine::SceneManager::RegisterScene("SlotsMinigame", [&] { built = true; });
  SetChips(40);
  // Set to another theme first, so that finding WildWest afterwards proves the lobby wrote it.
  Gameplay::Slots::SlotGameLauncher::SlotType = SlotsType::Alice;
  SlotSelectWindow* lobby = OpenLobby();
  lobby->OnSlotItemClicked(5);
  lobby->OnSlotItemClicked(5);
  engine::Engine::RunFrames(4);
  EXPECT_EQ(Gameplay::Slots::SlotGameLauncher::SlotType, SlotsType::WildWest);
  EXPECT_TRUE(built);
}

TEST_F(LobbyTest, ChipsForCrystalsBuyOnceForTwoQuickTaps) {
  SetCrystals(100);
  Recorder<UI::Windows::SlotBuyCoinsSignal> sales(*bus);
  SlotSelectWindow* lobby = OpenLobby();
  lobby->OnBuyChipsClicked(0);
  lobby->OnBuyChipsClicked(0);
  // 100 less one price of 10: the second tap found a purchase under way and took nothing. The
  // crystals are gone before any frame has run.
  EXPECT_EQ(Crystals(), 90);
  engine::Engine::RunFrames(2);  // the balance before the purchase is read first
  EXPECT_EQ(Sent("addCurrency"), 1);
  EXPECT_TRUE(lobby->Loading());
  ASSERT_EQ(sales.count(), 1u);
  EXPECT_EQ(sales.fired[0].SpentCrystals, 10);
  EXPECT_EQ(sales.fired[0].CoinsCount, 1000);
  server->Reply("addCurrency", R"({"amount":2000})");
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(lobby->Loading());
}

// A failure does not say whether the server credited the chips before the
// answer was lost: the balance read afterwards does.
TEST_F(LobbyTest, AFailedCreditIsSettledByTheBalanceReadAfterIt) {
  struct Case {
    const char* name;
    int chipsAfter;  // what the server holds when the failure arrives
    int crystals;
    bool warned;
  };
  // Each case starts with 1000 chips and pays 50 of 100 crystals for 6000. If the server still
  // holds 1000, the credit never came and the 50 go back, giving 100. If it holds 7000, the chips
  // did arrive, so a refund would give them away free.
  const Case cases[] = {{"the chips did not arrive", 1000, 100, true}, {"the chips arrived", 7000, 50, false}};
  for (const Case& c : cases) {
    SetChips(1000);
    SetCrystals(100);
    RecordingWindow::Openings().clear();
    SlotSelectWindow* lobby = OpenLobby();
    lobby->OnBuyChipsClicked(1);  // 6000 chips for 50 crystals
    engine::Engine::RunFrames(2);
    EXPECT_EQ(Crystals(), 50) << c.name;
    // Has to come before the failure, since the failure sets off the read that decides the case.
    SetChips(c.chipsAfter);
    server->Fail("addCurrency", -1, "socket closed");
    engine::Engine::RunFrames(3);
    EXPECT_EQ(Crystals(), c.crystals) << c.name;
    EXPECT_EQ(IsOpen(WindowsList::WarningPopup), c.warned) << c.name;
    EXPECT_FALSE(lobby->Loading()) << c.name;
    EXPECT_FALSE(UI::Windows::ChipsPurchaseLedger::Open()) << c.name;
    // The popup and the lobby are both closed, with a second to finish, so that the next case
    // starts from a fresh opening.
    if (IsOpen(WindowsList::WarningPopup)) windows->Close(WindowsList::WarningPopup);
    lobby->Close();
    engine::Engine::RunFor(1);
  }
}

TEST_F(LobbyTest, APurchaseWhoseOutcomeCannotBeReadStaysOpenUntilTheNextOpening) {
  SetCrystals(100);
  SlotSelectWindow* lobby = OpenLobby();
  lobby->OnBuyChipsClicked(0);
  engine::Engine::RunFrames(2);
  // Now both the credit and the read that should settle it fail. With no balance to judge by, the
  // lobby neither refunds nor forgets the purchase.
  server->failReads = true;
  server->Fail("addCurrency", -1, "socket closed");
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Crystals(), 90) << "not known yet";
  ASSERT_TRUE(UI::Windows::ChipsPurchaseLedger::Open());
  lobby->Close();
  engine::Engine::RunFor(1);
  server->failReads = false;
  // 1000 before and 1000 bought: the next opening sees the chips, closes the purchase and leaves
  // the crystals at 90.
  SetChips(2000);  // they arrived
  OpenLobby();
  EXPECT_EQ(Crystals(), 90);
  EXPECT_FALSE(UI::Windows::ChipsPurchaseLedger::Open());
}

// A purchase the game quit with: kept in the store, settled by the chips the
// server has when the lobby next opens.
TEST_F(LobbyTest, APurchaseOfAnEarlierRunIsSettledAtTheOpening) {
  struct Case {
    int chipsBefore;
    int chipsNow;
    int crystals;
  };
  // 7000 is 1000 plus the 6000 bought, so the price stays paid. An unchanged 1000 means a refund,
  // 50 + 50 = 100. NotSent marks a purchase whose request never went out, so it is refunded even
  // though the chips stand at 7000.
  const Case cases[] = {{1000, 7000, 50}, {1000, 1000, 100}, {UI::Windows::ChipsPurchaseLedger::NotSent, 7000, 100}};
  for (const Case& c : cases) {
    // The balance as the earlier run left it, with the price already taken.
    SetCrystals(50);
    storage->PutData(UI::Windows::ChipsPurchaseLedger::PriceKey, serial::ObjectRef(50));
    storage->PutData(UI::Windows::ChipsPurchaseLedger::AmountKey, serial::ObjectRef(6000));
    storage->PutData(UI::Windows::ChipsPurchaseLedger::ChipsBeforeKey, serial::ObjectRef(c.chipsBefore));
    SetChips(c.chipsNow);
    SlotSelectWindow* lobby = OpenLobby();
    EXPECT_EQ(Crystals(), c.crystals) << c.chipsBefore << " " << c.chipsNow;
    EXPECT_FALSE(UI::Windows::ChipsPurchaseLedger::Open());
    lobby->Close();
    engine::Engine::RunFor(1);
  }
}

TEST_F(LobbyTest, AVideoCreditDuringAPurchaseWaitsItsTurnAndAnswersMatchInOrder) {
  StartAds();
  SetCrystals(100);
  SlotSelectWindow* lobby = OpenLobby();
  lobby->OnBuyChipsClicked(0);
  WatchVideo(lobby);
  EXPECT_EQ(Sent("addCurrency"), 1) << "the video's credit waits";
  // Answers carry nothing that names their request, so they are matched by order: this one belongs
  // to the purchase, sent first. The chips are still 1000, so the 10 crystals come back, and only
  // then does the video's credit go out.
  server->Fail("addCurrency", 10, "lost");
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Crystals(), 100) << "the first answer settles the purchase";
  EXPECT_EQ(Sent("addCurrency"), 2);
  // 1000 plus the video's 400. This answer must not touch the crystals again.
  server->Reply("addCurrency", R"({"amount":1400})");
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Crystals(), 100);
  EXPECT_EQ(lobby->Requests()->Pending(), 0u);
}

TEST_F(LobbyTest, ARefundPendingWhenTheLobbyIsGoneIsStillPaid) {
  SetCrystals(100);
  SlotSelectWindow* lobby = OpenLobby();
  // The third offer costs all 100 crystals.
  lobby->OnBuyChipsClicked(2);
  EXPECT_EQ(Crystals(), 0);
  lobby->Close();
  engine::Engine::RunFrames(3);
  // Makes sure the window is really gone before the answer arrives, so the refund cannot depend on
  // the window being open.
  ASSERT_FALSE(IsOpen(WindowsList::SlotSelectWindow));
  server->Fail("addCurrency", 10, "lost");
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Crystals(), 100);
}

TEST_F(LobbyTest, AChestForChipsOpensTheChestOnceTheServerHasTakenThem) {
  SetChips(6000);
  Recorder<UI::Windows::SlotBuyBoxSignal> sales(*bus);
  SlotSelectWindow* lobby = OpenLobby();
  // 6000 chips cover the chest at 5000 but not the one at 12000.
  EXPECT_TRUE(lobby->buyBoosterItems[1].button->interactable());
  EXPECT_FALSE(lobby->buyBoosterItems[2].button->interactable());
  lobby->OnBuyBoosterClicked(1);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Sent("subCurrency"), 1);
  EXPECT_TRUE(lobby->loadingScreen->activeSelf());
  // 6000 less 5000, set before the reply because the lobby reads the balance again after it.
  SetChips(1000);
  server->Reply("subCurrency", R"({"amount":1000})");
  engine::Engine::RunFrames(3);
  // The checks below index the first opening, so the test stops here if there is none.
  ASSERT_EQ(RecordingWindow::Openings().size(), 1u);
  EXPECT_EQ(RecordingWindow::Openings()[0].first, "BoosterPopup");
  const WindowArgs& args = RecordingWindow::Openings()[0].second;
  EXPECT_EQ(*GameCore::UI::WindowSystem::ArgAt<int>(args, 0), 1);
  EXPECT_EQ(*GameCore::UI::WindowSystem::ArgAt<int>(args, 1), 1);
  EXPECT_EQ(*GameCore::UI::WindowSystem::ArgAt<int>(args, 2), -1);
  ASSERT_EQ(sales.count(), 1u);
  EXPECT_EQ(sales.fired[0].CoinsCount, 5000);
  // The lobby stays busy after the server's answer. Argument 3 of the popup is the callback that
  // frees it, called by hand below in place of closing the popup.
  EXPECT_TRUE(lobby->Loading()) << "until the chest popup closes";
  (*GameCore::UI::WindowSystem::ArgAt<engine::Action<>>(args, 3))();
  EXPECT_FALSE(lobby->Loading());
  EXPECT_FALSE(lobby->buyBoosterItems[1].button->interactable()) << "the fresh read is below 5000";
}

TEST_F(LobbyTest, AChestTapAboveTheFreshBalanceLeavesTheLobbyIdle) {
  SetChips(6000);
  SlotSelectWindow* lobby = OpenLobby();
  // The lobby still shows 6000, so the button is open to a tap. The tap reads the balance again,
  // finds 100 against a price of 5000, and sends no debit.
  SetChips(100);
  lobby->OnBuyBoosterClicked(1);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Sent("subCurrency"), 0);
  EXPECT_FALSE(lobby->Loading());
  EXPECT_TRUE(RecordingWindow::Openings().empty());
}

}  // namespace
}  // namespace casino_test

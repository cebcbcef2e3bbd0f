// The chips purchase and pay-table windows of the slot scene, and the sound.
#include <gtest/gtest.h>

#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/services/store/Store.h"
#include "platform/ui/graphics/Text.h"
#include "slots/audio/SlotsAudioPlayer.h"
#include "slots/windows/ChipsPurchaseLedger.h"
#include "slots/windows/ChipsPurchaseWindow.h"
#include "slots/windows/RotationComponent.h"
#include "server/game/SlotMachine.h"
#include "slots/windows/SlotWindowTemplates.h"
#include "slots/windows/SlotsInfoWindow.h"
#include "tests/slots/support/CasinoTest.h"

namespace casino_test {
namespace {

using GameCore::UI::WindowSystem::WindowsList;
using Tavrin::MiniGames::Slots::Slot5x3Controller;
using UI::Windows::ChipsPurchaseLedger;
using UI::Windows::ChipsPurchaseWindow;

// Fixture for the chips purchase tests, which play both sides of a purchase. A tap on an offer
// takes crystals and opens an entry in the ledger, and the test then plays the server through the
// fake match, by an answer, a lost connection or a new join. What counts is where the crystals end
// up and whether the ledger entry is gone.
class ChipsPurchaseTest : public CasinoTest {
 protected:
  // Passes the machine, the success action and the failure action in that order, then runs a
  // second of engine time, so a test taps a window that has had time to open.
  ChipsPurchaseWindow* OpenWindow(Slot5x3Controller* machine) {
    // Both actions capture the fixture itself, so the counts add up over every window that one
    // test opens.
    engine::Action<> complete = [this] { ++completions; };
    engine::Action<> fail = [this] { ++failures; };
    auto* window = Open<ChipsPurchaseWindow>(WindowsList::ChipsPurchaseWindow, WindowArgs{machine, complete, fail});
    engine::Engine::RunFor(1);
    return window;
  }
  int completions = 0;
  int failures = 0;
};

// Follows two purchases through one window. The first offer costs 10 crystals (100 to 90), the
// second 50 (90 to 40).
TEST_F(ChipsPurchaseTest, APurchaseTakesTheCrystalsAsksTheMatchAndShowsTheNewBalance) {
  SetCrystals(100);
  Slot5x3Controller* machine = BuildMachine();
  ChipsPurchaseWindow* window = OpenWindow(machine);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->chipsBalance->text(), "1,0 K") << "the chips the player has, before any purchase";
  ASSERT_TRUE(Tap(window->items[0].button.get()));
  EXPECT_EQ(Crystals(), 90);
  // The request carries 1000 chips. With the 1000 held before, a successful purchase should report
  // 2000, which is the balance answered below.
  ASSERT_EQ(match->purchases, std::vector<int>{1000});
  ASSERT_TRUE(ChipsPurchaseLedger::Open());
  EXPECT_EQ(ChipsPurchaseLedger::Open()->chipsBefore, 1000) << "kept until the outcome is known";
  // The tap itself succeeds while the first purchase is still open, so the guard shows only in the
  // crystals: without it they would drop from 90 to 40 here.
  ASSERT_TRUE(Tap(window->items[1].button.get()));
  EXPECT_EQ(Crystals(), 90) << "one purchase at a time";
  match->AnswerPurchase(true, 2000);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(window->chipsBalance->text(), "2,0 K");
  EXPECT_FALSE(ChipsPurchaseLedger::Open());
  // The same offer that was ignored above now goes through, because the answer has closed the
  // ledger entry.
  ASSERT_TRUE(Tap(window->items[1].button.get()));
  match->AnswerPurchase(true, 8000);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(window->chipsBalance->text(), "8,0 K") << "the later report";
  window->Close();
  engine::Engine::RunFor(1);
  // The action runs once per window and not once per purchase: two purchases were made, yet the
  // count is 1.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Crystals(), 40);
}

TEST_F(ChipsPurchaseTest, ClosingWithoutBuyingCallsTheFailureAction) {
  SetCrystals(100);
  ChipsPurchaseWindow* window = OpenWindow(BuildMachine());
  // With no purchase made, closing must still report back, and through exactly one of the two
  // actions, so that whoever opened the window is not left waiting.
  window->Close();
  engine::Engine::RunFor(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(failures, 1);
}

TEST_F(ChipsPurchaseTest, ARefusalRefundsAndWarnsAnUnrelatedErrorDoesNot) {
  SetCrystals(100);
  Slot5x3Controller* machine = BuildMachine();
  ChipsPurchaseWindow* window = OpenWindow(machine);
  // The third offer costs all 100 crystals, so a refund that comes too early or not at all is
  // plain to see.
  ASSERT_TRUE(Tap(window->items[2].button.get()));
  EXPECT_EQ(Crystals(), 0);
  // Raised while the purchase is still open. A refund at this point would return the crystals
  // although the server could still deliver the chips.
  machine->OnError.Invoke(0);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Crystals(), 0) << "a match error says nothing of the purchase";
  match->AnswerPurchase(false, 0);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Crystals(), 100);
  EXPECT_TRUE(IsOpen(WindowsList::WarningPopup));
  EXPECT_FALSE(ChipsPurchaseLedger::Open());
}

// After the 4 s time-out the player is warned, but the crystals stay taken
// until the outcome is known: the late answer, or the balance of the next join.
TEST_F(ChipsPurchaseTest, APurchaseWithoutAnAnswerStaysOpenUntilItsOutcomeIsKnown) {
  // One way for an unanswered purchase to be settled, with the crystals expected afterwards: 90
  // when the chips arrived and the price of 10 stays paid, 100 when it is refunded.
  struct Case {
    const char* name;
    std::function<void(FakeMatch&)> outcome;
    int crystals;
  };
  const std::vector<Case> cases = {
      {"a late answer", [](FakeMatch& m) { m.AnswerPurchase(true, 2000); }, 90},
      {"a late refusal", [](FakeMatch& m) { m.AnswerPurchase(false, 0); }, 100},
      {"a rejoin with the chips",
       [](FakeMatch& m) {
         // The join brings no word on the purchase, so its balance has to decide. The ledger holds
         // 1000 from before the purchase, and 2000 now means the chips arrived.
         m.Lose();
         m.Join(Gameplay::Slots::Server::Player{2000});
       },
       90},
      {"a rejoin without them",
       [](FakeMatch& m) {
         // The balance still equals the 1000 noted before the purchase, so the chips never came
         // and the 10 crystals go back.
         m.Lose();
         m.Join(Gameplay::Slots::Server::Player{1000});
       },
       100},
  };
  // All cases share one fixture, so each sets the crystals again, builds its own machine and
  // clears up at the end.
  for (const Case& c : cases) {
    SetCrystals(100);
    Slot5x3Controller* machine = BuildMachine();
    ChipsPurchaseWindow* window = OpenWindow(machine);
    ASSERT_TRUE(Tap(window->items[0].button.get()));
    // Closed before the time-out, so both the warning and the later settlement have to work
    // without the window.
    window->Close();
    // Just past the 4 s limit, counted from the tap. The request did go out, so its outcome is
    // unknown and a refund now could give the player both crystals and chips.
    engine::Engine::RunFor(4.2);
    EXPECT_TRUE(IsOpen(WindowsList::WarningPopup)) << c.name;
    EXPECT_EQ(Crystals(), 90) << c.name;
    EXPECT_TRUE(ChipsPurchaseLedger::Open()) << c.name;
    c.outcome(*match);
    engine::Engine::RunFrames(3);
    EXPECT_EQ(Crystals(), c.crystals) << c.name;
    EXPECT_FALSE(ChipsPurchaseLedger::Open()) << c.name;
    // Without this the next case would find the old popup still open, and its check for a warning
    // would prove nothing.
    windows->Close(WindowsList::WarningPopup);
    // Removes the machine at once and not at the end of the frame, so the second that follows
    // already runs without it.
    engine::Object::DestroyImmediate(machine->gameObject());
    engine::Engine::RunFor(1);
  }
}

TEST_F(ChipsPurchaseTest, APurchaseBeforeTheJoinIsSentOnceJoined) {
  SetCrystals(100);
  Slot5x3Controller* machine = BuildMachine();
  // Cuts the connection before the tap, so the purchase has to be held back until the join below.
  match->Lose();
  ChipsPurchaseWindow* window = OpenWindow(machine);
  ASSERT_TRUE(Tap(window->items[0].button.get()));
  EXPECT_TRUE(match->purchases.empty()) << "nothing to send it to yet";
  match->Join(Gameplay::Slots::Server::Player{1000});
  engine::Engine::RunFrames(2);
  EXPECT_EQ(match->purchases, std::vector<int>{1000});
  // Without a join within 4 s nothing went out: refunded at once.
  match->AnswerPurchase(true, 2000);
  engine::Engine::RunFrames(2);
  match->Lose();
  // Takes 10 of the 90 crystals again. Since the request never leaves, the outcome is certain and
  // the time-out may refund, unlike a request that was sent and got no answer. That brings the
  // crystals back to 90, with one purchase on record.
  ASSERT_TRUE(Tap(window->items[0].button.get()));
  engine::Engine::RunFor(4.2);
  EXPECT_EQ(match->purchases.size(), 1u);
  EXPECT_EQ(Crystals(), 90);
  EXPECT_FALSE(ChipsPurchaseLedger::Open());
}

TEST_F(ChipsPurchaseTest, APurchaseTheSceneEndedBeforeIsSettledAtTheNextJoin) {
  SetCrystals(100);
  Slot5x3Controller* machine = BuildMachine();
  ChipsPurchaseWindow* window = OpenWindow(machine);
  ASSERT_TRUE(Tap(window->items[0].button.get()));
  // Destroys the machine while its purchase is open. The ledger is reached through a static call
  // and not through the machine, so the entry has to outlast the scene.
  engine::Object::Destroy(machine->gameObject());
  engine::Engine::RunFor(1);
  EXPECT_EQ(Crystals(), 90);
  ASSERT_TRUE(ChipsPurchaseLedger::Open());
  // A second machine stands for the next visit. It is initialized by hand here, and the join then
  // brings the balance that settles the old purchase.
  BuildMachine(Tavrin::MiniGames::Slots::Data::SlotsType::Alice, false)->Initialize(
      Tavrin::MiniGames::Slots::Data::SlotsType::Alice);
  // The ledger noted 1000 chips before the purchase and the join reports 1000 again, so the price
  // returns: 90 + 10 = 100.
  match->Join(Gameplay::Slots::Server::Player{1000});
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Crystals(), 100) << "the chips did not arrive";
  EXPECT_FALSE(ChipsPurchaseLedger::Open());
}

TEST_F(ChipsPurchaseTest, WithoutAMatchThePurchaseFailsAtOnceWithARefund) {
  SetCrystals(100);
  // Built this way and never initialized, the machine has no match to send to. Nothing can arrive
  // later, so the refund comes within two frames and not after the 4 s wait.
  Slot5x3Controller* machine = BuildMachine(Tavrin::MiniGames::Slots::Data::SlotsType::Alice, false);
  ChipsPurchaseWindow* window = OpenWindow(machine);
  ASSERT_TRUE(Tap(window->items[0].button.get()));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Crystals(), 100);
  EXPECT_TRUE(IsOpen(WindowsList::WarningPopup));
  EXPECT_FALSE(ChipsPurchaseLedger::Open());
}

TEST_F(ChipsPurchaseTest, TooFewCrystalsForTheCheapestOfferStartTheDefaultPurchase) {
  // The two sides of the limit: 9 crystals are one short of the cheapest offer at 10, and 10 are
  // just enough.
  for (int crystals : {9, 10}) {
    SetCrystals(crystals);
    ChipsPurchaseWindow* window = OpenWindow(BuildMachine());
    ASSERT_TRUE(window);
    // At 9 the expected value is whatever the store reports about being initialized, at 10 it is
    // false. The test therefore holds with or without a running store.
    EXPECT_EQ(window->StorePurchaseStarted(), crystals < 10 && engine::Store::IsInitialized()) << crystals;
    window->Close();
    engine::Engine::RunFor(1);
  }
}

TEST_F(CasinoTest, PayTablePagesAndArrows) {
  // Opened without a theme argument, the window falls back to WildWest.
  auto* window = Open<UI::Windows::Slots::SlotsInfoWindow>(WindowsList::SlotsInfoWindow);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Theme(), Tavrin::MiniGames::Slots::Data::SlotsType::WildWest);
  EXPECT_EQ(window->CurrentPage(), 0);
  EXPECT_FALSE(window->prevButton->activeSelf());
  EXPECT_TRUE(window->nextButton->activeSelf());
  window->NextPage();
  // A second step from page 1, the last page, must stay there: the pages neither wrap around nor
  // run past the end.
  window->NextPage();
  EXPECT_EQ(window->CurrentPage(), 1);
  EXPECT_TRUE(window->prevButton->activeSelf());
  EXPECT_FALSE(window->nextButton->activeSelf());
  EXPECT_TRUE(window->pages[1]->activeSelf());
  EXPECT_FALSE(window->pages[0]->activeSelf());
  EXPECT_TRUE(window->icons[0]->sprite()) << "the theme's icons";
}

TEST_F(CasinoTest, OnlyThePayTableOfAThemeWithABonusGameSpeaksOfOne) {
  using Tavrin::MiniGames::Slots::Data::SlotsType;
  for (SlotsType theme : {SlotsType::Egypt, SlotsType::Underwater, SlotsType::RoyalKing, SlotsType::Alice,
                          SlotsType::Heavenly, SlotsType::WildWest}) {
    auto* window = Open<UI::Windows::Slots::SlotsInfoWindow>(WindowsList::SlotsInfoWindow, WindowArgs{theme});
    ASSERT_TRUE(window);
    // The bonus text and the free spin icon are checked on the second page. activeInHierarchy also
    // needs every parent to be active, so without this step both would read as hidden.
    window->NextPage();
    const bool bonus = theme == SlotsType::Alice || theme == SlotsType::WildWest;
    EXPECT_EQ(window->bonusInfo->activeInHierarchy(), bonus) << Tavrin::MiniGames::Slots::Data::ToString(theme);
    EXPECT_TRUE(window->freeSpinIcon->gameObject()->activeInHierarchy());
    window->Close();
    engine::Engine::RunFor(1);
  }
}

TEST_F(CasinoTest, ThePayTableNamesEveryIconAndWhatItPaysAsTheServerPays) {
  auto* window = Open<UI::Windows::Slots::SlotsInfoWindow>(WindowsList::SlotsInfoWindow,
                                                           WindowArgs{Tavrin::MiniGames::Slots::Data::SlotsType::Alice});
  ASSERT_TRUE(window);
  // Stops the test here if the count is wrong, as the checks below index into the list.
  ASSERT_EQ(window->iconNames.size(), 9u);
  EXPECT_EQ(window->iconNames[0]->text(), "Alice");
  EXPECT_EQ(window->iconNames[2]->text(), "Rabbit");
  for (size_t i = 0; i < window->iconNames.size(); ++i) EXPECT_NE(window->iconNames[i]->text().front(), 'I') << i;
  // The row is looked up by its object name, so renaming it in the window template breaks this
  // test.
  auto* pays = window->pages[0]->transform()->Find("Pays0");
  ASSERT_TRUE(pays);
  EXPECT_EQ(pays->gameObject()->GetComponent<engine::ui::Text>()->text(),
            "3 in a row: x40 the line bet\n4 in a row: x150 the line bet\n5 in a row: x750 the line bet");
  // The table shows what the game server pays, for every icon and the wild.
  for (int icon = 0; icon <= DevServer::SlotMachine::Wild; ++icon)
    for (int count = 3; count <= 5; ++count)
      EXPECT_EQ(UI::Windows::SlotWindowTemplates::Payouts[icon][count - 3], DevServer::SlotMachine::Payoff(icon, count))
          << "icon " << icon << ", " << count << " in a row";
}

TEST_F(CasinoTest, PayTableOfAThemeWithoutIconsIsAnError) {
  // Has to exist before the window opens, since the error is logged during opening.
  engine::LogCapture capture;
  auto* window = Open<UI::Windows::Slots::SlotsInfoWindow>(
      WindowsList::SlotsInfoWindow, WindowArgs{Tavrin::MiniGames::Slots::Data::SlotsType::Nope});
  // A missing theme is logged but does not stop the window from opening.
  ASSERT_TRUE(window);
  EXPECT_TRUE(capture.Contains("Unable to find slotTypeConfig for type Nope"));
}

TEST_F(CasinoTest, RotationTurnsByItsSpeedEveryFrame) {
  auto* object = engine::GameObject::Create("Spinner");
  object->AddComponent<UI::Windows::RotationComponent>()->speed = 2;
  // The speed is a turn per frame, not per second: 10 frames of 2 degrees make 20. Scaled by the
  // frame time of 0.1 it would be only 2. The tolerance of 0.5 is less than one step, so a single
  // skipped frame fails.
  engine::Engine::RunFrames(10, 0.1);
  EXPECT_NEAR(object->transform()->localEulerAngles().z, 20, 0.5);
}

// Stands in for the audio manager and keeps the names of the clips in the order they were played.
// A null clip is kept as an empty name, so the call still counts.
class RecordingAudio : public GameCore::Audio::IAudioManager {
 public:
  void PlayLoop(const engine::AudioClip*, GameCore::Audio::ClipType) override {}
  void PlayOneShot(const engine::AudioClip* clip, GameCore::Audio::ClipType) override {
    shots.push_back(clip ? clip->name() : "");
  }
  void PlayBackground(const engine::AudioClip* clip) override { music.push_back(clip ? clip->name() : ""); }
  std::vector<std::string> shots, music;
};

TEST_F(CasinoTest, SlotSoundsFollowTheSignalsAndTheDefaultMusicComesBack) {
  auto audio = std::make_shared<RecordingAudio>();
  // Registered before the player is created, so that the player finds this manager.
  ManagersHolder::AddManager(audio);
  auto clip = [](const char* name) { return std::make_shared<engine::AudioClip>(name, 1.0f); };
  auto background = clip("Theme"), spin = clip("ThemeSpin"), stop = clip("Stop"), bonus = clip("Bonus");
  auto win0 = clip("Win0"), win1 = clip("Win1"), win2 = clip("Win2");
  auto* player = engine::GameObject::Create("Audio")->AddComponent<Gameplay::Slots::SlotsAudioPlayer>();
  // The player gets raw pointers, so the shared pointers above must stay in scope for as long as
  // it may play them.
  player->stopLine = stop.get();
  player->bonus = bonus.get();
  player->combs = {win0.get(), win1.get(), win2.get()};
  player->Initialize(background.get(), spin.get());
  namespace S = Tavrin::MiniGames::Slots;
  bus->Fire(S::SlotSpinStartedSignal{});
  bus->Fire(S::ReelStoppedSignal{});
  S::SlotWinSignal win;
  // The win rate counts from 1 and the list from 0: a rate of 3 plays Win2, a rate of 2 plays
  // Win1.
  win.winRate = 3;
  bus->Fire(win);
  win.winRate = 2;
  bus->Fire(win);
  bus->Fire(S::Notifications::BonusGameNotificationSignal{});
  // Adds neither a shot nor a change of music, as the two lists below show.
  bus->Fire(S::Notifications::FreeSpinNotificationSignal{});
  bus->Fire(S::SlotSpinCompletedSignal{});
  EXPECT_EQ(audio->shots, (std::vector<std::string>{"Stop", "Win2", "Bonus", "Win1"}));
  EXPECT_EQ(audio->music, (std::vector<std::string>{"Theme", "ThemeSpin", "Theme"}));
  bus->Fire(S::SlotSpinStartedSignal{});
  engine::Object::Destroy(player->gameObject());
  // Destroy takes effect at the end of the frame, so one frame has to run before the player is
  // gone.
  engine::Engine::RunFrames(1);
  ASSERT_FALSE(audio->music.empty());
  EXPECT_NE(audio->music.back(), "ThemeSpin") << "leaving mid-spin brings back the game's music";
  bus->Fire(S::SlotSpinCompletedSignal{});
  // Three entries from the first spin, one from the start of the second and one from leaving make
  // 5. A handler still subscribed would add a sixth.
  EXPECT_EQ(audio->music.size(), 5u) << "nothing heard once gone";
}

}  // namespace
}  // namespace casino_test

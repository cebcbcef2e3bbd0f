// The reset flow: the lift, the offer window and the bonus cards.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "economy/currency/Wallet.h"
#include "economy/reset/ResetBonusWindow.h"
#include "economy/reset/ResetButton.h"
#include "economy/reset/ResetTemplates.h"
#include "economy/reset/ResetWindow.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/ui/window/WindowsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Clock.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/RectTransform.h"
#include "tests/economy/rooms/FakeWindowManager.h"
#include "tests/economy/support/EconomyTest.h"
#include "tests/economy/support/SignalRecorder.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using GameCore::ManagersHolder;
using Gameplay::Reset::ResetBonusItem;
using Gameplay::Reset::ResetBonusType;
using Gameplay::Reset::ResetBonusWindow;
using Gameplay::Reset::ResetButton;
using Gameplay::Reset::ResetWindow;
using GameCore::UI::WindowSystem::WindowArgs;

// The tests follow the reset from the lift button through the offer to the three bonus cards. They
// put stored values and currency in place first, then create the lift or a window, and drive it by
// signals, direct clicks and engine time. Results are read from the component, the storage, the
// wallet and the fake window manager, which records the windows asked for. One part of the flow
// therefore never opens the next for real: the cards are opened by their own tests.
class ResetFlowTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    saveSystem->Load();
    ManagersHolder::AddManager(saveSystem);
    // The storage is created over a save system that has already loaded. It gets a raw pointer, so
    // the shared pointer in the fixture has to keep the save system alive for the whole test.
    storage = Managers::DataStorage::Create(saveSystem.get());
    ManagersHolder::AddManager(storage);
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    configs->SetLocalConfig("Formulas", R"({"coinsForWatchPrice":10,"iapDefaultPurchase":"crystals_120"})");
    ManagersHolder::AddManager(configs);
    windows = std::make_shared<rooms_test::FakeWindowManager>();
    ManagersHolder::AddManager(windows);
    Gameplay::Reset::ResetTemplates::Register();
  }

  // Builds the real window from its prefab, which the fake manager does not do. Returns null when
  // the prefab's root has no T, so a test that checks the pointer fails cleanly instead of
  // crashing.
  template <class T>
  T* OpenWindow(const std::string& key, const WindowArgs& args = {}) {
    auto* prefab = engine::Resources::Load<engine::Prefab>(GameCore::UI::WindowSystem::WindowsManager::WindowPath(key));
    engine::GameObject* instance = engine::Instantiate(prefab);
    T* window = instance ? instance->GetComponent<T>() : nullptr;
    // Init comes before the first frame, so the window already has its arguments when it is first
    // updated.
    if (window) window->Init(windows.get(), args);
    engine::Engine::Step();
    return window;
  }

  // The lift with a skeleton of its own and a button.
  ResetButton* Lift(int location = 0) {
    auto* rect = engine::ui::RectTransform::Create("Lift");
    auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
    auto* skeleton = engine::ui::RectTransform::Create("Skeleton", rect)->gameObject()->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData("Lift");
    auto* lift = rect->gameObject()->AddComponent<ResetButton>();
    // The references are wired before the engine steps, so the component finds them on its first
    // frame.
    lift->lift = skeleton;
    lift->button = button;
    currentLocation = location;
    // The lambda reads the fixture's field on each call, so a test can move the player later just
    // by assigning currentLocation.
    lift->locationsController = [this] { return currentLocation; };
    engine::Engine::Step();
    return lift;
  }
  // The name of the animation on track 0, or an empty string when nothing plays there, which then
  // fails the comparison instead of dereferencing null.
  static std::string Playing(ResetButton* lift) {
    auto entry = lift->lift->state().GetCurrent(0);
    return entry ? entry->animationName() : std::string();
  }

  // A missing reference counts as hidden, and so does an active object under an inactive parent.
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeInHierarchy(); }
  template <class T>
  bool Shown(const engine::Ref<T>& c) const {
    return c && c->gameObject()->activeInHierarchy();
  }

  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<rooms_test::FakeWindowManager> windows;
  int currentLocation = 0;
};

// ---- the lift ----

TEST_F(ResetFlowTest, LiftOpensOnTheSixthRoomSinceTheReset) {
  // Five is one short of the threshold: a single RoomOpenedSignal brings the count to 6 and opens
  // the lift. The value is stored before Lift() so that the button starts from it.
  storage->PutData(ResetButton::RoomsUnlockedKey, 5);
  ResetButton* lift = Lift();
  EXPECT_FALSE(lift->Available());
  EXPECT_FALSE(lift->button->interactable());
  EXPECT_EQ(Playing(lift), "Lift_idle");

  bus->Fire(Signals::RoomOpenedSignal{});
  EXPECT_TRUE(lift->Available());
  EXPECT_TRUE(lift->button->interactable());
  EXPECT_EQ(Playing(lift), "Lift_open");
  EXPECT_EQ(storage->TryGetData<int>(ResetButton::RoomsUnlockedKey, 0), 6);

  bus->Fire(Signals::ResetSignal{});
  EXPECT_FALSE(lift->Available());
  EXPECT_EQ(Playing(lift), "Lift_close");
  // The default of -1 tells a stored zero from a missing key; with a default of 0 both would pass.
  EXPECT_EQ(storage->TryGetData<int>(ResetButton::RoomsUnlockedKey, -1), 0);
}

TEST_F(ResetFlowTest, OtherLocationsUseTheirOwnLiftAnimations) {
  storage->PutData(ResetButton::RoomsUnlockedKey, 9);
  ResetButton* lift = Lift(2);
  // The names are compared letter by letter, and their case differs from location to location:
  // "Lift_2_Open" but "Lift_2_close", against "Lift_open" for location 0. The 2 is not the
  // location's index either, as location 1 plays the same animation in the next test.
  EXPECT_EQ(Playing(lift), "Lift_2_Open");
  UI::Windows::InspectionSignal inspection;
  // An inspection closes the lift although nine rooms are still counted, and its end opens it
  // again without another room being opened.
  inspection.Started = true;
  bus->Fire(inspection);
  EXPECT_EQ(Playing(lift), "Lift_2_close");
  inspection.Started = false;
  bus->Fire(inspection);
  EXPECT_EQ(Playing(lift), "Lift_2_Open");
}

TEST_F(ResetFlowTest, ASwitchShowsTheLiftOfTheNewLocation) {
  storage->PutData(ResetButton::RoomsUnlockedKey, 7);
  ResetButton* lift = Lift(0);
  SwitchLocationSignal closing;
  closing.Close = true;
  closing.Location = 1;
  bus->Fire(closing);
  currentLocation = 1;  // the curtains have closed over the new location
  // The lift changes its look with a delay after the closing signal. At 0.9 seconds the old
  // animation still plays, at 1.1 the new one does, so the change has to fall between the two.
  engine::Engine::RunFor(0.9);
  EXPECT_EQ(Playing(lift), "Lift_open");
  engine::Engine::RunFor(0.2);
  EXPECT_EQ(Playing(lift), "Lift_2_Open");
}

TEST_F(ResetFlowTest, LiftClickIsIgnoredInUpgradeModeAndDuringASwitch) {
  storage->PutData(ResetButton::RoomsUnlockedKey, 6);
  ResetButton* lift = Lift();
  Signals::UpgradeModeSignal upgrade;
  upgrade.UpgradeMode = true;
  bus->Fire(upgrade);
  lift->OnButtonClicked();
  // Upgrade mode is switched off again before the location switch begins, so the second click can
  // only be stopped by the switch.
  upgrade.UpgradeMode = false;
  bus->Fire(upgrade);
  SwitchLocationSignal closing;
  closing.Close = true;
  bus->Fire(closing);
  lift->OnButtonClicked();
  EXPECT_TRUE(windows->opened.empty());
  // Left at its defaults, this signal marks the end of the switch, and the same click now gets
  // through.
  SwitchLocationSignal opened;
  bus->Fire(opened);
  lift->OnButtonClicked();
  ASSERT_EQ(windows->Keys(), std::vector<std::string>{"ResetWindow"});
  EXPECT_TRUE(windows->opened[0].second.empty());
}

TEST_F(ResetFlowTest, AStoredCountOfAnotherTypeReadsAsNoRooms) {
  // A bool where an int is expected. The lift has to treat it as a count of zero and log a message
  // that names the key, not throw.
  storage->PutData(ResetButton::RoomsUnlockedKey, serial::ObjectRef(true));
  ResetButton* lift = Lift();
  EXPECT_FALSE(lift->Available());
  EXPECT_TRUE(log.ContainsFragment("Rooms_unlocked"));
}

// ---- the offer ----

TEST_F(ResetFlowTest, AFirstResetIsFree) {
  auto* offer = OpenWindow<ResetWindow>("ResetWindow");
  ASSERT_NE(offer, nullptr);
  // No date of a last reset is stored, so the free button shows at once and neither the paid one
  // nor the countdown does.
  EXPECT_TRUE(Shown(offer->callButton));
  EXPECT_FALSE(Shown(offer->buyReset));
  EXPECT_FALSE(Shown(offer->timerText));
  EXPECT_EQ(offer->startForText->text(), "For 10 crystals");
  EXPECT_EQ(offer->startForDiamodsButton->gemsAmount, BigInteger(10));
}

TEST_F(ResetFlowTest, AResetADayAgoCountsDownToTheFreeOffer) {
  // 23 of the 24 hours have passed, which leaves one. The frame run by OpenWindow takes the
  // countdown just below it, to 00:59:59.
  storage->PutData(Managers::DataStorageKeys::LastResetDateKey,
                   serial::ObjectRef(engine::Clock::Now() - engine::TimeSpan::FromHours(23)));
  auto* offer = OpenWindow<ResetWindow>("ResetWindow");
  EXPECT_FALSE(Shown(offer->callButton));
  EXPECT_TRUE(Shown(offer->buyReset));
  EXPECT_TRUE(offer->activeTimer);
  // "Opens in " has 9 characters and the time 8, so only the first 17 are compared and whatever
  // follows them is left open.
  EXPECT_EQ(offer->timerText->text().substr(0, 17), "Opens in 00:59:59");
  // One second more than an hour, to be past the end of the countdown. The window has to swap its
  // buttons by itself, without being reopened.
  engine::Engine::RunFor(3601);
  EXPECT_FALSE(offer->activeTimer);
  EXPECT_TRUE(Shown(offer->callButton));
  EXPECT_FALSE(Shown(offer->buyReset));
}

TEST_F(ResetFlowTest, TheOfferResetsOnceHoweverOftenItIsTapped) {
  wallet->Increase(BigInteger(10000), CurrencyType::A);
  wallet->Increase(BigInteger(100), CurrencyType::C);
  // Only two hours ago, so the free offer is not due and the crystals are the way in.
  storage->PutData(Managers::DataStorageKeys::LastResetDateKey,
                   serial::ObjectRef(engine::Clock::Now() - engine::TimeSpan::FromHours(2)));
  economy_test::SignalRecorder<Signals::ResetSignal> resets(*bus);
  auto* offer = OpenWindow<ResetWindow>("ResetWindow");
  EXPECT_EQ(offer->rewardText->text(), "10");
  offer->StartForDiamodsClicked();
  offer->StartForDiamodsClicked();
  // The other two ways into a reset, the free call and the finished video, are tried after the
  // paid one. The first to succeed has to block them all, or the player would be reset, charged or
  // paid twice.
  offer->OnCallClicked();
  offer->OnAdCompleted();
  EXPECT_EQ(resets.count(), 1u);
  // 100 crystals less the price of 10, taken once for two taps.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(90));
  EXPECT_FALSE(offer->startForDiamodsButton->interactable());
  EXPECT_FALSE(offer->callButton->interactable());
  EXPECT_FALSE(offer->watchVideoButton->interactable());
  ASSERT_EQ(windows->Keys(), std::vector<std::string>{"ResetBonusWindow"});
  // The pointer form of any_cast returns null for another type instead of throwing, so the
  // assertion below can report it.
  const auto* payout = std::any_cast<BigInteger>(&windows->opened[0].second.at(0));
  ASSERT_NE(payout, nullptr);
  EXPECT_EQ(*payout, BigInteger(10));
  engine::DateTime stored;
  ASSERT_TRUE(storage->TryGetData(Managers::DataStorageKeys::LastResetDateKey, stored));
  // Exact equality works because no frame is run between the click and this check.
  EXPECT_EQ(stored, engine::Clock::Now());
}

TEST_F(ResetFlowTest, TooFewCrystalsDoNothing) {
  storage->PutData(Managers::DataStorageKeys::LastResetDateKey, serial::ObjectRef(engine::Clock::Now()));
  // One crystal short of the price of 10. The balance must stay at 9, so nothing may be taken
  // before the check.
  wallet->Increase(BigInteger(9), CurrencyType::C);
  economy_test::SignalRecorder<Signals::ResetSignal> resets(*bus);
  auto* offer = OpenWindow<ResetWindow>("ResetWindow");
  offer->StartForDiamodsClicked();
  EXPECT_EQ(resets.count(), 0u);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(9));
}

// ---- the cards ----

class ResetCardsTest : public ResetFlowTest {
 protected:
  ResetBonusWindow* Cards(const WindowArgs& args = {}) {
    auto* window = OpenWindow<ResetBonusWindow>("ResetBonusWindow", args);
    // Let the curtains close.
    engine::Engine::RunFor(1.1);
    return window;
  }
  // Clicks a card and returns its label, which is set by the click itself and not at the end of
  // the flip. A test can therefore read the kind of card without running the engine.
  std::string Turn(ResetBonusWindow* window, int card) {
    ResetBonusItem* item = window->items[static_cast<size_t>(card)].get();
    window->OnItemClicked(item);
    return item->label->text();
  }
};

TEST_F(ResetCardsTest, TheCurtainsCloseBeforeTheCardsCanBeTurned) {
  // The recorder is created before the window, so that a signal sent too early would be counted as
  // well. The test uses OpenWindow because Cards() would already have run past the curtains.
  economy_test::SignalRecorder<ResetChooseRewardStartedSignal> started(*bus);
  auto* window = OpenWindow<ResetBonusWindow>("ResetBonusWindow", {BigInteger(1500)});
  EXPECT_EQ(window->rewardText->text(), "1,5 K");
  EXPECT_EQ(started.count(), 0u);
  window->OnItemClicked(window->items[0].get());  // not yet: the cards are still hidden
  EXPECT_EQ(window->bonusCounter(), 0);
  engine::Engine::RunFor(1.1);
  EXPECT_EQ(started.count(), 1u);
  EXPECT_TRUE(window->girl->activeSelf());
}

TEST_F(ResetCardsTest, AWrongTypedPayoutShowsNone) {
  // The payout is expected as a BigInteger. Text that merely looks like a number is not converted:
  // the label stays empty and the mismatch is logged.
  auto* window = OpenWindow<ResetBonusWindow>("ResetBonusWindow", {std::string("12")});
  EXPECT_EQ(window->rewardText->text(), "");
  EXPECT_TRUE(log.ContainsFragment("payout"));
}

TEST_F(ResetCardsTest, TheFirstCardIsAChestAndTheThirdNeverIs) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // The cards are drawn at random, so the rule is tried with 40 seeds, and the seed is printed
    // with a failure so that the round can be repeated.
    engine::Random::InitState(seed);
    auto* window = Cards();
    EXPECT_EQ(Turn(window, 0), "Chest") << seed;
    Turn(window, 1);
    EXPECT_NE(Turn(window, 2), "Chest") << seed;
    engine::Object::Destroy(window->gameObject());
    // Lets the engine remove the destroyed window before the next round opens its own.
    engine::Engine::Step();
  }
}

TEST_F(ResetCardsTest, TheSecondCardIsAChestAboutThreeTimesInTen) {
  int chests = 0;
  const int rounds = 300;
  for (int round = 0; round < rounds; ++round) {
    // Seeds 1000 to 1299 make the count the same on every run, so the limits below cannot fail by
    // chance.
    engine::Random::InitState(static_cast<uint32_t>(1000 + round));
    auto* window = Cards();
    Turn(window, 0);
    if (Turn(window, 1) == "Chest") ++chests;
    engine::Object::Destroy(window->gameObject());
    engine::Engine::Step();
  }
  // Of 300 rounds about 90 should give a chest; more than 60 and fewer than 120 are accepted.
  EXPECT_GT(chests, rounds * 20 / 100);
  EXPECT_LT(chests, rounds * 40 / 100);
}

TEST_F(ResetCardsTest, AHeartsCardPaysCoinsByTheHundredHearts) {
  // Only whole hundreds count: 1234 hearts are 12 hundreds, times the card's value of 10 gives
  // 120. Without the rounding it would be 123.
  wallet->Increase(BigInteger(1234), CurrencyType::B);
  auto* window = Cards();
  Gameplay::Reset::ResetBonusItemConfig hearts;
  hearts.Type = ResetBonusType::Hearts;
  hearts.Value = 10;
  EXPECT_EQ(window->GetItemText(hearts), "120");
}

TEST_F(ResetCardsTest, ACardTurnsOnceAndTheEndWaitsForTheThirdPayment) {
  economy_test::SignalRecorder<ResetChooseRewardCompletedSignal> completed(*bus);
  // Any count but the 1 of the next test, which takes a different path with a sequence of windows.
  storage->PutData("ResetCount", 3);
  auto* window = Cards();
  Turn(window, 0);
  // A second click on the same card must not count, or the end would come with a card still
  // unturned.
  Turn(window, 0);
  EXPECT_EQ(window->bonusCounter(), 1);
  Turn(window, 1);
  Turn(window, 2);
  EXPECT_EQ(window->bonusCounter(), 3);
  // Nothing is paid, nor ended, before the flips are over.
  EXPECT_EQ(window->chestsToOpen(), 0);
  // By now the flips are over and the chests counted. The first card is always one, the third
  // never, and the second may be, which gives 1 or 2.
  engine::Engine::RunFor(1.6);
  const int chests = window->chestsToOpen();
  EXPECT_GE(chests, 1);
  EXPECT_LE(chests, 2);
  // The popup waits for a further delay after the chests are counted; it is there after another
  // 2.1 seconds.
  EXPECT_TRUE(windows->opened.empty());
  engine::Engine::RunFor(2.1);
  ASSERT_EQ(windows->Keys(), std::vector<std::string>{"BoosterPopup"});
  const WindowArgs& args = windows->opened[0].second;
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(std::any_cast<int>(args[0]), 4);
  EXPECT_EQ(std::any_cast<int>(args[1]), chests);
  EXPECT_EQ(std::any_cast<int>(args[2]), -1);
  EXPECT_EQ(completed.count(), 0u);
  // The chest popup runs the action when it closes: the final sequence.
  std::any_cast<engine::Action<>>(args[3])();
  EXPECT_EQ(completed.count(), 1u);
  engine::Engine::RunFor(3.0);
  // The final text has to be gone by now, whether by being deactivated or by fading to half its
  // opacity or less.
  EXPECT_FALSE(window->finalText->gameObject()->activeInHierarchy() && window->finalText->color().a > 0.5f);
}

TEST_F(ResetCardsTest, TheFirstResetOpensTheGirlsChestFirst) {
  storage->PutData("ResetCount", 1);
  auto* window = Cards();
  // Every card a chest but the Diamonds: two chests are won.
  window->configs = {{ResetBonusType::Chest, nullptr, "Chest", 0},
                     {ResetBonusType::Chest, nullptr, "Chest", 0},
                     {ResetBonusType::Diamonds, nullptr, "D", 5}};
  // Seeded after the window is open, so that only the draws made by turning the cards depend on
  // it. The test does not assume what the second card will be and adapts its expectations through
  // chestSecond.
  engine::Random::InitState(7);
  int chestSecond = 0;
  Turn(window, 0);
  if (Turn(window, 1) == "Chest") chestSecond = 1;
  Turn(window, 2);
  engine::Engine::RunFor(4);
  ASSERT_EQ(windows->sequences.size(), 1u);
  const auto& sequence = *windows->sequences[0];
  EXPECT_TRUE(sequence.started);
  // The first chest gets a window of its own. A second chest adds another window behind it, so the
  // sequence holds one or two.
  ASSERT_EQ(sequence.windows.size(), static_cast<size_t>(1 + chestSecond));
  EXPECT_EQ(std::any_cast<int>(sequence.windows[0].second[0]), 5);
  EXPECT_EQ(std::any_cast<int>(sequence.windows[0].second[1]), 1);
  EXPECT_EQ(std::any_cast<int>(sequence.windows[0].second[2]), 14);
  if (chestSecond) {
    EXPECT_EQ(std::any_cast<int>(sequence.windows[1].second[0]), 4);
    EXPECT_EQ(std::any_cast<int>(sequence.windows[1].second[1]), 1);
  }
}

TEST_F(ResetCardsTest, NoChestGoesStraightToTheEnd) {
  economy_test::SignalRecorder<ResetChooseRewardCompletedSignal> completed(*bus);
  auto* window = Cards();
  bool closed = false;
  window->OnCloseWindow += [&closed] { closed = true; };
  // The cards are replaced before any is turned. With no chest among them, even the first card
  // cannot be one, and the flow has to end without the popup that would otherwise run the final
  // action.
  window->configs = {{ResetBonusType::Diamonds, nullptr, "D", 5},
                     {ResetBonusType::Hearts, nullptr, "", 1},
                     {ResetBonusType::Diamonds, nullptr, "D", 5}};
  Turn(window, 0);
  Turn(window, 1);
  Turn(window, 2);
  // Long enough for the flips, the payments and the completion signal, but not for the closing,
  // which the check of closed relies on.
  engine::Engine::RunFor(4);
  EXPECT_TRUE(windows->opened.empty());
  EXPECT_EQ(completed.count(), 1u);
  // Final text, then the curtains open and the window closes.
  EXPECT_FALSE(closed);
  engine::Engine::RunFor(4);
  EXPECT_TRUE(closed);
  // The two Diamonds cards pay 5 crystals each, and the Hearts card adds none.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(10));
}

}  // namespace

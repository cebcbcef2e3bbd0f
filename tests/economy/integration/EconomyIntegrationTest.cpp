// The economy created in start-up order on the built-in configurations,
// played, saved, torn down and created again: everything comes back, with
// the income of the time in between.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/economy/rooms/FakeWindowManager.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using engine::TimeSpan;
using GameCore::ManagersHolder;
using Gameplay::Locations::Rooms::Room;
using Gameplay::Locations::Rooms::RoomsHolder;
using Managers::Upgrades::TempUpgradesManager;
using Managers::Upgrades::Upgrade;
using Managers::Upgrades::UpgradesManager;

// Holds one running economy at a time. StartEconomy() builds it and fills the members below, and a
// second call after Engine::Reset() replaces them all with those of the next run.
class EconomyIntegrationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
  }

  // As the start-up does it, up to the restore of the timed boosts.
  void StartEconomy() {
    // The scene has an empty builder. It is registered so that a test can later load "Main" and
    // trigger what waits for the hotel.
    engine::SceneManager::RegisterScene("Main", [] {});
    // The bus comes first, as the objects made after it find each other through ManagersHolder and
    // talk through signals.
    bus = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(bus);
    windows = std::make_shared<rooms_test::FakeWindowManager>();
    ManagersHolder::AddManager(windows);
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    ManagersHolder::AddManager(saveSystem);
    // False on the first start and true on one that finds a save. Taken here because the starting
    // balance further down depends on it.
    const bool saveExists = saveSystem->Load();
    storage = Managers::DataStorage::Create(saveSystem.get());
    ManagersHolder::AddManager(storage);
    // Counts the starts: a missing key reads as 0, so the first run stores 1 and the run after a
    // restored save stores 2.
    storage->PutData("CurrentSession", storage->TryGetData<int>("CurrentSession", 0) + 1);

    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    // The opening 180 goes to a new game alone. Setting it after a load would overwrite the
    // restored balance.
    if (!saveExists) wallet->SetCurrency(180, CurrencyType::C);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    ManagersHolder::AddManager(configs);
    auto init = configs->Init();
    // The configurations load over several frames, so the engine has to run until the task is
    // done, for at most five seconds. The upgrades and rooms made afterwards are built on them.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
    init.Result();

    ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
    upgrades = std::make_shared<UpgradesManager>();
    ManagersHolder::AddManager(upgrades);
    // Boosts and rooms are components on game objects, so the engine drives their updates during
    // RunFor() and Step().
    boosts = engine::GameObject::Create("TempUpgradesManager")->AddComponent<TempUpgradesManager>();
    ManagersHolder::AddManager(boosts);
    ManagersHolder::AddManager(std::make_shared<Puzzle::PuzzleCollection>());
    holder = engine::GameObject::Create("RoomsHolder")->AddComponent<RoomsHolder>();
    ManagersHolder::AddManager(holder);
    // Comes after the rooms holder exists, and the wait that follows lets the rooms finish loading
    // before a test touches them.
    boosts->Restore(false, TimeSpan::Zero());
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0));
  }

  // Goes through the bus as a player's click does. What it achieves depends on the room: it opens
  // a closed one, collects a finished cycle, or raises the level while upgrade mode is on.
  void Tap(int roomId) {
    Signals::RoomClickedSignal click;
    click.RoomId = roomId;
    bus->Fire(click);
  }

  // Looks only among what is on offer now, so null means that the currency has no offers or that
  // this upgrade is not one of them, for example because it is fully bought.
  std::shared_ptr<Upgrade> Offer(CurrencyType currency, int id) {
    if (auto offers = upgrades->GetUpgrades(currency))
      for (const auto& offer : *offers)
        if (offer->id == id) return offer;
    return nullptr;
  }

  // Returns a pointer to the list's own entry, or null, so that a test can compare which object
  // two lists hold. The pointer is good only until that list changes.
  static const std::shared_ptr<Upgrade>* InList(const Managers::Upgrades::UpgradeLists& lists, CurrencyType currency,
                                               int id) {
    if (const auto* list = lists.Find(currency))
      for (const auto& upgrade : *list)
        if (upgrade->id == id) return &upgrade;
    return nullptr;
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<rooms_test::FakeWindowManager> windows;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<UpgradesManager> upgrades;
  // Plain pointers, since the fixture does not own these components. After Engine::Reset() they
  // must not be used until StartEconomy() has set them again.
  TempUpgradesManager* boosts = nullptr;
  RoomsHolder* holder = nullptr;
};

// Plays a short game, notes what must survive, saves, resets the engine, moves the clock on by
// three hours and starts again.
TEST_F(EconomyIntegrationTest, APlayedGameComesBackWithTheIncomeOfTheTimeAway) {
  StartEconomy();
  ASSERT_EQ(RoomsHolder::Rooms().size(), 27u);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(180));

  // The first room is free; its first cycle is collected by a tap.
  Tap(1);
  ASSERT_FALSE(holder->GetRoom(1)->IsClosed());
  // One cycle and half a second more, so that the first income is certainly waiting for the tap.
  engine::Engine::RunFor(holder->GetRoom(1)->TickDelay() + 0.5);
  const BigInteger firstIncome = holder->GetRoom(1)->CurrentValue();
  EXPECT_GT(firstIncome, BigInteger(0));
  Tap(1);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), firstIncome);

  // A chest's coins, then two more rooms, room 1's automatic collection
  // (the tutorial's upgrade) and a room-income upgrade bought twice.
  wallet->Increase(20000, CurrencyType::A);
  Tap(2);
  Tap(3);
  ASSERT_FALSE(holder->GetRoom(2)->IsClosed());
  ASSERT_FALSE(holder->GetRoom(3)->IsClosed());
  // The upgrade with id 1 makes rooms 1 and 10 collect by themselves, as the two checks after the
  // purchase show.
  const auto automatic = Offer(CurrencyType::A, 1);
  ASSERT_TRUE(automatic);
  ASSERT_TRUE(upgrades->PurchaseUpgrade(CurrencyType::A, automatic));
  EXPECT_TRUE(holder->GetRoom(1)->IsAuto());
  EXPECT_TRUE(holder->GetRoom(10)->IsAuto());
  const auto income = Offer(CurrencyType::A, 11);
  ASSERT_TRUE(income);
  ASSERT_TRUE(upgrades->PurchaseUpgrade(CurrencyType::A, income));
  // First of its two purchases. The second follows the restart, to prove that the restored upgrade
  // can still grow.
  EXPECT_EQ(income->level, 1);
  bus->Fire([] { Signals::UpgradeModeSignal s; s.UpgradeMode = true; return s; }());
  // In upgrade mode a tap raises the level instead of collecting: five taps take room 1 from 1 to
  // 6. The default signal that follows switches the mode off, so that later taps collect again.
  for (int i = 0; i < 5; ++i) Tap(1);
  bus->Fire(Signals::UpgradeModeSignal{});
  EXPECT_EQ(holder->GetRoom(1)->RoomLevel(), 6);
  // A factor of 2 for 3600 seconds, shorter than the three hours away, so the absence covers time
  // with the boost and time without it.
  boosts->AddGlobalUpgrade("WatchUpgrade", 2, 3600, CurrencyType::A);
  bus->Fire(Signals::WatchSignal{});
  engine::Engine::RunFor(5);
  for (int id : {1, 2, 3}) Tap(id);
  holder->GetRoom(2)->SetDeltaTime(1);

  // What must come back.
  std::vector<int> levels, icons;
  // Levels and icons of every room in list order, so the comparison after the restart also catches
  // rooms that swapped places.
  for (const auto& room : RoomsHolder::Rooms()) {
    levels.push_back(room->RoomLevel());
    icons.push_back(room->IconId());
  }
  // Everything noted here is copied out before the reset, since the rooms and boosts it is read
  // from do not outlive it.
  const BigInteger coins = wallet->GetCurrency(CurrencyType::A);
  const BigInteger crystals = wallet->GetCurrency(CurrencyType::C);
  const auto first = holder->GetRoom(1);
  const BigInteger waiting = first->CurrentValue();
  const BigInteger soft = first->SoftIncome();
  const float tick = first->TickDelay();
  ASSERT_GT(tick, 0);
  const float boostLeft = boosts->GetGlobalUpgrade("WatchUpgrade")->secondsLeft;
  // About five seconds of the hour have run. The bound makes sure the boost is still nearly whole
  // when the game is saved.
  ASSERT_GT(boostLeft, 3590);

  // The worker must be idle and one step taken before the reset, so that the save is complete when
  // the next run loads it.
  saveSystem->Save();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  const engine::DateTime savedAt = saveSystem->GetSaveTime();

  // Three hours later.
  engine::Engine::Reset();
  // The room list is static, so it would leak into the next run if the reset did not empty it.
  EXPECT_TRUE(RoomsHolder::Rooms().empty());
  // Puts the clock exactly on the save time and then three hours on, so the time away is 10800
  // seconds however long the test itself took.
  engine::Clock::SetNow(savedAt);
  engine::Clock::Advance(TimeSpan::FromHours(3));
  StartEconomy();

  EXPECT_EQ(storage->TryGetData<int>("CurrentSession", 0), 2);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), coins);
  // Had the restart been taken for a new game, this would be reset to the opening 180.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), crystals);
  std::vector<int> levelsBack, iconsBack;
  for (const auto& room : RoomsHolder::Rooms()) {
    levelsBack.push_back(room->RoomLevel());
    iconsBack.push_back(room->IconId());
  }
  EXPECT_EQ(levelsBack, levels);
  EXPECT_EQ(iconsBack, icons);

  // Room 1 collects by itself: the boost's hour (less what ran before the save) at x2, then the
  // rest of the three hours plain, whole cycles only.
  const auto back = holder->GetRoom(1);
  EXPECT_TRUE(back->IsAuto());
  EXPECT_EQ(back->SoftIncome(), soft);
  EXPECT_FLOAT_EQ(back->TickDelay(), tick);
  // Each stretch is cut to whole cycles by itself. Say 3595 seconds of boost are left and a tick
  // lasts 10: 359 cycles at double income, then (10800 - 3595) / 10 = 720 plain ones, 1438 soft
  // incomes in all.
  const BigInteger away =
      soft * 2 * static_cast<int>(boostLeft / tick) + soft * static_cast<int>((10800.0 - boostLeft) / tick);
  // The income that was waiting at the save is kept and the time away is added to it. The start-up
  // runs some frames of its own, hence a range of two incomes and not one exact value.
  EXPECT_GE(back->CurrentValue(), waiting + away);
  EXPECT_LE(back->CurrentValue(), waiting + away + back->Income() * 2);  // the frames of the start-up
  // Room 2 is collected by hand: its cycle is full and it paid that cycle once.
  EXPECT_TRUE(holder->GetRoom(2)->alreadyCollect());
  EXPECT_EQ(holder->GetRoom(2)->CurrentValue(), holder->GetRoom(2)->Income());

  // The bought upgrades are one object in the catalogue and the purchased list.
  for (int id : {1, 11}) {
    const auto* inCatalogue = InList(upgrades->Upgrades(), CurrencyType::A, id);
    const auto* inPurchased = InList(upgrades->PurchasedUpgrades(), CurrencyType::A, id);
    ASSERT_TRUE(inCatalogue && inPurchased) << id;
    // Compares the pointers, not the contents. Two equal copies would pass a check of the levels
    // but drift apart at the next purchase.
    EXPECT_EQ(*inCatalogue, *inPurchased) << id;
    EXPECT_EQ((*inCatalogue)->level, 1);
  }
  EXPECT_FALSE(Offer(CurrencyType::A, 1));  // bought: no longer offered
  const auto again = Offer(CurrencyType::A, 11);
  // Unlike upgrade 1, this one has further levels, so it is still offered after the restart.
  ASSERT_TRUE(again);
  wallet->Increase(100000, CurrencyType::A);
  ASSERT_TRUE(upgrades->PurchaseUpgrade(CurrencyType::A, again));
  // The level read through the purchased list follows the purchase made through the offer, which
  // again needs both to be one object.
  EXPECT_EQ((*InList(upgrades->PurchasedUpgrades(), CurrencyType::A, 11))->level, 2);

  // The boost ran out while away; the welcome-back window waits for the hotel.
  engine::Engine::Step();
  EXPECT_FALSE(boosts->GetGlobalUpgrade("WatchUpgrade"));
  // The window is held back until the hotel scene has loaded, so nothing may be open before
  // LoadScene("Main").
  EXPECT_TRUE(windows->Keys().empty());
  engine::SceneManager::LoadScene("Main");
  engine::Engine::Step();
  ASSERT_EQ(windows->Keys(), std::vector<std::string>{GameCore::UI::WindowSystem::WindowsList::WelcomeBackWindow});
}

// The same payment as a cold start, but with the economy kept alive through a pause of 15 minutes
// and a boost of 10.
TEST_F(EconomyIntegrationTest, AResumePaysTheTimeAwayWithTheBoostsAsTheyStoodAtThePause) {
  StartEconomy();
  Tap(1);
  wallet->Increase(20000, CurrencyType::A);
  const auto automatic = Offer(CurrencyType::A, 1);
  ASSERT_TRUE(automatic);
  ASSERT_TRUE(upgrades->PurchaseUpgrade(CurrencyType::A, automatic));
  engine::Engine::RunFor(1);
  const auto room = holder->GetRoom(1);
  ASSERT_TRUE(room->IsAuto());
  boosts->AddGlobalUpgrade("WatchUpgrade", 2, 600, CurrencyType::A);
  // One frame after the boost is added. The values noted next then describe the state the pause
  // starts from.
  engine::Engine::Step();
  const BigInteger before = room->CurrentValue();
  const float left = boosts->GetGlobalUpgrade("WatchUpgrade")->secondsLeft;
  const float tick = room->TickDelay();
  const BigInteger soft = room->SoftIncome();

  // The clock moves only between the two calls and no frame runs, so whatever is paid comes from
  // the resume itself.
  engine::Application::SetPaused(true);
  engine::Clock::Advance(TimeSpan::FromMinutes(15));
  engine::Application::SetPaused(false);

  // As a cold start pays it: the boost's time at x2, the rest plain.
  const BigInteger expected =
      soft * 2 * static_cast<int>(left / tick) + soft * static_cast<int>((900.0 - left) / tick);
  EXPECT_GE(room->CurrentValue(), before + expected);
  EXPECT_LE(room->CurrentValue(), before + expected + room->Income() * 2);
  // Then the boost has aged by the time away.
  engine::Engine::Step();
  // Checked after a further step: the boost must still count while the resume pays for its time,
  // and may be dropped only after that.
  EXPECT_FALSE(boosts->GetGlobalUpgrade("WatchUpgrade"));
}

}  // namespace

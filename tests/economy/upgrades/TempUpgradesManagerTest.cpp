/*
 * Drives TempUpgradesManager through adding, ageing, saving and restoring boosts, on a clock that
 * the tests move themselves. Named boosts count down their seconds, dated ones end at a point in
 * time, and both multiply into one global factor. Time reaches them through frames, a time skip
 * signal, Restore after a restart, or a resume after a pause; a frame then drops what has run out
 * and announces it on the bus. A restart is played as SaveAndQuit, an optional clock move,
 * StartSaveSystem and CreateManager, in that order.
 */
#include "economy/upgrades/TempUpgradesManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "economy/EconomyTypes.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/Engine.h"
#include "tests/economy/support/SignalRecorder.h"
#include "tests/economy/support/EconomyTest.h"

namespace {

using Currency::CurrencyType;
using GameCore::ManagersHolder;
using Managers::SaveSystem::SaveSystem;
using Managers::Upgrades::TempUpgradesManager;
using Signals::RoomsUpdateSignal;

class TempUpgradesManagerTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // A fixed local time, set before the save system starts, keeps the dates and time spans in the
    // tests independent of the real clock.
    engine::Clock::SetNow(engine::DateTime(2026, 5, 1, 12, 0, 0, 0, engine::DateTimeKind::Local));
    StartSaveSystem();
  }

  // A run's save system over whatever "save.dat" holds.
  void StartSaveSystem() {
    // Load's result is not checked, so a first run with nothing saved yet can go on. After
    // SaveAndQuit the same call picks up what the previous run wrote.
    saveSystem = std::make_shared<SaveSystem>();
    saveSystem->Load();
    ManagersHolder::AddManager(saveSystem);
  }

  // As start-up does: a component on an object of its own, registered.
  TempUpgradesManager* CreateManager() {
    // The engine object owns the component, so the returned pointer is dangling once SaveAndQuit
    // has destroyed that object. Tests take a new one from the next call.
    auto* manager = engine::GameObject::Create("TempUpgradesManager")->AddComponent<TempUpgradesManager>();
    ManagersHolder::AddManager(manager);
    return manager;
  }

  // Saves, then ends the run: the manager's object goes, the registry empties.
  void SaveAndQuit(TempUpgradesManager* manager) {
    saveSystem->Save();
    // Waits for the engine's background work before the run is torn down, so the next
    // StartSaveSystem does not read a file still being written.
    engine::Worker::WaitIdle();
    engine::Object::DestroyImmediate(manager->gameObject());
    ManagersHolder::Clear();
    // Clearing the registry drops the bus as well. The same bus goes back in, so the next manager
    // and the recorders share it.
    ManagersHolder::AddManager(bus);
  }

  // Kept here so that tests can save on demand. After SaveAndQuit it still points at the old run's
  // system, no longer registered, until StartSaveSystem replaces it.
  std::shared_ptr<SaveSystem> saveSystem;
};

// The second call only adds its time: 600 + 1800 = 2400 seconds. Its multiplier 3 and its currency
// A are dropped in favour of the first call's. An unknown name yields null.
TEST_F(TempUpgradesManagerTest, AddingARunningBoostExtendsItAndKeepsItsMultiplier) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 600, CurrencyType::C);
  manager->AddGlobalUpgrade("WatchUpgrade", 3, 1800, CurrencyType::A);
  auto boost = manager->GetGlobalUpgrade("WatchUpgrade");
  ASSERT_TRUE(boost);
  EXPECT_FLOAT_EQ(boost->secondsLeft, 2400);
  EXPECT_EQ(boost->multiplier, 2);
  EXPECT_EQ(boost->currencyType, CurrencyType::C);
  EXPECT_EQ(manager->GetGlobalUpgrade("Other"), nullptr);
}

// With no boosts the product is 1, then 2 * 3 = 6, and the dated boost makes it 24. GetUpgrades
// lists dated boosts only, which is why C is empty although "WatchUpgrade" uses it. The named ones
// come back in the order they were added.
TEST_F(TempUpgradesManagerTest, TheGlobalMultiplierIsTheProductOfEveryBoost) {
  TempUpgradesManager* manager = CreateManager();
  EXPECT_EQ(manager->GetGlobalMultiplier(), 1);
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 60, CurrencyType::C);
  manager->AddGlobalUpgrade("Bonus", 3, 60, CurrencyType::A);
  EXPECT_EQ(manager->GetGlobalMultiplier(), 6);
  manager->CreateUpgrade(CurrencyType::A, 4, engine::DateTime::Now().AddHours(1));
  EXPECT_EQ(manager->GetGlobalMultiplier(), 24);
  ASSERT_EQ(manager->GetUpgrades(CurrencyType::A).size(), 1u);
  EXPECT_TRUE(manager->GetUpgrades(CurrencyType::C).empty());
  auto all = manager->GetGlobalUpgrades();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], manager->GetGlobalUpgrade("WatchUpgrade"));
  EXPECT_EQ(all[1], manager->GetGlobalUpgrade("Bonus"));
  // Far too many boosts stop at the largest int instead of wrapping.
  manager->AddGlobalUpgrade("Huge", 100000, 60, CurrencyType::A);
  // 24 * 100000 = 2,400,000 still fits an int; this second factor would make 240,000,000,000,
  // above the limit of 2,147,483,647.
  manager->AddGlobalUpgrade("Huger", 100000, 60, CurrencyType::A);
  EXPECT_EQ(manager->GetGlobalMultiplier(), INT_MAX);
}

TEST_F(TempUpgradesManagerTest, BoostsRunOutFrameByFrameAndTheEndIsAnnouncedOnce) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("Short", 2, 1.0f, CurrencyType::C);
  manager->AddGlobalUpgrade("Long", 3, 100.0f, CurrencyType::C);
  // Recording starts after the boosts are added, so only signals fired by the frames are counted.
  economy_test::SignalRecorder<RoomsUpdateSignal> updates(*bus);
  engine::Engine::RunFor(0.9);
  EXPECT_EQ(updates.count(), 0u);  // frames in which nothing ends are silent
  EXPECT_NEAR(manager->GetGlobalUpgrade("Long")->secondsLeft, 99.1f, 0.05f);
  // Brings the total to about 1.1 seconds, just past the one-second boost. The margins on both
  // sides keep the check independent of the exact frame on which it ends.
  engine::Engine::RunFor(0.2);
  EXPECT_EQ(manager->GetGlobalUpgrade("Short"), nullptr);
  EXPECT_EQ(updates.count(), 1u);
  EXPECT_EQ(manager->GetGlobalMultiplier(), 3);
  engine::Engine::RunFor(1.0);
  EXPECT_EQ(updates.count(), 1u);
}

// Removing a name that does not exist is accepted quietly. The two frames give a late announcement
// the chance to appear before the count is checked.
TEST_F(TempUpgradesManagerTest, ARemovedBoostIsGoneWithoutAnnouncement) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 100, CurrencyType::C);
  economy_test::SignalRecorder<RoomsUpdateSignal> updates(*bus);
  manager->RemoveGlobalUpgrade("WatchUpgrade");
  manager->RemoveGlobalUpgrade("Missing");
  engine::Engine::RunFrames(2);
  EXPECT_EQ(manager->GetGlobalUpgrade("WatchUpgrade"), nullptr);
  EXPECT_EQ(updates.count(), 0u);
}

// The end lies 10 seconds ahead and is checked at about 9.5 and 10.5 seconds. Running frames moves
// the clock too, so a dated boost needs no countdown of its own, yet its end is announced like
// that of a named one.
TEST_F(TempUpgradesManagerTest, DatedBoostsEndAtTheirLocalTime) {
  TempUpgradesManager* manager = CreateManager();
  manager->CreateUpgrade(CurrencyType::A, 5, engine::DateTime::Now().AddSeconds(10));
  economy_test::SignalRecorder<RoomsUpdateSignal> updates(*bus);
  engine::Engine::RunFor(9.5);
  EXPECT_EQ(manager->GetGlobalMultiplier(), 5);
  engine::Engine::RunFor(1.0);
  EXPECT_EQ(manager->GetGlobalMultiplier(), 1);
  EXPECT_TRUE(manager->GetUpgrades(CurrencyType::A).empty());
  EXPECT_EQ(updates.count(), 1u);
}

TEST_F(TempUpgradesManagerTest, ATimeSkipTakesItsMinutesOffEveryBoost) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("Short", 2, 30, CurrencyType::C);
  manager->AddGlobalUpgrade("Long", 3, 1000, CurrencyType::C);
  economy_test::SignalRecorder<RoomsUpdateSignal> updates(*bus);
  Signals::TimeSkipSignal skip;
  skip.Minutes = 1;
  // One minute comes off at once: 30 - 60 = -30 and 1000 - 60 = 940. The skip itself removes
  // nothing, so a negative remainder can be seen until a frame has run.
  bus->Fire(skip);
  EXPECT_FLOAT_EQ(manager->GetGlobalUpgrade("Short")->secondsLeft, -30);  // removed by the next frame
  EXPECT_FLOAT_EQ(manager->GetGlobalUpgrade("Long")->secondsLeft, 940);
  engine::Engine::Step();
  EXPECT_EQ(manager->GetGlobalUpgrade("Short"), nullptr);
  EXPECT_EQ(updates.count(), 1u);
  skip.Minutes = -5;  // adds no time
  bus->Fire(skip);
  // The frame above has already taken a little off 940. Had the negative skip counted, the boost
  // would stand near 1240.
  EXPECT_LT(manager->GetGlobalUpgrade("Long")->secondsLeft, 940);
}

// Loading alone leaves the seconds as saved; Restore does the ageing. The span passed in is zero,
// yet two hours come off, so with false the time away is measured from the save: 3600 - 7200 =
// -3600. The boost then goes on the next frame, with one signal.
TEST_F(TempUpgradesManagerTest, TheTimeAwaySinceTheLastSaveAgesTheBoostsAtStartUp) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 3600, CurrencyType::C);
  manager->CreateUpgrade(CurrencyType::A, 4, engine::DateTime::Now().AddDays(1));
  SaveAndQuit(manager);

  engine::Clock::Advance(engine::TimeSpan::FromHours(2));
  StartSaveSystem();
  manager = CreateManager();
  ASSERT_TRUE(manager->GetGlobalUpgrade("WatchUpgrade"));
  EXPECT_FLOAT_EQ(manager->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, 3600);  // as saved, for the rooms
  manager->Restore(false, engine::TimeSpan::Zero());
  EXPECT_NEAR(manager->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, -3600, 0.5);
  EXPECT_EQ(manager->GetUpgrades(CurrencyType::A).size(), 1u);  // dated boosts are not aged
  economy_test::SignalRecorder<RoomsUpdateSignal> updates(*bus);
  engine::Engine::Step();
  EXPECT_EQ(manager->GetGlobalUpgrade("WatchUpgrade"), nullptr);
  EXPECT_EQ(updates.count(), 1u);
  // Only the dated boost is left: it ends a day after the start, and two hours have passed.
  EXPECT_EQ(manager->GetGlobalMultiplier(), 4);
}

// A negative time away counts as none, whether it is measured from the save or passed in. Added as
// it stands, three hours back would make 600 into 11400, and five minutes back would make it 900.
TEST_F(TempUpgradesManagerTest, AClockSetBackTakesNothingAwayAndAddsNothing) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 600, CurrencyType::C);
  SaveAndQuit(manager);

  engine::Clock::Advance(engine::TimeSpan::FromHours(-3));
  StartSaveSystem();
  manager = CreateManager();
  manager->Restore(false, engine::TimeSpan::Zero());
  EXPECT_FLOAT_EQ(manager->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, 600);
  manager->Restore(true, engine::TimeSpan::FromMinutes(-5));
  EXPECT_FLOAT_EQ(manager->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, 600);
}

// Restore has to cope with no earlier save to measure from and must not create boosts.
TEST_F(TempUpgradesManagerTest, ANewGameHasNothingToRestore) {
  TempUpgradesManager* manager = CreateManager();
  manager->Restore(false, engine::TimeSpan::Zero());
  EXPECT_TRUE(manager->GetGlobalUpgrades().empty());
  EXPECT_EQ(manager->GetGlobalMultiplier(), 1);
}

// Ten minutes cost 600 seconds, and only once, although a save was also made during the pause:
// 1800 becomes 1200, and 300 falls below zero and is removed. The deduction waits for the frame
// after the resume, so an ageing done inside SetPaused would break the check in between.
TEST_F(TempUpgradesManagerTest, ThePauseIsTakenOffOnResume) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 1800, CurrencyType::C);
  manager->AddGlobalUpgrade("Other", 3, 300, CurrencyType::C);
  engine::Application::SetPaused(true);
  saveSystem->Save();  // as the autosave does on pause
  engine::Worker::WaitIdle();
  engine::Clock::Advance(engine::TimeSpan::FromMinutes(10));
  engine::Application::SetPaused(false);
  // The rooms' resume handlers still see the boosts as they stood at the pause.
  EXPECT_FLOAT_EQ(manager->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, 1800);
  engine::Engine::Step();
  EXPECT_NEAR(manager->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, 1200, 0.1);
  EXPECT_EQ(manager->GetGlobalUpgrade("Other"), nullptr);
}

// Nothing is saved in this run, so the length of the pause cannot come from a save time and has to
// be measured from the pause itself.
TEST_F(TempUpgradesManagerTest, ThePauseAgesTheBoostsEvenBeforeTheFirstSave) {
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 1800, CurrencyType::C);
  engine::Application::SetPaused(true);
  engine::Clock::Advance(engine::TimeSpan::FromMinutes(10));
  engine::Application::SetPaused(false);
  engine::Engine::Step();
  ASSERT_TRUE(manager->GetGlobalUpgrade("WatchUpgrade"));
  EXPECT_NEAR(manager->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, 1200, 0.1);
}

// The clock stands still and Restore is not called, so the seconds must come back exactly as
// saved. Order, currency and end date are kept too, and the product is 2 * 3 * 6 = 36.
TEST_F(TempUpgradesManagerTest, TheBoostsRoundTripThroughTheSaveFile) {
  TempUpgradesManager* manager = CreateManager();
  const engine::DateTime ends = engine::DateTime::Now().AddDays(2);
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 1234.5f, CurrencyType::C);
  manager->AddGlobalUpgrade("Bonus", 3, 77, CurrencyType::A);
  manager->CreateUpgrade(CurrencyType::B, 6, ends);
  SaveAndQuit(manager);

  StartSaveSystem();
  manager = CreateManager();
  auto all = manager->GetGlobalUpgrades();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], manager->GetGlobalUpgrade("WatchUpgrade"));
  EXPECT_FLOAT_EQ(all[0]->secondsLeft, 1234.5f);
  EXPECT_EQ(all[0]->multiplier, 2);
  EXPECT_EQ(all[0]->currencyType, CurrencyType::C);
  EXPECT_EQ(all[1]->multiplier, 3);
  auto dated = manager->GetUpgrades(CurrencyType::B);
  ASSERT_EQ(dated.size(), 1u);
  EXPECT_EQ(dated[0]->expireDate, ends);
  EXPECT_EQ(dated[0]->multiplier, 6);
  EXPECT_EQ(manager->GetGlobalMultiplier(), 36);
}

TEST_F(TempUpgradesManagerTest, TheManagerSurvivesSceneLoads) {
  engine::SceneManager::RegisterScene("Main", [] { engine::GameObject::Create("Hotel"); });
  TempUpgradesManager* manager = CreateManager();
  // The Ref tells whether the component still lives; the raw pointer could not show that after the
  // scene load.
  engine::Ref<TempUpgradesManager> alive(manager);
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 100, CurrencyType::C);
  engine::SceneManager::LoadScene("Main");
  engine::Engine::RunFrames(3);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(alive->GetGlobalUpgrade("WatchUpgrade"));
}

TEST_F(TempUpgradesManagerTest, WithoutASaveSystemItStartsEmptyAndStillCounts) {
  // Takes out the save system that SetUp registered. The fixture still holds it, but the manager
  // can no longer find it in the registry; the bus is put back.
  ManagersHolder::Clear();
  ManagersHolder::AddManager(bus);
  TempUpgradesManager* manager = CreateManager();
  manager->AddGlobalUpgrade("WatchUpgrade", 2, 0.5f, CurrencyType::C);
  // Without a save system there is no time away to take off, so even a boost of half a second
  // survives this call and ends only through the frames below.
  manager->Restore(false, engine::TimeSpan::Zero());
  EXPECT_TRUE(manager->GetGlobalUpgrade("WatchUpgrade"));
  engine::Engine::RunFor(1.0);
  EXPECT_EQ(manager->GetGlobalUpgrade("WatchUpgrade"), nullptr);
}

}  // namespace

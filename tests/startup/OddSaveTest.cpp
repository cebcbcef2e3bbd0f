/*
 * Checks that the game starts and keeps running on save data it can read but would not have
 * produced. Each test first plays a normal first run to get a real save, then spoils it: one puts
 * values of the wrong type through the live storage, the other edits the file between two runs. A
 * restart in the same data folder then loads the result, and the checks look at the log, the
 * stored values and the scene reached. The engine moves only when frames are stepped, and managers
 * must be looked up again after each restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesSaveContainer.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/WindowsManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/controls/Button.h"
#include "startup/GameEntry.h"
#include "startup/Scenes.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::ManagersHolder;
using Managers::SaveSystem::SaveSystem;

// Saves the game may read back but did not write itself: odd types and null entries.
class OddSaveTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    GameCore::Scenes::RegisterAll();
  }
  void TearDown() override {
    GameCore::GameEntry::serverFactory() = nullptr;
    EngineTest::TearDown();
  }
  static void Run(double seconds) {
    // Rounds to whole frames at 60 a second, so 0.5 gives 30 and 4 gives 240.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine::Engine::Step();
  }
  void Launch(double seconds) {
    engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
    Run(seconds);
  }
  // `between` runs once the game has closed (and saved), before it starts again.
  void Restart(double seconds, const std::function<void()>& between = {}) {
    engine::Engine::Shutdown();
    if (between) between();
    // The reset comes after `between`, and the data path and scenes are set again after it, before
    // the launch that relies on them.
    engine::Engine::Reset();
    engine::Application::SetPersistentDataPath(DataDir().string());
    GameCore::Scenes::RegisterAll();
    Launch(seconds);
  }
  static void AcceptPrivacy() {
    auto* accept = engine::GameObject::Find("AcceptButton");
    ASSERT_NE(accept, nullptr);
    accept->GetComponent<engine::ui::Button>()->onClick().Invoke();
  }
  static Managers::DataStorage* Store() {
    Managers::DataStorage* store = nullptr;
    ManagersHolder::TryGetManager(store);
    return store;
  }
  static SaveSystem* Saves() {
    SaveSystem* saves = nullptr;
    ManagersHolder::TryGetManager(saves);
    return saves;
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
  void PlayFirstRun() {
    Launch(0.5);
    AcceptPrivacy();
    Run(3);
    ASSERT_EQ(Scene(), "Main");
  }
};

TEST_F(OddSaveTest, WrongTypedKeysReadAsAbsentAndStartUpGoesOn) {
  PlayFirstRun();
  // Each value has another type than its reader asks for: the session count is read as an int and
  // the acceptance as a bool, but a float and an int are stored.
  Store()->PutData("CurrentSession", 2.5f);
  Store()->PutData("privacyAccepted", 1);
  Store()->PutData("ResetCount", std::string("three"));
  Store()->PutData("isDebugBuild", std::string("yes"));
  Saves()->Save();
  // The save has to be on disk before the restart, whose own steps don't wait for background work.
  engine::Worker::WaitIdle();

  Restart(0.5);
  EXPECT_TRUE(log.ContainsFragment("\"CurrentSession\""));
  EXPECT_TRUE(log.ContainsFragment("\"privacyAccepted\""));
  // The odd 2.5 is not rounded or kept: counting begins at 0 and this start makes it 1.
  EXPECT_EQ(Store()->TryGetData<int>("CurrentSession", 0), 1) << "an odd session count starts again";
  // An odd acceptance counts as none: the policy is asked again, and the game goes on.
  AcceptPrivacy();
  Run(3);
  EXPECT_EQ(Scene(), "Main");
  EXPECT_TRUE(Store()->TryGetData<bool>("privacyAccepted", false));
  // A reset reads its keys the same way.
  Store()->PutData("ResetCount", std::string("three"));
  Store()->PutData("BCurrencyMultiplier", 7);
  GameCore::ISignalSystem* bus = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(bus));
  EXPECT_NO_THROW(bus->Fire(Signals::ResetSignal{}));
  EXPECT_TRUE(log.ContainsFragment("\"ResetCount\""));
  // The fallback of -1 tells a missing key apart from a real count, so 1 means that the reset
  // stored 0 + 1.
  EXPECT_EQ(Store()->TryGetData<int>("ResetCount", -1), 1) << "counted from the default";
}

TEST_F(OddSaveTest, NullEntriesOfSavedListsAreDroppedAtLoad) {
  PlayFirstRun();
  using TempContainer = Managers::Upgrades::TempUpgradesManager::TempUpgradesSaveContainer;
  // Set only when the matching container turns up in the save, so the test can't pass without
  // having spoiled anything.
  bool boosts = false, upgrades = false;
  // The file is edited once the game has closed, so that its last save stays as edited.
  Restart(4, [&] {
    // A save system of the test's own, apart from the game's, reads the file and writes it back.
    SaveSystem edited;
    // A failure here leaves only the lambda; both flags then stay false and the check after the
    // restart stops the test.
    ASSERT_TRUE(edited.Load());
    for (const auto& ref : edited.HeldContainer()->containers) {
      if (auto temp = ref.As<TempContainer>()) {
        temp->tempUpgrades.push_back(nullptr);
        temp->globalUpgrades.Set("Broken", nullptr);
        boosts = true;
      }
      if (auto saved = ref.As<Managers::Upgrades::UpgradesSaveContainer>()) {
        saved->upgrades[Currency::CurrencyType::A].push_back(nullptr);
        saved->purchasedUpgrades[Currency::CurrencyType::A].push_back(nullptr);
        saved->tempUpgrades.push_back(nullptr);
        upgrades = true;
      }
    }
    edited.WriteToFile(edited.HeldContainer());
    // The edited file must be complete before the restart goes on to load it.
    engine::Worker::WaitIdle();
  });
  ASSERT_TRUE(boosts && upgrades);
  EXPECT_EQ(Scene(), "Main");
  EXPECT_TRUE(log.ContainsFragment("\"tempUpgrades\" dropped"));
  EXPECT_TRUE(log.ContainsFragment("\"globalUpgrades\" dropped"));
  // The quote before the name keeps this from matching the "tempUpgrades" message.
  EXPECT_TRUE(log.ContainsFragment("\"upgrades\" dropped"));
  Managers::Upgrades::TempUpgradesManager* temp = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(temp));
  EXPECT_EQ(temp->GetGlobalUpgrade("Broken"), nullptr);
  // A multiplier of 1 shows that the dropped entry has no effect on income.
  EXPECT_EQ(temp->GetGlobalMultiplier(), 1);
  Run(1);  // the boosts tick over what was loaded
}

}  // namespace

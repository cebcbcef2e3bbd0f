// The debug options page, its on-screen button and its terminal page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "economy/boosters/records/DailyRewardData.h"
#include "economy/boosters/records/WheelAttemptData.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/server/UserRole.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "minigames/SavedTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/async/Worker.h"
#include "platform/services/debug/DebugConsole.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/PointerInput.h"
#include "hotel/tutorial/TutorialController.h"
#include "startup/debug/CheatPanelButton.h"
#include "startup/debug/DebugOptions.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ServerDouble.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using GameCore::DebugOptions;
using GameCore::ManagersHolder;
using Managers::DataStorageKeys;

// Starts with storage, configurations and a wallet but no server and no signal bus. Tests that
// need those register them, which is how the offline cases can be checked as well.
class DebugOptionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MiniGames::RegisterSavedTypes();
    storage = std::make_shared<Managers::DataStorage>();
    ManagersHolder::AddManager(storage);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    engine::Task<> written = configs->Init();
    // The configurations are registered only once they are written; a failure here ends SetUp and
    // the test body does not run.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return written.IsCompleted(); }, 1.0));
    ManagersHolder::AddManager(configs);
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    // The options object is reached through a static accessor and not made anew here, so the
    // fields the tests change are put back to known values.
    options().CurrencyType = CurrencyType::A;
    options().Amount.clear();
    options().RCAmount = 0;
  }
  static DebugOptions& options() { return DebugOptions::Current(); }

  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<Currency::Wallet> wallet;
};

TEST_F(DebugOptionsTest, CurrencyButtonsAddAndSetTheChosenCurrency) {
  options().CurrencyType = CurrencyType::C;
  // The wallet's opening amount is not assumed; the additions are checked against whatever it
  // held.
  const BigInteger start = wallet->GetCurrency(CurrencyType::C);
  options().Add100();
  options().Add1AA();
  // The two buttons add 100 and 10^15, so the balance must rise by 1000000000000100.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), start + BigInteger(100) + BigInteger::Parse("1000000000000000"));
  options().CurrencyType = CurrencyType::A;
  // The amount is text that may hold an expression: "10^15" is read as a power and replaces the
  // balance instead of adding to it.
  options().Amount = "10^15";
  options().SetCurrency();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger::Parse("1000000000000000"));
  // Empty text, an exponent form, a fraction and unbalanced brackets must all throw. The check
  // after the loop shows that none of them changed the balance set before.
  for (const char* bad : {"", "1e3", "2.5", "(("}) {
    options().Amount = bad;
    EXPECT_ANY_THROW(options().SetCurrency()) << bad;
  }
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger::Parse("1000000000000000"));
}

TEST_F(DebugOptionsTest, SetBalanceSendsTheDifferenceAndAnAddOfZeroWhenEqual) {
  auto server = std::make_shared<testing_support::ServerDouble>();
  ManagersHolder::AddManager(server);
  // The server's balance is what the difference is taken from, and it stays at 500 for all three
  // targets.
  server->Store("RemoteWallet", "D", R"({"amount":500})");
  struct Case {
    int target;
    std::string command;
    std::string body;
  };
  // 800 - 500 gives an add of 300, and 500 - 200 gives a subtraction of 300: the amount stays
  // positive and the command carries the direction. An equal target still sends an add of 0.
  for (const Case& c : {Case{800, "addCurrency", R"({"amount":300})"}, Case{200, "subCurrency", R"({"amount":300})"},
                        Case{500, "addCurrency", R"({"amount":0})"}}) {
    // Emptied for each target, so the size check below counts the commands of one call.
    server->sent.clear();
    options().RCAmount = c.target;
    engine::Task<> done = options().SetRemoteCurrency();
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return done.IsCompleted(); }, 1.0));
    ASSERT_EQ(server->sent.size(), 1u) << c.target;
    EXPECT_EQ(server->sent[0].first, c.command);
    EXPECT_EQ(server->sent[0].second, c.body);
  }
}

TEST_F(DebugOptionsTest, InviteFakeFriendAsksTheServerAndDoesNothingOffline) {
  options().InviteFakeFriend();  // offline: nothing to do, nothing thrown
  auto server = std::make_shared<testing_support::ServerDouble>();
  ManagersHolder::AddManager(server);
  options().InviteFakeFriend();
  ASSERT_EQ(server->sent.size(), 1u);
  // The request carries an empty JSON object as its body.
  EXPECT_EQ(server->sent[0], (std::pair<std::string, std::string>{"inviteFakeFriend", "{}"}));
}

TEST_F(DebugOptionsTest, DailyRewardAndWheelButtonsEditTheirRecords) {
  options().SkipToNextDailyReward();  // no record: nothing stored
  EXPECT_FALSE(storage->ContainsKey(DataStorageKeys::DailyRewardData));
  auto daily = std::make_shared<UI::Windows::DailyReward::DailyRewardData>();
  // The button moves the last collection back by one day: noon on 15 January becomes noon on 14
  // January, still in local time.
  daily->lastTimeCollected = engine::DateTime(2026, 1, 15, 12, 0, 0, 0, engine::DateTimeKind::Local);
  storage->PutData(DataStorageKeys::DailyRewardData, serial::ObjectRef(daily));
  options().SkipToNextDailyReward();
  std::shared_ptr<UI::Windows::DailyReward::DailyRewardData> stored;
  ASSERT_TRUE(storage->TryGetData(DataStorageKeys::DailyRewardData, stored));
  EXPECT_EQ(stored->lastTimeCollected, engine::DateTime(2026, 1, 14, 12, 0, 0, 0, engine::DateTimeKind::Local));

  auto wheel = std::make_shared<UI::Windows::Wheel::WheelAttemptData>();
  // Starts with no attempts left, so the 4 found at the end must come from the button.
  wheel->attemptsCount = 0;
  storage->PutData(DataStorageKeys::WheelCountdown, serial::ObjectRef(wheel));
  // Replaces the built-in wheel settings, which ties the expected count to the spinsCount of 4
  // given here.
  configs->SetLocalConfig("WheelConfig", R"({"rewards":[],"resetInHours":6,"spinPrice":20,"spinsCount":4,"defaultReward":"100"})");
  options().SetWheelAttempts();
  std::shared_ptr<UI::Windows::Wheel::WheelAttemptData> attempts;
  ASSERT_TRUE(storage->TryGetData(DataStorageKeys::WheelCountdown, attempts));
  EXPECT_EQ(attempts->attemptsCount, 4);
}

TEST_F(DebugOptionsTest, OpenAllPuzzlesSkipsGirlsWithoutAWeight) {
  auto puzzles = std::make_shared<Puzzle::PuzzleCollection>();
  ManagersHolder::AddManager(puzzles);
  auto bus = std::make_shared<GameCore::SignalSystem>();
  ManagersHolder::AddManager(bus);
  int updates = 0;
  engine::Action<> onUpdate = [&] { ++updates; };
  bus->Subscribe<Signals::RoomsUpdateSignal>(onUpdate);
  // Three girls are needed, one per case: the first has weight 1, the second weight 0, and the
  // third is not in the weight list at all.
  ASSERT_GE(puzzles->puzzles.size(), 3u);
  // All are locked first, so an unlocked one afterwards is the button's doing.
  for (auto& holder : puzzles->puzzles) holder->isUnlocked = false;
  // The number of collected pieces in each of a girl's puzzles; comparing these lists before and
  // after shows that a skipped girl gained nothing.
  auto collected = [&](size_t girl) {
    std::vector<size_t> counts;
    for (const auto& puzzle : puzzles->puzzles[girl]->puzzles) counts.push_back(puzzle->collectedPuzzles.size());
    return counts;
  };
  const auto before1 = collected(1), before2 = collected(2);
  configs->SetLocalConfig("BoosterConfig", R"({"roomWeight":[{"id":0,"weight":1},{"id":1,"weight":0}]})");
  options().OpenAllPuzzles();
  EXPECT_TRUE(puzzles->puzzles[0]->isUnlocked);
  for (const auto& puzzle : puzzles->puzzles[0]->puzzles) EXPECT_TRUE(puzzle->IsPuzzleCompleted());
  EXPECT_FALSE(puzzles->puzzles[1]->isUnlocked);
  EXPECT_FALSE(puzzles->puzzles[2]->isUnlocked);
  EXPECT_EQ(collected(1), before1);
  EXPECT_EQ(collected(2), before2);
  // One update signal for the whole run, not one per puzzle or girl.
  EXPECT_EQ(updates, 1);
  // The handler refers to a local counter, so it is taken off the bus before that counter goes out
  // of scope.
  bus->Unsubscribe<Signals::RoomsUpdateSignal>(onUpdate);
}

TEST_F(DebugOptionsTest, SkipEndsTheTutorial) {
  options().SkipTutorial();  // no tutorial: nothing happens
  // The bus is registered before the tutorial controller is created, so it is there if the
  // controller looks for it.
  ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
  auto tutorial = std::make_shared<Tutorial::TutorialController>();
  ManagersHolder::AddManager(tutorial);
  ASSERT_FALSE(tutorial->TutorialCompleted());
  options().SkipTutorial();
  EXPECT_TRUE(tutorial->TutorialCompleted());
}

TEST_F(DebugOptionsTest, DeleteSaveRemovesTheSaveAndItsNeighboursAndQuits) {
  const std::filesystem::path folder = engine::Application::persistentDataPath();
  // The temporary stream closes at the end of the statement, so all three files are on disk before
  // the removal starts.
  for (const char* name : {"save.dat", "save.dat.tmp", "save.dat.corrupt"}) std::ofstream(folder / name) << "x";
  options().RemoveSave();
  for (const char* name : {"save.dat", "save.dat.tmp", "save.dat.corrupt"})
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  // Removing the save also asks the application to quit.
  EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(DebugOptionsTest, DeleteSaveDropsASaveWaitingBehindAnotherJobAndRefusesLaterOnes) {
  auto saves = std::make_shared<Managers::SaveSystem::SaveSystem>();
  ManagersHolder::AddManager(saves);
  // A second store bound to this save system, separate from the fixture's `storage`.
  auto store = Managers::DataStorage::Create(saves.get());
  store->PutData("CurrentSession", 3);
  // The worker is busy with another job, so the save waits in its queue.
  std::promise<void> release;
  // A shared future can be copied into the job, which then waits on its own copy.
  std::shared_future<void> released = release.get_future().share();
  // Holds the worker until the promise is set, so the save posted next cannot start early.
  engine::Worker::Post([released] { released.wait(); });
  saves->Save();
  options().RemoveSave();
  // Released only after RemoveSave, so the queued save gets its turn when the deletion is already
  // done. Without the release, WaitIdle would wait for the blocked job forever.
  release.set_value();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  const std::string path = Managers::SaveSystem::SaveSystem::SavePath();
  // The queued save must have been dropped; had it run, it would have written the file again after
  // its removal.
  EXPECT_FALSE(std::filesystem::exists(path));
  // The quit's own save and any later one write nothing either.
  store->Init();
  // A fresh request after the removal, which must be refused as well and leave neither the save
  // nor its temporary file.
  saves->Save();
  engine::Worker::WaitIdle();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_TRUE(engine::Application::isQuitRequested());
}

// Builds on the options fixture for its storage, where the button's tests put the player's role.
class CheatPanelButtonTest : public DebugOptionsTest {
 protected:
  // A weak handle: the button may destroy its object in its first frames.
  engine::Ref<engine::GameObject> CreateButton() {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("CheatPanelButton");
    object->AddComponent<engine::ui::Button>();
    object->AddComponent<GameCore::CheatPanelButton>();
    // Two frames give the button time to check the role and the engine time to destroy the object;
    // the returned handle is then false.
    engine::Engine::RunFrames(2);
    return object;
  }
  // To be called before the button is created, so that the role is already stored when the button
  // looks for it.
  void StoreRole(GameServer::Role role) {
    auto stored = std::make_shared<GameServer::UserRole>();
    stored->role = role;
    storage->PutData("PlayerRole", serial::ObjectRef(stored));
  }
};

TEST_F(CheatPanelButtonTest, APlayerInAReleaseBuildLosesTheButton) {
  // With no stored role the button goes, just as it does for a plain player.
  engine::Ref<engine::GameObject> none = CreateButton();
  EXPECT_FALSE(none);
  StoreRole(GameServer::Role::Player);
  engine::Ref<engine::GameObject> player = CreateButton();
  EXPECT_FALSE(player);
  // A number under the role's key must be handled like a missing role, without an exception.
  storage->PutData("PlayerRole", serial::ObjectRef(3));  // of another type: no role
  engine::Ref<engine::GameObject> odd = CreateButton();
  EXPECT_FALSE(odd);
}

// Runs no frame on purpose: the object still exists, but it must already be inactive once the
// component has been added.
TEST_F(CheatPanelButtonTest, APlayerNeverSeesTheButtonNotEvenInTheFrameItIsMade) {
  StoreRole(GameServer::Role::Player);
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("CheatPanelButton");
  object->AddComponent<engine::ui::Button>();
  object->AddComponent<GameCore::CheatPanelButton>();
  ASSERT_TRUE(object) << "destroyed only at the end of the frame";
  EXPECT_FALSE(object->activeInHierarchy());
}

TEST_F(CheatPanelButtonTest, ATesterKeepsItAndItOpensTheConsole) {
  StoreRole(GameServer::Role::Tester);
  // The panel is enabled but still hidden, so the click is what shows it.
  engine::DebugConsole::SetEnabled(true);
  engine::Ref<engine::GameObject> button = CreateButton();
  ASSERT_TRUE(button);
  EXPECT_FALSE(engine::DebugConsole::IsPanelShown());
  // Raises the click event directly, so the test needs no canvas or pointer position.
  button->GetComponent<engine::ui::Button>()->onClick().Invoke();
  EXPECT_TRUE(engine::DebugConsole::IsPanelShown());
}

}  // namespace

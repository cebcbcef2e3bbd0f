/*
 * Builds the economy services for the booster and reward tests and feeds them JSON configurations
 * composed by the functions below. SetUp() only registers types and a scene and seeds the random
 * generator; Start() then creates the services one by one, puts each into ManagersHolder and waits
 * until the rooms have loaded. A derived test edits the text members or sets builtInConfigs before
 * that call. Afterwards it works with the services through the fixture's pointers and brings the
 * game into a wanted state with Open() and Complete().
 */
#pragma once
// The economy in start-up order with the chest and reward services, on small
// configurations that each test may replace before Start().
#include <memory>
#include <string>

#include "economy/EconomyTypes.h"
#include "economy/boosters/BoosterHolder.h"
#include "economy/boosters/RewardManager.h"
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
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/economy/rooms/FakeWindowManager.h"
#include "tests/support/EngineTest.h"

namespace boosters_test {

// Every room: a 60-second cycle paying 10 per level, opening at 100.
inline std::string LevelsConfig() {
  // Room ids start at 1 here, while girls and the room map in the next functions count from 0. The
  // comma goes before each entry but the first, which keeps the list valid JSON.
  std::string rooms;
  for (int id = 1; id <= 27; ++id)
    rooms += std::string(id > 1 ? "," : "") + R"({"roomId":)" + std::to_string(id) +
             R"(,"offset":50,"cycleTime":60,"startUpgradePrice":"100","upgradePriceCoef":1.1,"startIncome":10})";
  return R"({"globalUpgradeCoef":1,"roomConfigs":[)" + rooms + "]}";
}

// 27 girls, one per room; the first location's nine start with their first
// picture (4 tiles) complete, so their current picture is the second (6 tiles).
inline std::string PuzzleConfig() {
  std::string map;
  // The map is the identity 0,1,...,26, so a position in it and the value found there are the same
  // number.
  for (int i = 0; i < 27; ++i) map += (i ? "," : "") + std::to_string(i);
  return R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1}],"roomCount":27,"openedRoomCount":9,)"
         R"("roomPuzzleMap":[)" + map + "]}";
}

// Every girl weight 1, both tiers 1, six tiles of weight 1; owned tiles at
// half weight; the premium walk takes the first candidate.
inline std::string BoosterConfig() {
  std::string girls;
  // The separator is wrapped in std::string because a raw literal follows it: two character
  // pointers cannot be added, so the chain has to start with a string.
  for (int i = 0; i < 27; ++i) girls += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"weight":1})";
  return R"({"roomWeight":[)" + girls + R"(],"tierWeight":[{"id":0,"weight":1},{"id":1,"weight":1}],)"
         R"("tileWeight":[{"id":0,"weight":1},{"id":1,"weight":1},{"id":2,"weight":1},{"id":3,"weight":1},)"
         R"({"id":4,"weight":1},{"id":5,"weight":1}],"presentTileCoefficient":0.5,"premiumTileCoefficient":1})";
}

// Chest 0: a power-up and a tile; chest 1: one of every reward.
inline std::string BoosterRewards() {
  // In each power-up row minValue equals maxValue, which leaves one possible value whatever the
  // random generator yields: the first formula with 10 becomes 10*60 = 600.
  return R"({"rewards":[{"rewards":[0,1]},{"rewards":[0,1,2,3,4,5]}],)"
         R"("powerups":[{"type":0,"formula":"{0}*60","minValue":10,"maxValue":10},)"
         R"({"type":1,"formula":"{0}*60","minValue":30,"maxValue":30},)"
         R"({"type":2,"formula":"{0}","minValue":7,"maxValue":7},)"
         R"({"type":3,"formula":"{0}","minValue":10,"maxValue":10},)"
         R"({"type":4,"formula":"{0}+5","minValue":10,"maxValue":10}],)"
         R"("chances":[{"rewardType":0,"rewardChance":1}],"defaultRewards":5})";
}

// The default reward is the floor of the coin payment, written as a formula; an empty text means
// no floor. It is pasted between JSON quotes without escaping, so it must hold no quote or
// backslash.
inline std::string WheelConfig(const std::string& defaultReward = "500") {
  return R"({"rewards":[{"type":2,"subtype":0,"amount":"600"}],"resetInHours":4,"spinPrice":20,"spinsCount":3,)"
         R"("defaultReward":")" + defaultReward + R"("})";
}

// Base fixture for tests that need the running economy. A derived test has to call Start() itself,
// because the configuration members are meant to be changed between SetUp() and that call.
class BoostersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    engine::SceneManager::RegisterScene("Main", [] {});
    // A fixed seed repeats the same sequence of random draws on each run, so tests that open
    // chests do not change their outcome from run to run.
    engine::Random::InitState(12345);
  }

  // The services in start-up order on the configurations below (or the built-in ones).
  void Start() {
    // Each service is registered as soon as it exists, so that those built later can find it in
    // the registry. A failed ASSERT in here leaves only this function, not the test body, and the
    // members not yet assigned stay null.
    bus = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(bus);
    windows = std::make_shared<rooms_test::FakeWindowManager>();
    GameCore::ManagersHolder::AddManager(windows);
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    GameCore::ManagersHolder::AddManager(saveSystem);
    // The store is created from the save system two lines down, so loading comes first. A first
    // start may have nothing to load, hence the result is not checked.
    saveSystem->Load();
    storage = Managers::DataStorage::Create(saveSystem.get());
    GameCore::ManagersHolder::AddManager(storage);
    wallet = std::make_shared<Currency::Wallet>();
    GameCore::ManagersHolder::AddManager(wallet);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    GameCore::ManagersHolder::AddManager(configs);
    if (builtInConfigs) {
      auto init = configs->Init();
      // Init() works asynchronously and needs the engine to run; the wait ends when the task
      // completes or the limit of 5 seconds is reached.
      ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
      init.Result();
    } else {
      // The texts have to be in place before the upgrade, booster, puzzle, reward and room
      // services below are built.
      WriteConfigs();
    }
    GameCore::ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
    GameCore::ManagersHolder::AddManager(std::make_shared<Managers::Upgrades::UpgradesManager>());
    auto* boosts = engine::GameObject::Create("TempUpgradesManager")->AddComponent<Managers::Upgrades::TempUpgradesManager>();
    GameCore::ManagersHolder::AddManager(boosts);
    boosters = std::make_shared<Boosters::BoosterHolder>();
    GameCore::ManagersHolder::AddManager(boosters);
    puzzles = std::make_shared<Puzzle::PuzzleCollection>();
    GameCore::ManagersHolder::AddManager(puzzles);
    rewards = std::make_shared<Boosters::RewardManager>();
    GameCore::ManagersHolder::AddManager(rewards);
    rooms = engine::GameObject::Create("RoomsHolder")->AddComponent<Gameplay::Locations::Rooms::RoomsHolder>();
    GameCore::ManagersHolder::AddManager(rooms);
    boosts->Restore(false, engine::TimeSpan::Zero());
    // The rooms go on loading after they are registered. Waiting here lets a test call Open()
    // directly after Start().
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return !rooms->IsLoading(); }, 2.0));
  }

  void WriteConfigs() {
    // The first argument is the name under which a configuration is asked for, and it need not
    // match the member's name: the puzzle text goes under "PuzzleHolder". A test may call
    // SetLocalConfig() again after Start() for values that are read on each use.
    configs->SetLocalConfig("LevelsConfig", levelsConfig);
    configs->SetLocalConfig("PuzzleHolder", puzzleConfig);
    configs->SetLocalConfig("BoosterConfig", boosterConfig);
    configs->SetLocalConfig("BoosterRewards", boosterRewards);
    configs->SetLocalConfig("WheelConfig", wheelConfig);
  }

  // Replaces one part of a configuration text.
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced. A fragment that is not found fails the test and is
    // printed, so an edit that no longer matches the text cannot go unnoticed.
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }

  // Opens a room for free (its girl must be unlocked).
  void Open(int roomId) { ASSERT_TRUE(rooms->GetRoom(roomId)->Upgrade(true, 1)); }

  // Collects every tile of the girl's pictures.
  void Complete(int girl) {
    // Writes the pieces straight into the pictures instead of going through AddPuzzle(). Assigning
    // replaces what was collected before, so a second call adds no duplicates. The girl is an
    // index from 0.
    for (const auto& picture : puzzles->puzzles[girl]->puzzles)
      picture->collectedPuzzles.assign(picture->puzzlePieces.begin(), picture->puzzlePieces.end());
  }

  bool builtInConfigs = false;  // the game's own configurations instead of those below
  // Start() reads these five texts once, through WriteConfigs(), and ignores them when
  // builtInConfigs is set; later edits of the members have no effect by themselves.
  std::string levelsConfig = LevelsConfig();
  std::string puzzleConfig = PuzzleConfig();
  std::string boosterConfig = BoosterConfig();
  std::string boosterRewards = BoosterRewards();
  std::string wheelConfig = WheelConfig();

  std::shared_ptr<GameCore::SignalSystem> bus;
  // Keeps a list, opened, with the key and arguments of each window asked for, so popups can be
  // checked without a user interface.
  std::shared_ptr<rooms_test::FakeWindowManager> windows;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<Boosters::BoosterHolder> boosters;
  std::shared_ptr<Puzzle::PuzzleCollection> puzzles;
  std::shared_ptr<Boosters::RewardManager> rewards;
  // A plain pointer that the fixture does not delete. It is null before Start(), and each further
  // Start() replaces it.
  Gameplay::Locations::Rooms::RoomsHolder* rooms = nullptr;
};

}  // namespace boosters_test

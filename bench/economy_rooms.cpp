// The rooms' hot paths: a frame of 27 rooms, a night away for all of them,
// and a save of the whole economy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "minigames/SavedTypes.h"
#include "framework/signals/SignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/async/Worker.h"

namespace {

using Currency::CurrencyType;
using GameCore::ManagersHolder;
using Gameplay::Locations::Rooms::RoomsHolder;

// The economy on the built-in configurations with every room open at a
// level of its own, the automatic ones every other room, a timed boost running.
struct Economy {
  // The steps build on each other: the folder is emptied and set as the data path before the save
  // system loads, the storage is created on the loaded save system, and the room holder comes
  // last, after the wallet, configurations and upgrades are registered.
  Economy() {
    folder = std::filesystem::temp_directory_path() / "hotel-bench-economy";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Engine::Reset();
    MiniGames::RegisterSavedTypes();
    ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    ManagersHolder::AddManager(saveSystem);
    saveSystem->Load();
    ManagersHolder::AddManager(Managers::DataStorage::Create(saveSystem.get()));
    auto wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    auto configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    ManagersHolder::AddManager(configs);
    auto init = configs->Init();
    // Init finishes asynchronously, so the engine is run here until it completes or the limit of
    // 5.0 is reached.
    engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0);
    auto upgrades = std::make_shared<Managers::Upgrades::UpgradesManager>();
    ManagersHolder::AddManager(upgrades);
    auto* boosts = engine::GameObject::Create("TempUpgradesManager")->AddComponent<Managers::Upgrades::TempUpgradesManager>();
    ManagersHolder::AddManager(boosts);
    ManagersHolder::AddManager(std::make_shared<Puzzle::PuzzleCollection>());
    holder = engine::GameObject::Create("RoomsHolder")->AddComponent<RoomsHolder>();
    ManagersHolder::AddManager(holder);
    // The loop below walks the rooms, so loading has to be over first.
    engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0);
    boosts->AddGlobalUpgrade("WatchUpgrade", 2, 1e9f, CurrencyType::A);
    for (const auto& room : RoomsHolder::Rooms()) {
      // Odd ids get automatic collection and the level argument is 13 times the id: room 3 is
      // automatic and gets 39, room 4 stays manual and gets 52.
      if (room->RoomId() % 2) upgrades->GetRoomUpgrade(room->RoomId())->autoCollect = true;
      room->UpgradeRoom(room->RoomId() * 13);
    }
    // Thirty digits do not fit a 64-bit integer, so the amount is parsed from text.
    wallet->Increase(bignum::BigInteger::Parse("123456789012345678901234567890"), CurrencyType::A);
  }
  // The worker must be idle before the folder goes, since a save still being written could fail or
  // put files back.
  ~Economy() {
    engine::Worker::WaitIdle();
    engine::Engine::Reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  // Not owned here: it is a component of the game object created in the constructor.
  RoomsHolder* holder = nullptr;
};

void BM_RoomsFrame(benchmark::State& state) {
  Economy economy;
  // One full step before the loop keeps first-frame work out of the timing; the loop then calls
  // Tick directly, so the rest of the engine's frame is not counted.
  engine::Engine::Step();
  for (auto _ : state)
    for (const auto& room : RoomsHolder::Rooms()) room->Tick();
  benchmark::DoNotOptimize(RoomsHolder::Rooms().front()->CurrentValue());
}
BENCHMARK(BM_RoomsFrame);

void BM_RoomsRestoreTwelveHours(benchmark::State& state) {
  Economy economy;
  const auto away = engine::TimeSpan::FromHours(12);
  // Nothing resets the economy between iterations, so each restore starts from what the one before
  // left in the rooms.
  for (auto _ : state)
    for (const auto& room : RoomsHolder::Rooms()) room->DoRestore(true, away);
  benchmark::DoNotOptimize(RoomsHolder::Rooms().back()->CurrentValue());
}
BENCHMARK(BM_RoomsRestoreTwelveHours);

void BM_SaveWholeEconomy(benchmark::State& state) {
  Economy economy;
  for (auto _ : state) {
    economy.saveSystem->Save();
    // Waiting inside the timed loop makes the result cover the worker's write as well as the
    // snapshot.
    engine::Worker::WaitIdle();
  }
  // The loop ends with an idle worker, so the size is that of a finished file.
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(Managers::SaveSystem::SaveSystem::SavePath()));
}
BENCHMARK(BM_SaveWholeEconomy)->Unit(benchmark::kMicrosecond);

// What the autosave costs the main thread every 5 s: the snapshot of every
// container and its bytes; the write to the disk runs on the worker, outside
// the timing.
void BM_AutosaveMainThread(benchmark::State& state) {
  Economy economy;
  for (auto _ : state) {
    economy.saveSystem->Save();
    state.PauseTiming();
    // The wait is untimed but still needed: without it the next Save could start while the
    // previous write is running, and the iterations would affect each other.
    engine::Worker::WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AutosaveMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

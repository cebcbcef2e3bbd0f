// The slot scene's frame while the reels spin and the wins are presented,
// beside the hotel scene's frame, and the load of the slot scene from the
// lobby's tap to its first idle frame. The slot match answers every bet at
// once with a drawn field, or (Online) the development server, in a process
// of its own, answers it through the game's client library.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/ServerProcess.h"
#include "bench/support/SpinClient.h"
#include "minigames/SavedTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/audio/IAudioManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "hotel/scene/HotelScene.h"
#include "hotel/scene/HotelTemplates.h"
#include "online/server/NakamaServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/async/MainThread.h"
#include "platform/engine/async/Worker.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/net/client/NetActivity.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasScaler.h"
#include "slots/model/SlotSignals.h"
#include "slots/scene/SlotGameLauncher.h"
#include "slots/scene/SlotScene.h"
#include "slots/scene/SlotTemplates.h"

namespace {

using GameCore::ManagersHolder;
using Tavrin::MiniGames::Slots::Slot5x3Controller;
using State = Tavrin::MiniGames::Slots::Data::Slot5x3State;

// Answers every bet at once: a random field, a line win now and then.
class InstantMatch : public Gameplay::Slots::Server::SlotsMatchMaking {
 public:
  explicit InstantMatch(std::string slot) : SlotsMatchMaking(std::move(slot)) {}
  void Initialize() override { OnGameStarted.Invoke(Player{1000000}); }
  void Bet(int amount, int lines) override {
    OnBetSent.Invoke();
    AnswerSlotSpin answer;
    for (int i = 0; i < 15; ++i) answer.combination.push_back(engine::Random::Range(0, 9));
    if (engine::Random::Range(0, 3) == 0) {
      for (int reel = 0; reel < 3; ++reel) answer.combination[static_cast<size_t>(reel * 3 + 1)] = 4;
      answer.won["1"].push_back(WonObj{4, 3, 2, amount * 2});
      answer.slotWinAmount = amount * 2;
    }
    balance += answer.slotWinAmount - amount * lines;
    answer.winAmount = balance;
    OnBetResponse.Invoke();
    OnSpinResponse.Invoke(answer);
  }
  void AddBalance(int) override {}
  void BonusGameReward(int) override {}
  void Leave() override {}
  int balance = 1000000;
};

class SilentAudio : public GameCore::Audio::IAudioManager {
 public:
  void PlayLoop(const engine::AudioClip*, GameCore::Audio::ClipType) override {}
  void PlayOneShot(const engine::AudioClip*, GameCore::Audio::ClipType) override {}
  void PlayBackground(const engine::AudioClip*) override {}
};

struct Game {
  // `online`: the slot matches are the development server's, reached through
  // the game's client library; otherwise every bet is answered at once.
  explicit Game(bool online = false) {
    folder = std::filesystem::temp_directory_path() / "hotel-bench-slots";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Engine::Reset();
    MiniGames::RegisterSavedTypes();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    engine::Random::InitState(3);
    signals = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(signals);
    ManagersHolder::AddManager(std::make_shared<SilentAudio>());
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    ManagersHolder::AddManager(saveSystem);
    saveSystem->Load();
    ManagersHolder::AddManager(Managers::DataStorage::Create(saveSystem.get()));
    ManagersHolder::AddManager(std::make_shared<Currency::Wallet>());
    auto configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    ManagersHolder::AddManager(configs);
    auto init = configs->Init();
    engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0);
    ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
    ManagersHolder::AddManager(std::make_shared<Managers::Upgrades::UpgradesManager>());
    auto* boostsObject = engine::GameObject::Create("TempUpgradesManager");
    engine::Object::DontDestroyOnLoad(boostsObject);
    auto* boosts = boostsObject->AddComponent<Managers::Upgrades::TempUpgradesManager>();
    ManagersHolder::AddManager(boosts);
    ManagersHolder::AddManager(std::make_shared<Puzzle::PuzzleCollection>());
    auto* roomsObject = engine::GameObject::Create("RoomsHolder");
    engine::Object::DontDestroyOnLoad(roomsObject);
    holder = roomsObject->AddComponent<Gameplay::Locations::Rooms::RoomsHolder>();
    ManagersHolder::AddManager(holder);
    boosts->Restore(false, engine::TimeSpan::Zero());
    engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0);

    Hotel::HotelTemplates::Register();
    Gameplay::Slots::SlotTemplates::Register();
    engine::SceneManager::RegisterScene("Main", [] {
      auto* cameraObject = engine::GameObject::Create("Main Camera");
      cameraObject->tag = "MainCamera";
      auto* camera = cameraObject->AddComponent<engine::ui::Camera>();
      auto* canvas = engine::ui::RectTransform::Create("Canvas");
      canvas->gameObject()->AddComponent<engine::ui::Canvas>();
      auto* scaler = canvas->gameObject()->AddComponent<engine::ui::CanvasScaler>();
      scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
      scaler->SetReferenceResolution({1920, 1080});
      Hotel::HotelScene::Build(camera, canvas);
    });
    engine::SceneManager::RegisterScene(Gameplay::Slots::SlotScene::SceneName, &Gameplay::Slots::SlotScene::Build);
    if (online) {
      Connect();
      Gameplay::Slots::SlotGameLauncher::machineHook() = nullptr;
    } else {
      Gameplay::Slots::SlotGameLauncher::machineHook() = [](Slot5x3Controller& machine) {
        machine.m_matchMakingFactory = [](const std::string& slot) { return std::make_shared<InstantMatch>(slot); };
      };
    }
  }
  // Logs in on the development server and registers the connection, as the
  // start-up does.
  void Connect() {
    // The game writes every line of its log to its file, as the terminal does.
    logFile = std::fopen((folder / "hotel.log").string().c_str(), "w");
    logSink = engine::Log::AddSink([this](const engine::LogEntry& e) {
      std::fprintf(logFile, "%d: %s\n", static_cast<int>(e.level), e.message.c_str());
      std::fflush(logFile);
    });
    server =
        std::make_unique<bench_support::ServerProcess>(HOTEL_SERVER_BINARY, bench_support::SpinClient::ServerSettings);
    if (!server->ok()) return;
    auto client = std::make_shared<GameServer::NakamaServer>("gamesrvkey", "127.0.0.1", server->port(),
                                                             "bench-slot-scene-device", "", "http");
    engine::Task<GameServer::IServer*> connecting = client->Connect();
    if (!WaitReal([&] { return connecting.IsCompleted(); }) || connecting.Result() != client.get()) return;
    ManagersHolder::AddManager(client);
    connection = client;
  }
  // Frames on virtual time while the network answers in real time, for at most five seconds.
  template <class F>
  static bool WaitReal(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      engine::net::NetActivity::WaitIdle(0.01);
      engine::Engine::Step(1.0 / 60);
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return true;
  }
  ~Game() {
    engine::Worker::WaitIdle();
    engine::Engine::Reset();
    if (connection) ManagersHolder::Clear();
    if (logFile) {
      engine::Log::RemoveSink(logSink);
      std::fclose(logFile);
    }
    engine::Worker::WaitIdle();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  static Slot5x3Controller* Machine() {
    engine::GameObject* launcher = engine::GameObject::Find("SlotGameLauncher");
    auto* component = launcher ? launcher->GetComponent<Gameplay::Slots::SlotGameLauncher>() : nullptr;
    return component ? component->Machine() : nullptr;
  }

  std::filesystem::path folder;
  std::unique_ptr<bench_support::ServerProcess> server;
  std::FILE* logFile = nullptr;
  int logSink = 0;
  std::shared_ptr<GameServer::NakamaServer> connection;
  std::shared_ptr<GameCore::SignalSystem> signals;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  Gameplay::Locations::Rooms::RoomsHolder* holder = nullptr;
};

void BM_HotelSceneFrame(benchmark::State& state) {
  Game game;
  engine::SceneManager::LoadScene("Main");
  engine::Engine::RunFrames(120);
  for (auto _ : state) engine::Engine::Step(1.0 / 60);
}
BENCHMARK(BM_HotelSceneFrame);

// Spin after spin: a new spin whenever the machine is idle.
void SlotSceneFrameSpinning(benchmark::State& state, bool online) {
  Game game(online);
  if (online && !game.connection) return state.SkipWithError("no connection to the development server");
  engine::SceneManager::LoadScene(Gameplay::Slots::SlotScene::SceneName);
  Slot5x3Controller* machine = nullptr;
  // Online the match is joined before the first spin.
  Game::WaitReal([&] {
    machine = Game::Machine();
    return machine && machine->State() == State::Idle && (!online || machine->Balance() > 0);
  });
  if (!machine) return state.SkipWithError("no slot machine");
  // A spin whenever the machine is idle. Some online answers leave the win
  // presentation waiting for ever; after 15 s the player leaves for the hotel
  // and comes back, outside the measured time, so that the measured frames
  // are frames of play.
  constexpr int kPatienceFrames = 15 * 60;
  int spins = 0, reloads = 0, busyFrames = 0;
  for (auto _ : state) {
    if (machine->State() == State::Idle) {
      machine->Spin();
      ++spins;
      busyFrames = 0;
    } else if (++busyFrames > kPatienceFrames) {
      state.PauseTiming();
      ++reloads;
      busyFrames = 0;
      // Back through the hotel, as the player leaves (standing up from the
      // machine) and comes again.
      game.signals->Fire(Tavrin::MiniGames::Slots::SendStandUpSignal{});
      engine::SceneManager::LoadScene("Main");
      engine::Engine::Step(1.0 / 60);
      engine::SceneManager::LoadScene(Gameplay::Slots::SlotScene::SceneName);
      machine = nullptr;
      Game::WaitReal([&] {
        machine = Game::Machine();
        return machine && machine->State() == State::Idle && (!online || machine->Balance() > 0);
      });
      if (!machine) return state.SkipWithError("no slot machine after the reload");
      state.ResumeTiming();
    }
    engine::Engine::Step(1.0 / 60);
  }
  state.counters["spins"] = spins;
  state.counters["reloads"] = reloads;
  if (machine->State() == State::Error) state.SkipWithError("the machine went into its error state");
}

void BM_SlotSceneFrameSpinning(benchmark::State& state) { SlotSceneFrameSpinning(state, false); }
BENCHMARK(BM_SlotSceneFrameSpinning);

// The same with the development server deciding every spin: the frame's
// main-thread cost with the client library's traffic in it.
void BM_SlotSceneFrameSpinning_Online(benchmark::State& state) { SlotSceneFrameSpinning(state, true); }
BENCHMARK(BM_SlotSceneFrameSpinning_Online);

// From the lobby's scene load to the first frame where the machine is idle.
void BM_SlotSceneLoad(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    engine::SceneManager::LoadScene(Gameplay::Slots::SlotScene::SceneName);
    engine::Engine::Step(1.0 / 60);
    int frames = 0;
    while (frames++ < 600) {
      Slot5x3Controller* machine = Game::Machine();
      if (machine && machine->State() == State::Idle) break;
      engine::Engine::Step(1.0 / 60);
    }
    state.PauseTiming();
    engine::SceneManager::LoadScene("Main");
    engine::Engine::Step(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SlotSceneLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

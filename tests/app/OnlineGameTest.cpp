// The game through the front end's server factory against the development
// server, started in-process on a free loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "economy/currency/Wallet.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/server/IServer.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "platform/net/client/NetActivity.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/controls/Button.h"
#include "server/GameServer.h"
#include "startup/GameEntry.h"
#include "startup/Scenes.h"
#include "tests/app/LoopbackServer.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::ManagersHolder;

// Plays the real start-up against a live server, which works on its own threads. Run is for
// letting game time pass, RunUntil for waiting on something that only happens in real time.
class OnlineGameTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    dev = app_test::StartLoopbackServer(DataDir() / "server", port);
    GameCore::Scenes::RegisterAll();
  }
  // The factory is static and would otherwise carry over into later tests, so it is cleared. The
  // engine goes down while the server is still up, and the server's data folder is left to the
  // base class, which comes last.
  void TearDown() override {
    GameCore::GameEntry::serverFactory() = nullptr;
    engine::Engine::Shutdown();
    if (dev) dev->Stop();
    dev.reset();
    EngineTest::TearDown();
  }
  // Frames of `seconds` virtual time, each after the network's answers, as the scripted front end runs them.
  void Run(double seconds) {
    // 60 frames a second; adding 0.5 rounds to the nearest frame, so a product just under a whole
    // number does not lose one. Run(0.5) makes 30 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      engine::net::NetActivity::WaitIdle(10);
      engine::Engine::Step();
    }
  }
  // Gives up after 10 seconds of real time and returns false. Step(0) lets the engine handle
  // arrived events without moving the game's clock, and the short sleep leaves time to the network
  // thread.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::net::NetActivity::WaitIdle(1);
      engine::Engine::Step(0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  // Goes through the privacy window to the main scene. A failed ASSERT in here leaves only this
  // function, and the calling test carries on.
  void StartTheGame() {
    engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
    Run(0.5);
    auto* accept = engine::GameObject::Find("AcceptButton");
    ASSERT_NE(accept, nullptr);
    accept->GetComponent<engine::ui::Button>()->onClick().Invoke();
    Run(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  }
  GameServer::IServer* Server() {
    GameServer::IServer* server = nullptr;
    ManagersHolder::TryGetManager(server);
    return server;
  }
  // The balance is read asynchronously, so frames must be stepped until the task completes; only
  // then is its result taken.
  int Chips() {
    Currency::Wallet* wallet = nullptr;
    ManagersHolder::TryGetManager(wallet);
    engine::Task<int> read = wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D);
    EXPECT_TRUE(RunUntil([&] { return read.IsCompleted(); }));
    return read.Result();
  }

  // The port is kept for the whole test, so that a second server can be started where the first
  // one was.
  std::unique_ptr<DevServer::GameServer> dev;
  int port = 0;
};

TEST_F(OnlineGameTest, TheGamePlaysOnlineAndAChipsChangeReachesTheServer) {
  StartTheGame();
  ASSERT_NE(Server(), nullptr);
  EXPECT_TRUE(Server()->IsConnected());
  EXPECT_TRUE(log.ContainsFragment("NakamaServer connected. User id: "));
  EXPECT_EQ(Chips(), 2000);
  Currency::Wallet* wallet = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(wallet));
  GameCore::ISignalSystem* signals = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(signals));
  struct Count {
    int n = 0;
    void On() { ++n; }
  } updated, failed;
  signals->Subscribe<Currency::RemoteCurrencyUpdatedSignal>(engine::Bind<&Count::On>(&updated));
  signals->Subscribe<Currency::RemoteCurrencyFailedSignal>(engine::Bind<&Count::On>(&failed));
  // 2000 + 500 - 200 = 2300, with one updated signal for each of the two changes.
  wallet->AddRemoteCurrency(500);
  wallet->SubtractRemoteCurrency(200);
  Run(0.2);
  EXPECT_EQ(Chips(), 2300);
  EXPECT_EQ(updated.n, 2);
  // 5000 is more than the 2300 held, so the change comes back as a failed signal and the balance
  // stays as it was.
  wallet->SubtractRemoteCurrency(5000);
  Run(0.2);
  EXPECT_EQ(failed.n, 1) << "the server refuses an overdraft";
  EXPECT_EQ(Chips(), 2300);
}

TEST_F(OnlineGameTest, TheServerKilledMidGameLeavesTheGameOfflineUntilAResumeReconnects) {
  StartTheGame();
  GameServer::IServer* server = Server();
  ASSERT_NE(server, nullptr);
  dev->Stop();
  // The server pointer is the game's own and stays in use across the outage; the same object is
  // expected to connect again later.
  ASSERT_TRUE(RunUntil([&] { return !server->IsConnected(); }));
  // The socket says it is down at once; its closed event reaches the main
  // thread when the network thread has handled the close, in real time.
  EXPECT_TRUE(RunUntil([&] { return log.Contains("Socket disconnected."); }));
  Run(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main") << "the game plays on";

  // A resume while the server is still down tries, and fails quietly.
  engine::Application::SetPaused(true);
  // Leaving the pause is what sets off a reconnect, so each attempt in this test needs a pause and
  // a resume.
  engine::Application::SetPaused(false);
  Run(0.5);
  EXPECT_FALSE(server->IsConnected());

  // The server back on the same port: the next resume reconnects.
  DevServer::ServerOptions options;
  // The game's factory still points at the first port, so 0, which picks a free one, would not do
  // here. The same data folder lets the new server find the account again.
  options.port = port;
  options.dataDir = (DataDir() / "server").string();
  dev = std::make_unique<DevServer::GameServer>(options);
  dev->Start();
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  ASSERT_TRUE(RunUntil([&] { return server->IsConnected(); }));
  // No chips were spent in this test, so the account still has its starting 2000.
  EXPECT_EQ(Chips(), 2000) << "the same account";
}

}  // namespace

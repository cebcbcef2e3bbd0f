/*
 * Tests the connection logic by itself, without scenes or the rest of the start-up. The fixture
 * passes in callbacks that stand for the outside world, and each attempt hangs on a completion
 * source that the test answers with a server or with null. After an answer the engine is stepped
 * so that the waiting coroutines can go on, and the tests look at the states in between. An
 * attempt has to be announced with ExpectAttempt before the call that starts it.
 */
#include <gtest/gtest.h>

#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/server/UserRole.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/loop/Engine.h"
#include "startup/connection/ServerConnection.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ServerDouble.h"

namespace {

using GameCore::ServerConnection;

// A server whose role read waits until the test answers it.
class SlowRoleServer : public testing_support::ServerDouble {
 public:
  // Completing this source ends the role read; until then the connection stays between having a
  // server and keeping it.
  engine::TaskCompletionSource<std::optional<std::string>> role;

 protected:
  engine::Task<std::optional<std::string>> ReadUserDataJson(std::string, engine::Action<>) override {
    return role.GetTask();
  }
};

class ServerConnectionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Declared in this order too, so that at destruction the connection goes before the storage,
    // and the storage before the save system it was given as a bare pointer.
    saves = std::make_shared<Managers::SaveSystem::SaveSystem>();
    storage = Managers::DataStorage::Create(saves.get());
    connection = std::make_unique<ServerConnection>(
        [this](const std::string& id) -> engine::Task<std::shared_ptr<GameServer::IServer>> {
          // Noted before the wait, so `ids` counts attempts started, not finished. The wait is on
          // the newest source, and with none announced back() would be called on an empty vector.
          ids.push_back(id);
          co_return co_await pending.back().GetTask();
        },
        [this] { return deviceId; }, [this] { ++consoles; }, storage);
  }
  // An attempt the test left waiting ends here, so that its coroutine frames are freed.
  void TearDown() override {
    for (auto& attempt : pending) attempt.TrySetException(std::make_exception_ptr(engine::TaskCanceledException()));
    EngineTest::TearDown();
  }
  // The next attempt's server, handed over when the test says.
  void ExpectAttempt() { pending.emplace_back(); }
  void Step() { engine::Engine::Step(0); }
  // Asks the registry, while Server() asks the connection; the tests compare both.
  GameServer::IServer* Registered() {
    GameServer::IServer* server = nullptr;
    GameCore::ManagersHolder::TryGetManager(server);
    return server;
  }

  std::shared_ptr<Managers::SaveSystem::SaveSystem> saves;
  std::shared_ptr<Managers::DataStorage> storage;
  std::unique_ptr<ServerConnection> connection;
  std::vector<engine::TaskCompletionSource<std::shared_ptr<GameServer::IServer>>> pending;
  std::vector<std::string> ids;
  std::string deviceId;
  int consoles = 0;
};

TEST_F(ServerConnectionTest, AResumeBeforeTheStartupStepDoesNotConnect) {
  connection->OnResume();
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(connection->IsConnecting());
}

TEST_F(ServerConnectionTest, TheDeviceIdIsReadJustBeforeEachAttempt) {
  deviceId = "device-first-000";
  ExpectAttempt();
  engine::Task<> startup = connection->ConnectAtStartup();
  // A null server makes the attempt fail, yet the start-up task completes, so being offline
  // doesn't hold up the game.
  pending[0].TrySetResult(nullptr);
  Step();
  ASSERT_TRUE(startup.IsCompleted());
  EXPECT_TRUE(log.ContainsFragment("Server connect exeption Object reference not set to an instance of an object.;"));

  deviceId = "device-later-000";
  ExpectAttempt();
  connection->OnResume();
  // Holds without a step in between: the resume calls the factory at once, with the id as it is by
  // then.
  EXPECT_EQ(ids, (std::vector<std::string>{"device-first-000", "device-later-000"}));
}

TEST_F(ServerConnectionTest, TheStartupAwaitsAnAttemptAlreadyRunning) {
  ExpectAttempt();
  engine::Task<> first = connection->ConnectAtStartup();
  // The failed first attempt puts the start-up step behind, so that a resume may connect from here
  // on.
  pending[0].TrySetResult(nullptr);
  Step();
  ExpectAttempt();
  connection->OnResume();  // running now
  connection->OnResume();
  engine::Task<> again = connection->ConnectAtStartup();
  // One failed attempt and one running make 2; the second resume and the second start-up call add
  // none.
  EXPECT_EQ(ids.size(), 2u) << "one attempt at a time";
  EXPECT_FALSE(again.IsCompleted()) << "it waits for the running attempt";
  auto fake = std::make_shared<testing_support::ServerDouble>();
  pending[1].TrySetResult(fake);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(connection->Server(), fake);
  connection->OnResume();
  EXPECT_EQ(ids.size(), 2u) << "no attempt with a server kept";
}

TEST_F(ServerConnectionTest, TheServerIsKeptOnlyOnceTheRoleWasRead) {
  auto fake = std::make_shared<SlowRoleServer>();
  ExpectAttempt();
  engine::Task<> startup = connection->ConnectAtStartup();
  pending[0].TrySetResult(fake);
  Step();
  EXPECT_EQ(connection->Server(), nullptr) << "the role read is under way";
  EXPECT_EQ(Registered(), nullptr);
  EXPECT_FALSE(startup.IsCompleted());
  fake->role.TrySetResult(std::string(R"({"role":2})"));
  // Steps only as long as needed, at most three times, so a task that never ends fails the next
  // check instead of hanging the test.
  for (int i = 0; i < 3 && !startup.IsCompleted(); ++i) Step();
  ASSERT_TRUE(startup.IsCompleted());
  EXPECT_EQ(connection->Server(), fake);
  EXPECT_EQ(Registered(), static_cast<GameServer::IServer*>(fake.get()));
  std::shared_ptr<GameServer::UserRole> role;
  ASSERT_TRUE(storage->TryGetData("PlayerRole", role));
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->role, GameServer::Role::Moderator);
  // The Moderator role starts the console, once.
  EXPECT_EQ(consoles, 1);
}

TEST_F(ServerConnectionTest, AnUnknownRoleCountsAsPlayer) {
  auto fake = std::make_shared<testing_support::ServerDouble>();
  // 7 matches no known role, so the stored role becomes Player and the console stays off.
  fake->Store("UserData", "UserRole", R"({"role":7})");
  ExpectAttempt();
  engine::Task<> startup = connection->ConnectAtStartup();
  pending[0].TrySetResult(fake);
  for (int i = 0; i < 4 && !startup.IsCompleted(); ++i) Step();
  std::shared_ptr<GameServer::UserRole> role;
  ASSERT_TRUE(storage->TryGetData("PlayerRole", role));
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->role, GameServer::Role::Player);
  EXPECT_EQ(consoles, 0);
  EXPECT_TRUE(log.ContainsFragment("is unknown; the Player role is used"));
}

}  // namespace

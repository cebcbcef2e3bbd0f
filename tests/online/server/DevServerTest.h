#pragma once
// The online layer against the development game server, started in-process
// for each test on a free loopback port with its data in the test's folder.
// The client library works on its own thread in real time, so the tests run
// frames of no virtual time until a task completes, bounded in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "online/server/NakamaServer.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/loop/Engine.h"
#include "server/GameServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pump.h"

namespace online_test {

using testing_support::PumpUntil;

using testing_support::Await;

class DevServerTest : public testing_support::EngineTest {
 protected:
  static constexpr const char* kDevice = "device-unique-id-123";

  void SetUp() override {
    EngineTest::SetUp();
    signals = std::make_shared<GameCore::SignalSystem>();
    GameCore::ManagersHolder::AddManager(signals);
  }
  void TearDown() override {
    servers.clear();
    if (dev) dev->Stop();
    dev.reset();
    EngineTest::TearDown();
  }

  DevServer::ServerOptions Options() const {
    DevServer::ServerOptions options;
    options.port = 0;
    options.dataDir = (DataDir() / "server").string();
    options.seed = 7;
    return options;
  }
  void StartServer(DevServer::ServerOptions options) {
    dev = std::make_unique<DevServer::GameServer>(std::move(options));
    port = dev->Start();
  }
  void StartServer() { StartServer(Options()); }

  // A game-side server object for the device (not yet connected).
  std::shared_ptr<GameServer::NakamaServer> Client(const std::string& device = kDevice) {
    auto server = std::make_shared<GameServer::NakamaServer>("gamesrvkey", "127.0.0.1", port, device, "", "http");
    servers.push_back(server);
    return server;
  }
  std::shared_ptr<GameServer::NakamaServer> Connected(const std::string& device = kDevice) {
    auto server = Client(device);
    EXPECT_EQ(Await(server->Connect()), server.get());
    return server;
  }

  std::shared_ptr<GameCore::SignalSystem> signals;
  std::unique_ptr<DevServer::GameServer> dev;
  std::vector<std::shared_ptr<GameServer::NakamaServer>> servers;
  int port = 0;
};

}  // namespace online_test

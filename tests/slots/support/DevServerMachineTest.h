#pragma once
// The slot machine against the development game server, started in-process
// on a free loopback port, in its scripted mode. The client library works on
// its own thread in real time: network waits run frames of no virtual time
// until the answer is in (bounded in real time); the machine's own waits run
// on the virtual clock.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "online/server/NakamaServer.h"
#include "platform/engine/loop/Engine.h"
#include "server/GameServer.h"
#include "server/game/SlotScript.h"
#include "tests/slots/support/SlotTest.h"
#include "tests/support/Pump.h"
#include "tests/slots/support/SlotsConfigText.h"

namespace slots_test {

using testing_support::PumpUntil;

class DevServerMachineTest : public SlotTest {
 protected:
  static constexpr const char* kDevice = "device-slots-0000001";

  void SetUp() override {
    SlotTest::SetUp();
    DevServer::ServerOptions options;
    options.port = 0;
    options.dataDir = (DataDir() / "server").string();
    options.seed = 11;
    dev = std::make_unique<DevServer::GameServer>(options);
    port = dev->Start();
    client = std::make_shared<GameServer::NakamaServer>("gamesrvkey", "127.0.0.1", port, kDevice, "", "http");
    engine::Task<GameServer::IServer*> connecting = client->Connect();
    ASSERT_TRUE(PumpUntil([&] { return connecting.IsCompleted(); }));
    ASSERT_EQ(connecting.Result(), client.get());
    GameCore::ManagersHolder::AddManager(client);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    configs->SetLocalConfig("SlotsConfig", BuiltInSlotsConfig());
    GameCore::ManagersHolder::AddManager(configs);
    wallet = std::make_shared<Currency::Wallet>();
    GameCore::ManagersHolder::AddManager(wallet);
    userId = client->UserId().value_or("");
  }
  void TearDown() override {
    client.reset();
    GameCore::ManagersHolder::Clear();
    if (dev) dev->Stop();
    dev.reset();
    SlotTest::TearDown();
  }

  DevServer::SlotScript& Script() { return dev->slotScript(); }
  static DevServer::ScriptedAnswer Field(std::initializer_list<int> ids) {
    DevServer::ScriptedAnswer answer;
    std::array<int, 15> field{};
    std::copy(ids.begin(), ids.end(), field.begin());
    answer.combination = field;
    return answer;
  }

  std::unique_ptr<DevServer::GameServer> dev;
  std::shared_ptr<GameServer::NakamaServer> client;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<Currency::Wallet> wallet;
  std::string userId;
  int port = 0;
};

}  // namespace slots_test

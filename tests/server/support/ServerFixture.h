#pragma once
// Starts a development server of its own for each test, on a free loopback
// port with its data in the test's folder, and logs players in.
#include <memory>
#include <string>

#include "server/GameServer.h"
#include "tests/server/support/TestClient.h"
#include "tests/server/support/TestSocket.h"
#include "tests/support/EngineTest.h"

namespace server_test {

struct Player {
  std::string deviceId, token, refreshToken, userId, username;
};

class ServerFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Options of the server Start() makes; tests change them before it.
  DevServer::ServerOptions Options() const;
  void Start(DevServer::ServerOptions options);
  void Start() { Start(Options()); }

  Player Login(const std::string& deviceId);
  // The claims of a session token.
  static Json Claims(const std::string& token);
  std::unique_ptr<TestSocket> Connect(const Player& player);

  // An HTTP RPC: the payload string double-encoded, as the clients send it.
  HttpReply HttpRpc(const Player& player, const std::string& id, const std::string& payload);
  // A socket command: its reply envelope {"jsonData", "error"}, parsed.
  Json Command(TestSocket& socket, const std::string& id, const Json& body);

  Json ReadObject(const Player& player, const std::string& collection, const std::string& key,
                  const std::string& userId);
  int Chips(const Player& player);
  void GiveChips(const Player& player, int amount);
  std::string ServerLogText() const;

  std::unique_ptr<DevServer::GameServer> server;
  std::unique_ptr<TestClient> http;
  int port = 0;
};

}  // namespace server_test

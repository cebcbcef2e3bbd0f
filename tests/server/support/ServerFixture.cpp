/*
 * Runs a development server for a test and plays its client. Start() has to come before the logins
 * and requests: it keeps the port the server reports and builds the HTTP client on it. Login()
 * turns a device id into a Player, whose token then opens sockets and authorises RPCs and storage
 * reads. GiveChips() changes a wallet by RPC, and Chips() reads the result back from storage.
 */
#include "tests/server/support/ServerFixture.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace server_test {

void ServerFixture::SetUp() { EngineTest::SetUp(); }

// The check on the server lets a test that did not call Start() end cleanly. The server goes
// before the base class tears down, since its data lies in the test's folder.
void ServerFixture::TearDown() {
  if (server) server->Stop();
  server.reset();
  EngineTest::TearDown();
}

DevServer::ServerOptions ServerFixture::Options() const {
  DevServer::ServerOptions options;
  // Port 0 asks the system for a free port; Start() learns the real one from the server's return
  // value.
  options.port = 0;
  options.dataDir = (DataDir() / "server").string();
  options.seed = 7;
  options.startingChips = 0;  // the chips' arithmetic is tested from an empty wallet
  // Tests give chips freely; the bounds of a client's credits are tested with their settings.
  options.maxChipsCredit = std::numeric_limits<int>::max();
  options.videoChips = std::numeric_limits<int>::max();
  return options;
}

void ServerFixture::Start(DevServer::ServerOptions options) {
  server = std::make_unique<DevServer::GameServer>(std::move(options));
  port = server->Start();
  http = std::make_unique<TestClient>(port);
}

// The claims are the middle of three parts parted by dots. They come in the URL form of Base64, so
// '-' and '_' are turned back into '+' and '/' before decoding.
Json ServerFixture::Claims(const std::string& token) {
  const size_t a = token.find('.'), b = token.find('.', a + 1);
  std::string part = token.substr(a + 1, b - a - 1);
  for (char& c : part) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (part.size() % 4) part += '=';
  std::string decoded;
  int bits = 0;
  unsigned buffer = 0;
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Each character adds 6 bits, and a byte is taken off as soon as 8 are there: after two
  // characters 12 bits give one byte and leave 4. Older bits stay in the buffer, and the mask
  // drops them.
  for (char c : part) {
    if (c == '=') break;
    buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      decoded += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return Json::parse(decoded, nullptr, false);
}

Player ServerFixture::Login(const std::string& deviceId) {
  auto reply = http->WithKey("POST", "/v2/account/authenticate/device?create=true&",
                             Json{{"id", deviceId}}.dump());
  EXPECT_EQ(reply.status, 200) << reply.body;
  Player p;
  p.deviceId = deviceId;
  p.token = reply.json().value("token", "");
  p.refreshToken = reply.json().value("refresh_token", "");
  const Json claims = Claims(p.token);
  p.userId = claims.value("uid", "");
  p.username = claims.value("usn", "");
  return p;
}

std::unique_ptr<TestSocket> ServerFixture::Connect(const Player& player) {
  auto socket = TestSocket::Open(port, "lang=en&status=false&token=" + player.token);
  EXPECT_TRUE(socket) << "the socket did not open";
  return socket;
}

HttpReply ServerFixture::HttpRpc(const Player& player, const std::string& id, const std::string& payload) {
  return http->WithToken("POST", "/v2/rpc/" + id + "?", Json(payload).dump(), player.token);
}

Json ServerFixture::Command(TestSocket& socket, const std::string& id, const Json& body) {
  // The body is dumped to a string inside the envelope, so the payload is JSON within JSON and is
  // parsed a second time below. A reply without "rpc", such as an error or the null of a timeout,
  // goes back to the test as it is.
  Json reply = socket.Request({{"rpc", {{"id", id}, {"payload", body.dump()}}}});
  if (!reply.contains("rpc")) return reply;
  EXPECT_EQ(reply["rpc"]["id"], id) << "the reply names the command as it was sent";
  return Json::parse(reply["rpc"].value("payload", std::string("{}")), nullptr, false);
}

Json ServerFixture::ReadObject(const Player& player, const std::string& collection, const std::string& key,
                               const std::string& userId) {
  auto reply = http->WithToken(
      "POST", "/v2/storage",
      Json{{"object_ids", {{{"collection", collection}, {"key", key}, {"user_id", userId}}}}}.dump(), player.token);
  EXPECT_EQ(reply.status, 200) << reply.body;
  Json j = reply.json();
  // A missing object comes back as null, which Chips() counts as an empty wallet of 0.
  if (!j.contains("objects")) return Json();
  return j["objects"][0];
}

int ServerFixture::Chips(const Player& player) {
  Json object = ReadObject(player, "RemoteWallet", "D", player.userId);
  if (object.is_null()) return 0;
  return Json::parse(object["value"].get<std::string>())["amount"].get<int>();
}

void ServerFixture::GiveChips(const Player& player, int amount) {
  auto reply = HttpRpc(player, "addCurrency", Json{{"amount", amount}}.dump());
  ASSERT_EQ(reply.status, 200) << reply.body;
}

std::string ServerFixture::ServerLogText() const {
  // The server writes its info lines once it has done the work in hand: a
  // request answered after them finds them written.
  if (http) http->Send("GET", "/healthcheck", "");
  std::ifstream in(DataDir() / "server" / "server.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace server_test

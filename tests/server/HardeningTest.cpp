/*
 * Checks how the server guards its signing keys and bounds what one client can make it hold. There
 * is no SetUp here: each test first prepares its options or files and only then starts a server. A
 * restart within a test is Stop, reset and Start on the same data directory, so stored keys and
 * records carry over.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "server/auth/SessionKeyFile.h"
#include "server/core/Crypto.h"
#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

class HardeningTest : public ServerFixture {
 protected:
  // A token for any user, signed with a key an attacker would guess.
  static std::string Forged(const std::string& userId, const std::string& key) {
    using DevServer::Crypto;
    // Builds a JWT by hand: header and payload in URL-safe base64 joined by a dot, then an
    // HMAC-SHA256 over exactly that text as the third part. The expiry lies far ahead, so whether
    // the token is accepted depends on the key.
    const std::string input = Crypto::Base64Encode(R"({"alg":"HS256","typ":"JWT"})", true) + "." +
                              Crypto::Base64Encode(Json{{"tid", "t"}, {"uid", userId}, {"usn", "x"},
                                                        {"exp", 4102444800}, {"iat", 0}}
                                                       .dump(),
                                                   true);
    return input + "." + Crypto::Base64Encode(Crypto::HmacSha256(key, input), true);
  }
};

TEST_F(HardeningTest, WithoutConfiguredKeysTheServerMakesRandomKeysKeptForTheOwnerOnly) {
  Start();
  const Player p = Login("device-0000000001");
  const auto file = DataDir() / "server" / DevServer::SessionKeyFile::FileName;
  ASSERT_TRUE(std::filesystem::exists(file));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions, of which only the owner's read
  // and write may be set.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "readable by the owner only";
  const std::string key = server->options().sessionKey;
  EXPECT_EQ(key.size(), 64u);
  EXPECT_NE(key, server->options().refreshKey);

  // The old built-in keys, or an empty one, forge nothing.
  for (const std::string guess : {"defaultencryptionkey", "defaultkey", ""}) {
    auto reply = http->WithToken("GET", "/v2/account", "", Forged(p.userId, guess));
    EXPECT_EQ(reply.status, 401) << guess;
  }
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", p.token).status, 200);

  // The same keys after a restart: the player's token still holds.
  server->Stop();
  // The old server is destroyed before the next one opens the same directory. The options still
  // name no keys, so the equal key below must have been kept from the first run.
  server.reset();
  Start();
  EXPECT_EQ(server->options().sessionKey, key);
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", p.token).status, 200);
}

TEST_F(HardeningTest, AnUnreadableKeyFileStopsTheStart) {
  // An ofstream does not create directories, so without this the broken file would not be written.
  std::filesystem::create_directories(DataDir() / "server");
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the server looks for it.
  std::ofstream(DataDir() / "server" / DevServer::SessionKeyFile::FileName) << "{broken";
  // The server is made directly instead of through the fixture's Start, so that the exception from
  // its own Start reaches the check.
  server = std::make_unique<DevServer::GameServer>(Options());
  EXPECT_THROW(server->Start(), std::runtime_error);
  server.reset();
}

TEST_F(HardeningTest, ConfiguredKeysAreUsedAndNoFileIsMade) {
  auto options = Options();
  options.sessionKey = "configured-session-key";
  options.refreshKey = "configured-refresh-key";
  Start(options);
  const Player p = Login("device-0000000001");
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "server" / DevServer::SessionKeyFile::FileName));
  // Shows that Forged makes tokens the server accepts when the key is right, so the refusals of
  // guessed keys elsewhere are due to the key and not to a malformed token.
  EXPECT_EQ(http->WithToken("GET", "/v2/account", "", Forged(p.userId, "configured-session-key")).status, 200);
}

TEST_F(HardeningTest, AClientThatNeverReadsIsClosedOnceItsQueueIsFull) {
  auto options = Options();
  // A queue of 16 messages fills soon after the socket buffers do.
  options.maxOutgoingMessages = 16;
  Start(options);
  const Player p = Login("device-0000000001");
  auto socket = Connect(p);
  ASSERT_TRUE(socket);
  // The loop ends at the first send that fails; the count of 3000000 merely keeps the test from
  // running for ever.
  bool refused = false;
  // Pings whose pongs are never read: the buffers of both ends fill, then the queue.
  for (int i = 0; i < 3000000 && !refused; ++i)
    refused = !socket->TrySendText(R"({"cid":")" + std::to_string(i) + R"(","ping":{}})");
  EXPECT_TRUE(refused || socket->ClosedByServer());
  // A closed socket alone could have other causes, so the log must name the full queue.
  EXPECT_NE(ServerLogText().find("outgoing queue is full"), std::string::npos);
  // The server goes on serving others.
  auto other = Connect(Login("device-0000000002"));
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->Request({{"ping", Json::object()}}).contains("pong"));
}

TEST_F(HardeningTest, ANewPlayerHasAWalletRecordToSpinWith) {
  auto defaults = Options();
  // The fixture's options carry their own starting chips, so the real default is fetched from a
  // fresh ServerOptions.
  defaults.startingChips = DevServer::ServerOptions().startingChips;
  Start(defaults);
  const Player p = Login("device-0000000001");
  Json object = ReadObject(p, "RemoteWallet", "D", p.userId);
  ASSERT_FALSE(object.is_null()) << "made at sign-up";
  EXPECT_EQ(Json::parse(object["value"].get<std::string>())["amount"], 2000);
  // Holds as long as `minBet` is at most 50, since 40 * 50 = 2000.
  EXPECT_GE(2000, 40 * server->options().minBet) << "the smallest spin is covered";
  GiveChips(p, 5);
  // The same device logs in again: 2000 + 5 = 2005 remains, so starting chips are granted only
  // once.
  Login("device-0000000001");
  EXPECT_EQ(Chips(p), 2005) << "a later login keeps the balance";

  auto options = Options();
  options.startingChips = 0;
  server->Stop();
  server.reset();
  Start(options);
  // The data directory is the same as before, so a new device id is needed to get a player without
  // a wallet.
  const Player q = Login("device-0000000003");
  EXPECT_FALSE(ReadObject(q, "RemoteWallet", "D", q.userId).is_null()) << "a record even at zero";
}

TEST_F(HardeningTest, OnePlayerCannotMakeTheServerKeepWithoutBound) {
  auto options = Options();
  // The wallet counts as one object, so `a` and `b` fill the limit of 3 and `c` is refused, while
  // writing `a` again replaces an object and adds none.
  options.maxStorageObjectsPerUser = 3;
  options.maxMetricsPerUser = 2;
  options.maxAccounts = 3;
  Start(options);
  const Player p = Login("device-0000000001");  // owns "RemoteWallet"/"D" (a server object, counted)
  auto write = [&](const std::string& key) {
    return http->WithToken("PUT", "/v2/storage",
                           Json{{"objects", {{{"collection", "Notes"}, {"key", key}, {"value", "{}"}}}}}.dump(),
                           p.token);
  };
  EXPECT_EQ(write("a").status, 200);
  EXPECT_EQ(write("b").status, 200);
  auto refused = write("c");
  EXPECT_EQ(refused.status, 400);
  EXPECT_NE(refused.body.find("too many objects"), std::string::npos);
  EXPECT_EQ(write("a").status, 200) << "an object kept may still change";

  auto socket = Connect(p);
  // The player's objects are already at their limit, yet two metrics are still accepted: metrics
  // have a limit of their own, and the third gets code 8.
  const Json metric = {{"eventName", "e"}, {"jsonData", "{}"}};
  EXPECT_EQ(Command(*socket, "saveMetrics", metric).value("error", ""), "");
  EXPECT_EQ(Command(*socket, "saveMetrics", metric).value("error", ""), "");
  Json third = Command(*socket, "saveMetrics", metric);
  EXPECT_NE(third.value("error", ""), "");
  EXPECT_EQ(Json::parse(third.value("jsonData", "{}")).value("Code", 0), 8);

  // With the first player these two make three accounts, the limit, so the fourth device gets 429.
  Login("device-0000000002");
  Login("device-0000000003");
  auto reply = http->WithKey("POST", "/v2/account/authenticate/device?create=true&",
                             Json{{"id", "device-0000000004"}}.dump());
  EXPECT_EQ(reply.status, 429);
  EXPECT_EQ(http->WithKey("POST", "/v2/account/authenticate/device?create=true&",
                          Json{{"id", "device-0000000001"}}.dump())
                .status,
            200)
      << "a known device still logs in";
}

}  // namespace
}  // namespace server_test

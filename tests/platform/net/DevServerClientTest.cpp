// The client library against the development game server, started in-process
// on a free loopback port. The server shares no header with the client.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Exceptions.h"
#include "platform/net/client/HttpGet.h"
#include "server/GameServer.h"
#include "tests/platform/net/NetTestSupport.h"

using namespace engine::net;
using namespace net_test;
using Json = nlohmann::json;

namespace {

class DevServerClientTest : public testing_support::EngineTest {
 protected:
  // Port 0 lets the system pick a free port. Start returns the one actually bound, so the client
  // can only be built after it.
  void SetUp() override {
    EngineTest::SetUp();
    DevServer::ServerOptions options;
    options.port = 0;
    options.dataDir = (DataDir() / "server").string();
    options.leaderboards.push_back({"weekly", false, "best", false});
    dev = std::make_unique<DevServer::GameServer>(options);
    port = dev->Start();
    client = std::make_unique<Client>("http", "127.0.0.1", port, "gamesrvkey", 5.0);
  }
  // Teardown runs in the reverse order of setup: the client goes first, while the server it talks
  // to is still up, and the base class comes last.
  void TearDown() override {
    client.reset();
    dev->Stop();
    dev.reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<DevServer::GameServer> dev;
  std::unique_ptr<Client> client;
  int port = 0;
};

TEST_F(DevServerClientTest, LoginRefreshAccountAndStorage) {
  const Session session = Await(client->AuthenticateDeviceAsync("devserver-device-01"));
  EXPECT_TRUE(session.Created());
  EXPECT_EQ(session.Username().size(), 10u);
  EXPECT_FALSE(session.IsExpired());
  // The same device id must lead back to the same account, so this login reports Created as false
  // and carries the first user id.
  const Session again = Await(client->AuthenticateDeviceAsync("devserver-device-01"));
  EXPECT_FALSE(again.Created());
  EXPECT_EQ(again.UserId(), session.UserId());
  const Session refreshed = Await(client->SessionRefreshAsync(session));
  EXPECT_EQ(refreshed.UserId(), session.UserId());

  const Account account = Await(client->GetAccountAsync(session));
  EXPECT_EQ(account.user.id, session.UserId());
  ASSERT_EQ(account.deviceIds.size(), 1u);

  WriteStorageObject note;
  note.collection = "Notes";
  note.key = "a";
  note.value = R"({"n":1})";
  note.permissionRead = 2;
  const StorageObjectAcks acks = Await(client->WriteStorageObjectsAsync(session, {note}));
  ASSERT_EQ(acks.acks.size(), 1u);
  EXPECT_EQ(acks.acks[0].userId, session.UserId());
  // Three ids are asked for and two come back: the note written above, and RemoteWallet/D, which
  // this test never writes and the server must therefore supply itself. Notes/none does not exist.
  const auto read = Await(client->ReadStorageObjectsAsync(
      session, {{"Notes", "a", session.UserId()}, {"RemoteWallet", "D", session.UserId()}, {"Notes", "none", ""}}));
  ASSERT_EQ(read.size(), 2u) << "a missing object is left out";
  const auto listed = Await(client->ListStorageObjectsAsync(session, "Notes", session.UserId(), 10));
  ASSERT_EQ(listed.objects.size(), 1u);
  EXPECT_EQ(listed.cursor, "") << "the last page";

  const RpcResult rpc = Await(client->RpcAsync(session, "collectionCount", R"({"value":"Notes"})"));
  // The payload is JSON whose jsonData field is a string that holds JSON again, hence the two
  // parses. The expected 1 is the single note stored above.
  EXPECT_EQ(Json::parse(Json::parse(rpc.payload)["jsonData"].get<std::string>())["value"], 1);

  const LeaderboardRecord record = Await(client->WriteLeaderboardRecordAsync(session, "weekly", 100));
  EXPECT_EQ(record.score, 100);
  EXPECT_EQ(Await(client->ListLeaderboardRecordsAsync(session, "weekly")).records.size(), 1u);

  // Only the server's clock moves, by 259200 seconds. The client still sends the old token, so the
  // 401 is the server's own verdict on its age.
  dev->AdvanceClock(3 * 24 * 3600);
  const ApiException expired = AwaitFailure<ApiException>(client->GetAccountAsync(session));
  EXPECT_EQ(expired.StatusCode(), 401);
}

TEST_F(DevServerClientTest, TheSocketCallsAndMatches) {
  const Session session = Await(client->AuthenticateDeviceAsync("devserver-device-02"));
  auto socket = client->NewSocket(15, 10);
  Recorder<MatchState> states;
  // The handler is attached before connecting, so no match state can arrive unrecorded.
  socket->ReceivedMatchState += [&](const MatchState& s) { states.Add(s); };
  Await(socket->ConnectAsync(session, false, 10));
  EXPECT_TRUE(socket->IsConnected());
  const RpcResult pong = Await(socket->RpcAsync("ping", "{}"));
  EXPECT_EQ(pong.id, "ping");
  const SocketException missing = AwaitFailure<SocketException>(socket->RpcAsync("noSuchFunction", "{}"));
  EXPECT_EQ(missing.Code(), SocketException::RuntimeFunctionNotFound);

  const RpcResult joined = Await(socket->RpcAsync("joinSlots", R"({"slot":"Alice"})"));
  // The match id sits in the doubly encoded jsonData, as with collectionCount above.
  const std::string matchId =
      Json::parse(Json::parse(joined.payload)["jsonData"].get<std::string>())["value"].get<std::string>();
  const Match match = Await(socket->JoinMatchAsync(matchId));
  EXPECT_EQ(match.matchId, matchId);
  // Joining alone makes the server push a first state. The bet sent below brings the second one,
  // with op code 1, so the two waits also check the order.
  ASSERT_TRUE(states.WaitForCount(1));
  EXPECT_EQ(states.Items()[0].opCode, 0) << "op code 0 arrives without the member";
  Await(socket->SendMatchStateAsync(matchId, 0, R"({"command":"bet","bet":1,"lines":40,"purchase":0})"));
  ASSERT_TRUE(states.WaitForCount(2));
  EXPECT_EQ(states.Items()[1].opCode, 1);
  Await(socket->LeaveMatchAsync(matchId));
  Await(socket->CloseAsync());
  EXPECT_FALSE(socket->IsConnected());

  // Cuts the token at its last dot and appends another signature: header.claims.sig becomes
  // header.claims.AAAA. The claims stay readable for Restore, so the refusal has to come from the
  // connection attempt.
  Session forged = Session::Restore(session.AuthToken().substr(0, session.AuthToken().rfind('.')) + ".AAAA");
  auto refused = client->NewSocket();
  const SocketException denied = AwaitFailure<SocketException>(refused->ConnectAsync(forged, false, 5));
  EXPECT_EQ(denied.Kind(), SocketErrorKind::ConnectFailed);
}

TEST_F(DevServerClientTest, APlainGet) {
  EXPECT_EQ(HttpGet::Fetch("http://127.0.0.1:" + std::to_string(port) + "/healthcheck", 3), "{}");
  // A path the server does not serve is an I/O failure, while an unsupported scheme or a user name
  // in the URL is reported as a bad argument.
  EXPECT_THROW(HttpGet::Fetch("http://127.0.0.1:" + std::to_string(port) + "/nothing", 3), engine::IOException);
  EXPECT_THROW(HttpGet::Fetch("ftp://127.0.0.1/", 3), engine::ArgumentException);
  EXPECT_THROW(HttpGet::Fetch("http://user@127.0.0.1/", 3), engine::ArgumentException);
}

}  // namespace

/*
 * Checks the socket protocol beneath the game: who may open a connection, how replies are matched
 * to requests, and which messages end the connection. Request numbers its messages from "1" on
 * each new socket, and the reply repeats that cid. Some faults get an error reply and leave the
 * socket open, while messages that cannot be understood close it, so tests of the second kind open
 * a new socket for each case.
 */
#include <gtest/gtest.h>

#include "tests/server/support/ServerFixture.h"

namespace server_test {
namespace {

// Logs a player in but opens no socket, because the tests need to choose the query or count cids
// from the start.
class SocketTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
    a = Login("device-0000000001");
  }
  Player a;
};

TEST_F(SocketTest, TheUpgradeNeedsAValidToken) {
  int status = 0;
  EXPECT_FALSE(TestSocket::Open(port, "lang=en&status=false", &status));
  EXPECT_EQ(status, 401);
  // A refresh token is a token too, but not one that opens a socket.
  EXPECT_FALSE(TestSocket::Open(port, "token=" + a.refreshToken, &status));
  EXPECT_EQ(status, 401);
  // The token is good here; the format is what is refused, hence 400 and not 401.
  EXPECT_FALSE(TestSocket::Open(port, "format=protobuf&token=" + a.token, &status));
  EXPECT_EQ(status, 400);
  EXPECT_TRUE(TestSocket::Open(port, "lang=en&status=True&format=json&token=" + a.token, &status));
  // Two hours on, the token that has just been accepted is past its life.
  server->AdvanceClock(7200);
  EXPECT_FALSE(TestSocket::Open(port, "token=" + a.token, &status));
  EXPECT_EQ(status, 401);
}

TEST_F(SocketTest, PingIsAnsweredWithItsCid) {
  auto s = Connect(a);
  const Json reply = s->Request({{"ping", Json::object()}});
  EXPECT_EQ(reply["cid"], "1");
  EXPECT_TRUE(reply.contains("pong"));
  // A request with nothing to report is answered by its cid alone.
  EXPECT_EQ(s->Request({{"status_update", {{"status", "busy"}}}}), Json({{"cid", "2"}}));
}

TEST_F(SocketTest, MalformedMessagesCloseTheSocket) {
  // Beyond plain bad JSON: two messages in one envelope, an unknown message, an unknown field, a
  // cid that is a number, and data that is not base64.
  const std::string cases[] = {
      "not json",
      R"({"cid":"1","ping":{},"rpc":{"id":"ping"}})",
      R"({"cid":"1","chat":{}})",
      R"({"cid":"1","rpc":{"id":"ping","extra":1}})",
      R"({"cid":1,"ping":{}})",
      R"({"match_data_send":{"match_id":"x.nakama","data":"%%%"}})",
  };
  for (const auto& text : cases) {
    auto s = Connect(a);
    s->SendText(text);
    EXPECT_TRUE(s->ClosedByServer()) << text;
  }
  auto binary = Connect(a);
  binary->SendBinary("{}");
  EXPECT_TRUE(binary->ClosedByServer());
}

TEST_F(SocketTest, AMissingMessageIsAnsweredThenClosed) {
  auto s = Connect(a);
  // The envelope is well formed and has a cid, so the client gets an error before the close.
  s->SendText(R"({"cid":"5"})");
  auto reply = s->Next();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["cid"], "5");
  EXPECT_EQ((*reply)["error"]["code"], 2);
  EXPECT_EQ((*reply)["error"]["message"], "Missing message.");
  EXPECT_TRUE(s->ClosedByServer());
}

TEST_F(SocketTest, MessagesOverTheSizeLimitCloseTheSocket) {
  auto s = Connect(a);
  s->SendText(Json{{"rpc", {{"id", "ping"}, {"payload", std::string(5000, 'x')}}}}.dump());
  EXPECT_TRUE(s->ClosedByServer());
}

TEST_F(SocketTest, MatchRequestsCheckTheirIds) {
  auto s = Connect(a);
  EXPECT_EQ(s->Request({{"match_join", {{"match_id", "no-dot"}}}})["error"]["code"], 3);
  // Code 4 is for an id of the right form with no match behind it; code 3 is for an id of the
  // wrong form.
  EXPECT_EQ(s->Request({{"match_join", {{"match_id", "5b0c9c1e-0000-4000-8000-000000000001.nakama"}}}})["error"]["code"], 4);
  EXPECT_EQ(s->Request({{"match_leave", {{"match_id", "bad"}}}})["error"]["code"], 3);
  EXPECT_EQ(s->Request({{"match_leave", {{"match_id", "5b0c9c1e-0000-4000-8000-000000000001.nakama"}}}}),
            Json({{"cid", "4"}}))
      << "leaving a match one is not in still succeeds";
  // Sent without a cid, so the error has none to repeat and arrives as a message of its own.
  s->SendText(R"({"match_data_send":{"match_id":"bad","op_code":"0","data":""}})");
  auto error = s->Next();
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->contains("cid"));
  EXPECT_EQ((*error)["error"]["code"], 3);
}

}  // namespace
}  // namespace server_test

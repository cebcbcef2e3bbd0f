/*
 * Drives the client's Socket against the fake server: the fixture logs in over HTTP, a test
 * connects and sends, then compares what its tasks and events delivered with what the server
 * recorded. Events are raised on the network thread, so Recorder collects them and the tests wait
 * for counts. The two ends notice a connect or a close at different moments, hence the waits on
 * the server's own view before a test pushes or goes on. Handlers are attached before connecting
 * where early events matter.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/net/detail/Base64.h"
#include "tests/platform/net/NetTestSupport.h"

using namespace engine::net;
using namespace net_test;
using Json = nlohmann::json;

namespace {

class SocketTest : public NetTest {
 protected:
  // The base creates the client that Login needs, so it has to run first.
  void SetUp() override {
    NetTest::SetUp();
    session = std::make_unique<Session>(Login());
  }
  // The socket is let go before the base destroys the client it came from; as a fixture member it
  // would otherwise outlive it.
  void TearDown() override {
    socket.reset();
    NetTest::TearDown();
  }

  // A connected socket of the logged-in session.
  std::shared_ptr<Socket> Connect(double keepAlive = 15, double requestTimeout = 10) {
    auto s = client->NewSocket(keepAlive, requestTimeout);
    // The false ends up as status=false in the upgrade target; the 5 bounds the attempt in
    // seconds.
    Await(s->ConnectAsync(*session, false, 5));
    return s;
  }

  // The envelopes the server received holding `member`.
  std::vector<Json> Sent(const std::string& member) {
    // Keeps the order of arrival, which lets callers index by the order of sending. Each call
    // parses the server's whole record again, and a message that is not JSON would throw.
    std::vector<Json> found;
    for (const auto& text : server.SocketMessages()) {
      Json j = Json::parse(text);
      if (j.contains(member)) found.push_back(j);
    }
    return found;
  }

  std::unique_ptr<Session> session;
  std::shared_ptr<Socket> socket;
};

TEST_F(SocketTest, ConnectsWithTheSessionTokenAndRaisesConnectedOnTheNetworkThread) {
  socket = client->NewSocket();
  Recorder<int> connected;
  socket->Connected += [&] { connected.Add(1); };
  EXPECT_FALSE(socket->IsConnected());
  Await(socket->ConnectAsync(*session, false, 5));
  EXPECT_TRUE(socket->IsConnected());
  // The event may arrive after the connect task has completed, so the test waits before it reads
  // the first entry.
  ASSERT_TRUE(connected.WaitForCount(1));
  EXPECT_NE(connected.Threads()[0], std::this_thread::get_id());
  EXPECT_EQ(server.UpgradeTargets().at(0), "/ws?lang=en&status=false&token=" + session->AuthToken());
}

TEST_F(SocketTest, ConcurrentConnectsShareOneAttempt) {
  socket = client->NewSocket();
  auto first = socket->ConnectAsync(*session, false, 5);
  // The second call joins the attempt already running, and the third, made once connected,
  // completes without a new one: three calls, one upgrade at the server.
  auto second = socket->ConnectAsync(*session, false, 5);
  Await(first);
  Await(second);
  Await(socket->ConnectAsync(*session, false, 5));
  EXPECT_EQ(server.UpgradeTargets().size(), 1u);
}

TEST_F(SocketTest, ConnectFailures) {
  {  // a token the server does not know
    auto s = client->NewSocket();
    Recorder<int> connected;
    s->Connected += [&] { connected.Add(1); };
    // Well formed, so Session accepts it, but never registered with the server. The refusal
    // therefore comes from the upgrade itself, and its HTTP status and text reach the exception.
    const Session stranger = Session::Restore(FakeNakamaServer::MakeToken("uid", "name", 4102444800));
    const SocketException e = AwaitFailure<SocketException>(s->ConnectAsync(stranger, false, 5));
    EXPECT_EQ(e.Kind(), SocketErrorKind::ConnectFailed);
    EXPECT_EQ(std::string(e.what()), "The server refused the connection: HTTP 401 Missing or invalid token");
    EXPECT_FALSE(s->IsConnected());
    EXPECT_EQ(connected.Count(), 0u);
  }
  {  // an upgrade that gets no answer
    // Stays on for the next block as well, which needs an attempt that does not finish by itself.
    server.SetHangUpgrades(true);
    auto s = client->NewSocket();
    const SocketException e = AwaitFailure<SocketException>(s->ConnectAsync(*session, false, 0.2));
    EXPECT_EQ(e.Kind(), SocketErrorKind::Timeout);
    EXPECT_EQ(e.KindName(), "Timeout");
    EXPECT_FALSE(s->IsConnected());
    EXPECT_FALSE(s->IsConnecting());
  }
  {  // closed while the attempt runs
    auto s = client->NewSocket();
    auto attempt = s->ConnectAsync(*session, false, 5);
    // The third target after the stranger's and the timed-out one. Waiting for it ensures that the
    // close meets an attempt the server has already seen, not one still to be started.
    ASSERT_TRUE(server.WaitFor([&] { return server.UpgradeTargets().size() == 3; }));
    Await(s->CloseAsync());
    EXPECT_EQ(AwaitFailure<SocketException>(attempt).Kind(), SocketErrorKind::Closed);
  }
}

TEST_F(SocketTest, RepliesAreMatchedToRequestsByCid) {
  // Answers are held back until the test releases them, which puts their order in its hands.
  server.AddFunction("echo", [](const std::string& payload) {
    return FakeNakamaServer::RpcAnswer::Deferred("echo:" + payload);
  });
  socket = Connect();
  auto a = socket->RpcAsync("echo", "a");
  auto b = socket->RpcAsync("echo", "b");
  // Both requests must have arrived before the release, or only one answer would be held. The
  // reply to b then goes out first; matching by order instead of cid would hand "echo:b" to a.
  ASSERT_TRUE(server.WaitFor([&] { return server.SocketMessages().size() == 2; }));
  server.ReleaseDeferredReversed();
  EXPECT_EQ(Await(a).payload, "echo:a");
  EXPECT_EQ(Await(b).payload, "echo:b");
  const auto sent = Sent("rpc");
  // The cid is a string counted up from "1" on a new socket, and the payload travels as text.
  EXPECT_EQ(sent[0], Json::parse(R"({"cid":"1","rpc":{"id":"echo","payload":"a"}})"));
  EXPECT_EQ(sent[1]["cid"], "2");
}

TEST_F(SocketTest, RpcRepliesEchoTheIdAsSentAndErrorsCarryTheServerCode) {
  // Registered in lower case but called as joinSlots: the result has to carry the caller's
  // spelling, not the registered one. The payload, JSON inside JSON, must come back unchanged.
  server.AddFunction("joinslots", [](const std::string&) {
    return FakeNakamaServer::RpcAnswer::Result(R"({"jsonData":"{\"value\":\"m.nakama\"}","error":""})");
  });
  server.AddFunction("boom", [](const std::string&) { return FakeNakamaServer::RpcAnswer::Error(7, "it broke"); });
  socket = Connect();
  const RpcResult joined = Await(socket->RpcAsync("joinSlots", R"({"slot":"Alice"})"));
  EXPECT_EQ(joined.id, "joinSlots");
  EXPECT_EQ(joined.payload, R"({"jsonData":"{\"value\":\"m.nakama\"}","error":""})");

  // An error reply fails just the request it answers. Code and message come from the server, and
  // the connection stays open for the next call, as the last check confirms.
  const SocketException missing = AwaitFailure<SocketException>(socket->RpcAsync("nothing", "{}"));
  EXPECT_EQ(missing.Kind(), SocketErrorKind::ServerError);
  EXPECT_EQ(missing.Code(), SocketException::RuntimeFunctionNotFound);
  EXPECT_EQ(std::string(missing.what()), "RPC function not found");
  const SocketException broke = AwaitFailure<SocketException>(socket->RpcAsync("boom", "{}"));
  EXPECT_EQ(broke.Code(), 7);
  EXPECT_EQ(std::string(broke.what()), "it broke");
  EXPECT_TRUE(socket->IsConnected());
}

TEST_F(SocketTest, UnansweredRequestsTimeOut) {
  server.AddFunction("silent", [](const std::string&) { return FakeNakamaServer::RpcAnswer::Silent(); });
  server.AddFunction("ping", [](const std::string&) { return FakeNakamaServer::RpcAnswer::Result("pong"); });
  // A short request limit with a long keep-alive interval, so that the request's own deadline is
  // what ends the wait.
  socket = Connect(15, 0.2);
  const SocketException e = AwaitFailure<SocketException>(socket->RpcAsync("silent"));
  EXPECT_EQ(e.Kind(), SocketErrorKind::Timeout);
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_EQ(Await(socket->RpcAsync("ping")).payload, "pong");
  // Several in flight: each unanswered one times out in its turn, whatever
  // was answered between them.
  auto first = socket->RpcAsync("silent");
  auto answered = socket->RpcAsync("ping");
  EXPECT_EQ(Await(answered).payload, "pong");
  // Starts after first and so has a later deadline. Neither the answer in between nor the timeout
  // of first may cancel its wait, or this task would hang until the test's own limit.
  auto second = socket->RpcAsync("silent");
  EXPECT_EQ(AwaitFailure<SocketException>(first).Kind(), SocketErrorKind::Timeout);
  EXPECT_EQ(AwaitFailure<SocketException>(second).Kind(), SocketErrorKind::Timeout);
  EXPECT_EQ(Await(socket->RpcAsync("ping")).payload, "pong");
}

TEST_F(SocketTest, MatchJoinStateAndLeave) {
  const std::string matchId = "5b0c9c1e-0000-4000-8000-000000000001.nakama";
  server.AddMatch(matchId);
  socket = Connect();
  const Match match = Await(socket->JoinMatchAsync(matchId));
  EXPECT_EQ(match.matchId, matchId);
  EXPECT_TRUE(match.authoritative);
  EXPECT_EQ(match.self.userId, session->UserId());
  EXPECT_TRUE(match.presences.empty());

  const std::string bet = R"({"command":"bet","bet":10,"lines":40,"purchase":0})";
  // Match state is sent without a cid, so there is no reply to wait for and its task says nothing
  // about the server having acted on it.
  Await(socket->SendMatchStateAsync(matchId, 3, bet));
  // The record is read right after this, so the test relies on the leave having reached the server
  // when its task completes. The state, sent earlier on the same connection, has then arrived too.
  Await(socket->LeaveMatchAsync(matchId));
  const auto sent = Sent("match_data_send");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].contains("cid"));
  // The op code goes out as a string, "3" and not 3, and the state as base64, which is why the
  // test decodes it before comparing.
  EXPECT_EQ(sent[0]["match_data_send"]["op_code"], "3");
  EXPECT_EQ(sent[0]["match_data_send"]["match_id"], matchId);
  EXPECT_EQ(detail::Base64Decode(sent[0]["match_data_send"]["data"].get<std::string>()), bet);
  EXPECT_EQ(Sent("match_leave").at(0)["match_leave"]["match_id"], matchId);

  const SocketException unknown = AwaitFailure<SocketException>(socket->JoinMatchAsync("0000.nakama"));
  EXPECT_EQ(unknown.Code(), SocketException::MatchNotFound);
  EXPECT_EQ(std::string(unknown.what()), "Match not found");
}

TEST_F(SocketTest, PushesRaiseTheirEvents) {
  socket = client->NewSocket();
  Recorder<MatchState> states;
  Recorder<MatchPresenceEvent> presences;
  Recorder<Notification> notes;
  Recorder<StreamState> streams;
  Recorder<SocketException> errors;
  socket->ReceivedMatchState += [&](const MatchState& s) { states.Add(s); };
  socket->ReceivedMatchPresence += [&](const MatchPresenceEvent& e) { presences.Add(e); };
  socket->ReceivedNotification += [&](const Notification& n) { notes.Add(n); };
  socket->ReceivedStreamState += [&](const StreamState& s) { streams.Add(s); };
  socket->ReceivedError += [&](const SocketException& e) { errors.Add(e); };
  Await(socket->ConnectAsync(*session, false, 5));
  // The server counts the socket once its side of the handshake has ended.
  ASSERT_TRUE(server.WaitFor([&] { return server.OpenSockets() == 1; }));

  // State travels as base64 in both directions; the event must deliver the decoded text.
  const std::string player = detail::Base64Encode(R"({"error":"","jsonData":"{\"balance\":5000}"})");
  // The three match_data envelopes differ in form: no op_code reads as 0 and no presence as no
  // sender, then an op_code as the string "4", then as the number -1 with a sender and no data.
  server.Push(R"({"match_data":{"match_id":"m.nakama","data":")" + player + R"(","reliable":true}})");
  server.Push(R"({"match_data":{"match_id":"m.nakama","op_code":"4","data":")" + player + R"("}})");
  server.Push(R"({"match_data":{"match_id":"m.","op_code":-1,"presence":{"user_id":"u2","session_id":"s"}}})");
  server.Push(R"({"match_presence_event":{"match_id":"m.nakama","joins":[{"user_id":"u2","username":"bob"}]}})");
  server.Push(R"({"notifications":{"notifications":[{"id":"n1","subject":"Friend joined","code":1},{"id":"n2"}]}})");
  server.Push(R"({"stream_data":{"stream":{"mode":2,"subject":"s"},"data":"hello"}})");
  server.Push(R"({"error":{"code":3,"message":"Invalid match ID"}})");
  // Text that cannot be parsed is reported as a ProtocolError through ReceivedError and does not
  // end the connection.
  server.Push("not json");
  // Eight pushes give these counts: three states, two errors (the error envelope, which carries no
  // cid, and the unreadable text), two notifications out of one envelope, one presence event and
  // one stream message.
  ASSERT_TRUE(states.WaitForCount(3));
  ASSERT_TRUE(errors.WaitForCount(2));
  ASSERT_TRUE(notes.WaitForCount(2));
  ASSERT_TRUE(presences.WaitForCount(1));
  ASSERT_TRUE(streams.WaitForCount(1));

  const auto s = states.Items();
  EXPECT_EQ(s[0].opCode, 0);
  EXPECT_EQ(s[0].state, R"({"error":"","jsonData":"{\"balance\":5000}"})");
  EXPECT_FALSE(s[0].hasSender);
  EXPECT_EQ(s[1].opCode, 4);
  EXPECT_EQ(s[2].opCode, -1);
  EXPECT_EQ(s[2].userPresence.userId, "u2");
  EXPECT_NE(states.Threads()[0], std::this_thread::get_id());
  EXPECT_EQ(presences.Items()[0].joins.at(0).username, "bob");
  EXPECT_EQ(notes.Items()[0].subject, "Friend joined");
  EXPECT_EQ(notes.Items()[1].id, "n2");
  EXPECT_EQ(streams.Items()[0].state, "hello");
  const auto e = errors.Items();
  EXPECT_EQ(e[0].Kind(), SocketErrorKind::ServerError);
  EXPECT_EQ(e[0].Code(), 3);
  EXPECT_EQ(std::string(e[0].what()), "Invalid match ID");
  EXPECT_EQ(e[1].Kind(), SocketErrorKind::ProtocolError);
  EXPECT_TRUE(socket->IsConnected());
}

TEST_F(SocketTest, AClosedConnectionRaisesClosedOnceAndFailsEveryRequest) {
  server.AddFunction("silent", [](const std::string&) { return FakeNakamaServer::RpcAnswer::Silent(); });
  // The same expectations hold for a close frame and for a dropped connection; the only difference
  // is whether an error is reported as well.
  for (const bool abrupt : {false, true}) {
    SCOPED_TRACE(abrupt ? "dropped" : "closed by the server");
    auto s = client->NewSocket();
    Recorder<int> closed;
    Recorder<SocketException> errors;
    s->Closed += [&] { closed.Add(1); };
    s->ReceivedError += [&](const SocketException& e) { errors.Add(e); };
    Await(s->ConnectAsync(*session, false, 5));
    auto waiting = s->RpcAsync("silent");
    ASSERT_TRUE(server.WaitFor([&] { return !Sent("rpc").empty(); }));
    if (abrupt) server.DropSockets();
    else server.CloseSockets();
    EXPECT_EQ(AwaitFailure<SocketException>(waiting).Kind(), SocketErrorKind::Closed);
    // Waited for separately, since the failed request may reach the test before the event does.
    ASSERT_TRUE(closed.WaitForCount(1));
    EXPECT_FALSE(s->IsConnected());
    // Calls made after the end fail as NotConnected, whereas the one in flight failed as Closed.
    // Callers can tell a request that was cut off from one that was not sent.
    EXPECT_EQ(AwaitFailure<SocketException>(s->RpcAsync("silent")).Kind(), SocketErrorKind::NotConnected);
    EXPECT_EQ(AwaitFailure<SocketException>(s->SendMatchStateAsync("m.", 0, "{}")).Kind(),
              SocketErrorKind::NotConnected);
    EXPECT_EQ(closed.Count(), 1u);
    // A close frame is an orderly end and raises no error; a drop raises exactly one. The count is
    // read without a further wait, so ReceivedError has to come before Closed.
    EXPECT_EQ(errors.Count(), abrupt ? 1u : 0u);
    // The next round begins with no connection of this one left on the server.
    ASSERT_TRUE(server.WaitFor([&] { return server.OpenSockets() == 0; }));
  }
}

TEST_F(SocketTest, CloseEndsTheConnectionAndFailsWaitingRequests) {
  server.AddFunction("silent", [](const std::string&) { return FakeNakamaServer::RpcAnswer::Silent(); });
  socket = Connect();
  Recorder<int> closed;
  socket->Closed += [&] { closed.Add(1); };
  auto waiting = socket->RpcAsync("silent");
  // The request has to be at the server before the close, so that what fails is a call truly
  // waiting for its answer.
  ASSERT_TRUE(server.WaitFor([&] { return !Sent("rpc").empty(); }));
  Await(socket->CloseAsync());
  EXPECT_FALSE(socket->IsConnected());
  // Read without a wait: the handlers of Closed must have run by the time the close task
  // completes.
  EXPECT_EQ(closed.Count(), 1u);
  EXPECT_EQ(AwaitFailure<SocketException>(waiting).Kind(), SocketErrorKind::Closed);
  ASSERT_TRUE(server.WaitFor([&] { return server.OpenSockets() == 0; }));
  // Closing again completes normally and does not raise Closed a second time.
  Await(socket->CloseAsync());
  EXPECT_EQ(closed.Count(), 1u);
}

// Receives events through bound methods instead of lambdas, because a handler can be removed only
// if the same method and object can be named again.
struct Listener {
  Recorder<std::string> states;
  int closed = 0;
  void OnState(const MatchState& state) { states.Add(state.matchId); }
  void OnClosed() { ++closed; }
};

TEST_F(SocketTest, AReplacedSocketNoLongerRaisesEvents) {
  Listener listener;
  auto old = Connect();
  old->ReceivedMatchState += engine::Bind<&Listener::OnState>(&listener);
  old->Closed += engine::Bind<&Listener::OnClosed>(&listener);

  // Both connections are open for a moment. The handlers move over before the old socket closes;
  // in the other order its Closed event would still reach the listener.
  auto replacement = Connect();
  old->ReceivedMatchState -= engine::Bind<&Listener::OnState>(&listener);
  old->Closed -= engine::Bind<&Listener::OnClosed>(&listener);
  replacement->ReceivedMatchState += engine::Bind<&Listener::OnState>(&listener);
  Await(old->CloseAsync());
  // Push goes to every open socket, so the old one has to be gone from the server first for the
  // message to have a single receiver.
  ASSERT_TRUE(server.WaitFor([&] { return server.OpenSockets() == 1; }));

  server.Push(R"({"match_data":{"match_id":"new"}})");
  ASSERT_TRUE(listener.states.WaitForCount(1));
  EXPECT_EQ(listener.states.Items(), (std::vector<std::string>{"new"}));
  EXPECT_EQ(listener.closed, 0);

  // A dropped socket unhooks everything and closes without raising.
  Recorder<int> closed;
  replacement->Closed += [&] { closed.Add(1); };
  replacement.reset();
  // With the last reference gone there is no task to await, so the server's count is the sign that
  // the connection has ended.
  ASSERT_TRUE(server.WaitFor([&] { return server.OpenSockets() == 0; }));
  EXPECT_EQ(closed.Count(), 0u);
  EXPECT_EQ(listener.states.Count(), 1u);
}

TEST_F(SocketTest, KeepAlivePingsHoldTheConnectionAndNoticeASilentServer) {
  // A ping interval of 50 ms keeps the test short; the default would make it wait far longer for
  // five pings.
  socket = client->NewSocket(0.05);
  Recorder<int> closed;
  Recorder<SocketException> errors;
  socket->Closed += [&] { closed.Add(1); };
  socket->ReceivedError += [&](const SocketException& e) { errors.Add(e); };
  Await(socket->ConnectAsync(*session, false, 5));
  ASSERT_TRUE(server.WaitFor([&] { return server.PingFrames() >= 5; }));
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_EQ(closed.Count(), 0u);

  // The server stops answering: the socket gives up after a silent interval.
  server.FreezeSockets();
  // A frozen socket stops reading only after its next message, so this one sets off the silence.
  // From then on the pings go unanswered.
  socket->SendMatchStateAsync("m.", 1, "{}");
  ASSERT_TRUE(closed.WaitForCount(1));
  EXPECT_FALSE(socket->IsConnected());
  // Giving up counts as a lost connection: one error of kind Closed, already raised when the
  // Closed event arrives.
  ASSERT_EQ(errors.Count(), 1u);
  EXPECT_EQ(errors.Items()[0].Kind(), SocketErrorKind::Closed);
}

}  // namespace

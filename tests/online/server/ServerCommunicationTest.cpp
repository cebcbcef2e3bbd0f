/*
 * Drives the request and reply path of a messenger through a fake socket that keeps what is sent
 * and answers when the test says so. The request tests register listeners under an id, send, let
 * the fake reply or fail, and run one engine step before they read what the listeners recorded. A
 * send on a disconnected socket needs no step, since its failure arrives inside SendRequest.
 * Replies travel as an outer JSON object whose jsonData field is itself JSON text. The last test
 * covers a relay that moves its subscriptions from one socket to another.
 */
#include <gtest/gtest.h>

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "online/server/ForceReconnectToServer.h"
#include "online/server/MatchmakingManager.h"
#include "online/server/ServerCommunication.h"
#include "platform/engine/loop/Engine.h"
#include "tests/online/server/FakeSocket.h"
#include "tests/support/EngineTest.h"

namespace online_test {
namespace {

using GameServer::ErrorValue;
using GameServer::StringDTO;

// Reply() and Error() bind the address of this object, so it must not move between registration
// and dispatch. Two calls of Reply() on the same object give actions that count as equal, which is
// how a freshly bound one can remove an earlier registration.
struct Listener {
  std::vector<std::string> got;
  std::vector<ErrorValue> errors;
  // Runs inside the dispatch, after the reply is recorded, so a test can change the registrations
  // in the middle of the walk. Empty means nothing extra happens.
  std::function<void()> during;
  void OnReply(const StringDTO& reply) {
    got.push_back(reply.value);
    if (during) during();
  }
  void OnError(const ErrorValue& error) { errors.push_back(error); }
  engine::Action<const StringDTO&> Reply() { return engine::Bind<&Listener::OnReply>(this); }
  engine::Action<const ErrorValue&> Error() { return engine::Bind<&Listener::OnError>(this); }
};

class ServerCommunicationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    socket = std::make_shared<FakeSocket>();
    // The fixture keeps its own reference to the socket, so a test can still answer a request
    // after the messenger is gone.
    messenger = std::make_unique<GameServer::ServerCommunication>(socket, nullptr);
  }
  // The data is encoded twice: {"value":"x"} goes in as a plain string and comes out with its
  // quotes escaped inside the jsonData field. A non-empty error marks the reply as a failure.
  static std::string Envelope(const std::string& jsonData, const std::string& error = "") {
    GameServer::ServerTransportProtocol e;
    e.jsonData = jsonData;
    e.error = error;
    return serial::ReflectiveJson::ToJson(e);
  }
  void Step() { engine::Engine::Step(0); }

  std::shared_ptr<FakeSocket> socket;
  std::unique_ptr<GameServer::ServerCommunication> messenger;
};

TEST_F(ServerCommunicationTest, RepliesGoToTheListenersOfTheIdTheReplyCarries) {
  Listener a, b;
  messenger->AddListener<StringDTO>("rewardsList", a.Reply(), a.Error());
  messenger->AddListener<StringDTO>("invite", b.Reply(), b.Error());
  messenger->SendRequest("rewardsList", GameServer::NullDTO::Default());
  ASSERT_EQ(socket->calls.size(), 1u);
  // A request without data still sends an empty JSON object, not an empty text.
  EXPECT_EQ(socket->calls[0].payload, "{}");
  // The answer to the rewardsList request carries the id invite, so b hears it and a does not: the
  // id in the reply decides, not the id that was sent.
  socket->Reply(Envelope(R"({"value":"x"})"), "invite");
  Step();
  EXPECT_TRUE(a.got.empty());
  EXPECT_EQ(b.got, std::vector<std::string>{"x"});
}

TEST_F(ServerCommunicationTest, AFailureWithoutDataStillReachesTheFailureHandlers) {
  Listener a;
  messenger->AddListener<StringDTO>("invite", a.Reply(), a.Error());
  messenger->SendRequest("invite", StringDTO("CODE"));
  // With no data there is no code to read, so the handler gets -1 and the envelope's error text as
  // the message. The complaint about empty data is logged all the same.
  socket->Reply(Envelope("", "denied"));
  Step();
  EXPECT_TRUE(log.Contains("jsonData response can't be empty. Request: invite"));
  ASSERT_EQ(a.errors.size(), 1u);
  EXPECT_EQ(a.errors[0].Code, -1);
  EXPECT_EQ(a.errors[0].Message, "denied");
  // A success without data: the warning, no handler.
  messenger->SendRequest("invite", StringDTO("CODE"));
  socket->Reply(Envelope(""));
  Step();
  EXPECT_TRUE(a.got.empty());
  // The one error is still the one from the first half; the empty success added none.
  EXPECT_EQ(a.errors.size(), 1u);
}

TEST_F(ServerCommunicationTest, AServerFailureHandsItsErrorValue) {
  Listener a;
  messenger->AddListener<StringDTO>("invite", a.Reply(), a.Error());
  messenger->SendRequest("invite", StringDTO("CODE"));
  // Because the error text is set, the data is read as an ErrorValue and not as the StringDTO the
  // listener was registered for. The 9 comes from that data, where an empty one would give -1.
  socket->Reply(Envelope(R"({"Code":9,"Message":"Unknown code"})", "Unknown code"));
  Step();
  ASSERT_EQ(a.errors.size(), 1u);
  EXPECT_EQ(a.errors[0].Code, 9);
  EXPECT_EQ(a.errors[0].Message, "Unknown code");
}

TEST_F(ServerCommunicationTest, MalformedRepliesAreLoggedFailuresNeverCrashes) {
  Listener a;
  messenger->AddListener<StringDTO>("ping", a.Reply(), a.Error());
  // The payloads break at different depths: no text, text that is not JSON, an array in place of
  // an object, a number where jsonData must be a string, and a sound envelope whose inner value is
  // an array instead of a string.
  for (const std::string payload : {"", "not json", "[1,2]", R"({"jsonData":5})", R"({"jsonData":"{\"value\":[1]}"})"}) {
    messenger->SendRequest("ping", GameServer::NullDTO::Default());
    socket->Reply(payload);
    Step();
  }
  // A reply that cannot be read goes to the log and not to the failure handler, unlike a readable
  // envelope that carries an error.
  EXPECT_TRUE(a.errors.empty());
  EXPECT_GE(log.Messages(engine::LogLevel::Error).size(), 1u);
}

TEST_F(ServerCommunicationTest, ASocketFailureGivesMinusOneWithItsMessage) {
  Listener a;
  messenger->AddListener<StringDTO>("ping", a.Reply(), a.Error());
  messenger->SendRequest("ping", GameServer::NullDTO::Default());
  // No envelope exists here, so the message is the socket's own and the code is -1. The error kind
  // shows up in the log line, not in the ErrorValue.
  socket->Fail(engine::net::SocketErrorKind::Timeout, "no answer");
  Step();
  ASSERT_EQ(a.errors.size(), 1u);
  EXPECT_EQ(a.errors[0].Code, -1);
  EXPECT_EQ(a.errors[0].Message, "no answer");
  EXPECT_TRUE(log.Contains("errorCode: Timeout    message: no answer"));
}

TEST_F(ServerCommunicationTest, NotConnectedWithoutAServerFailsAtOnceAndFiresTheSignal) {
  auto signals = std::make_shared<GameCore::SignalSystem>();
  // The messenger is not handed the bus, so it has to be registered before the send for the signal
  // to reach the subscriber below.
  GameCore::ManagersHolder::AddManager(signals);
  int forced = 0;
  signals->Subscribe<GameServer::ForceReconnectToServer>([&] { ++forced; });
  socket->connected = false;
  Listener a;
  // A null success action is accepted and leaves a registration for failures alone.
  messenger->AddListener<StringDTO>("ping", nullptr, a.Error());
  messenger->SendRequest("ping", GameServer::NullDTO::Default());
  // Checked without a step: the request never reaches the socket and the handler has already run.
  // Code 10 tells this case from the -1 of a request that failed on the way.
  EXPECT_TRUE(socket->calls.empty());
  ASSERT_EQ(a.errors.size(), 1u);
  EXPECT_EQ(a.errors[0].Code, 10);
  EXPECT_EQ(forced, 1);
  // Without a failure handler: the line and the signal only.
  messenger->SendRequest("other", GameServer::NullDTO::Default());
  EXPECT_EQ(forced, 2);
  EXPECT_TRUE(log.Contains("Cans send request other. Socket not connected !"));
}

TEST_F(ServerCommunicationTest, DispatchWalksASnapshotAndRemovalRules) {
  Listener a, b, late;
  messenger->AddListener<StringDTO>("ping", a.Reply());
  messenger->AddListener<StringDTO>("ping", b.Reply());
  // The first handler removes the second and adds a third: this reply still reaches the second only.
  a.during = [&] {
    // The action is bound anew here and still matches the one registered above.
    messenger->RemoveListener<StringDTO>("ping", b.Reply());
    messenger->AddListener<StringDTO>("ping", late.Reply());
    a.during = nullptr;
  };
  messenger->SendRequest("ping", GameServer::NullDTO::Default());
  socket->Reply(Envelope(R"({"value":"1"})"));
  Step();
  EXPECT_EQ(a.got.size(), 1u);
  // The walk goes over a copy of the list taken before the first handler ran, so b is called
  // although it was just removed, and late has to wait for a later reply.
  EXPECT_EQ(b.got.size(), 1u);
  EXPECT_TRUE(late.got.empty());
  // The live list did change at once: a, b, minus b, plus late makes two.
  EXPECT_EQ(messenger->ListenerCount("ping"), 2u);

  // A failure-only registration: a removal naming a success handler returns at once.
  Listener c;
  messenger->AddListener<StringDTO>("invite", nullptr, c.Error());
  // c.Reply() was never registered under this id, so the call ends before it gets to the failure
  // list and c.Error() stays.
  messenger->RemoveListener<StringDTO>("invite", c.Reply(), c.Error());
  EXPECT_EQ(messenger->FailureListenerCount("invite"), 1u);
}

TEST_F(ServerCommunicationTest, AHandlerOfADestroyedListenerIsSkipped) {
  struct Owner : Listener {
    // The owner holds the one strong reference, so the weak token expires the moment the owner is
    // destroyed. That lets a bound action find out that its raw pointer is dead.
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::weak_ptr<const void> LifeToken() const { return life; }
    // Redeclared so that &Owner::OnReply is a member of Owner. The inherited one would have the
    // type of a Listener member, and Listener has no LifeToken.
    void OnReply(const StringDTO& r) { got.push_back(r.value); }
  };
  auto owner = std::make_unique<Owner>();
  messenger->AddListener<StringDTO>("ping", engine::Bind<&Owner::OnReply>(owner.get()));
  messenger->SendRequest("ping", GameServer::NullDTO::Default());
  owner.reset();
  socket->Reply(Envelope(R"({"value":"1"})"));
  Step();
  // The owner is gone, so there is nothing left to inspect; the test passes by getting here
  // without a call into the freed object.
  SUCCEED();
}

TEST_F(ServerCommunicationTest, TheMessengerIsDestroyedWhileASendWaits) {
  Listener a;
  messenger->AddListener<StringDTO>("ping", a.Reply(), a.Error());
  messenger->SendRequest("ping", GameServer::NullDTO::Default());
  // The request is still open. The late reply has to finish without using the messenger or the
  // listeners it held.
  messenger.reset();
  socket->Reply(Envelope(R"({"value":"1"})"));
  Step();
  EXPECT_TRUE(a.got.empty());
}

TEST_F(ServerCommunicationTest, NotificationsAndStreamDataAreLogged) {
  GameServer::SocketNotification note{"id-1", "Friend joined", R"({"a":1})", 1, "sender", "2026-01-02T03:04:05Z", true};
  // The handlers write to the log during Invoke, so no step is needed. The expected text is exact,
  // down to the spaces around the separators and True for the flag.
  socket->ReceivedNotification.Invoke(note);
  EXPECT_TRUE(log.Contains("Notify CreateTime: 2026-01-02T03:04:05Z; Code : 1 ; Subject : Friend joined ; SenderId : "
                           "sender ; Content {\"a\":1} ; Id : id-1 ; Persistent : True ;"));
  socket->ReceivedStreamState.Invoke(GameServer::SocketStreamData{"lobby", "hello"});
  EXPECT_TRUE(log.Contains("Received data from stream: lobby"));
  EXPECT_TRUE(log.Contains("Data content: hello"));
}

TEST(MatchmakingManagerTest, TheRelayFollowsTheSocketAndSendsWithoutAwaiting) {
  // This test does not use the engine fixture, so it brings its own log capture.
  engine::LogCapture log;
  auto first = std::make_shared<FakeSocket>();
  auto second = std::make_shared<FakeSocket>();
  GameServer::MatchmakingManager relay(first);
  std::vector<std::string> states;
  int updates = 0, presences = 0;
  relay.OnMatchState += [&](const GameServer::MatchState& m) { states.push_back(m.state); };
  relay.OnMatchPresenceEvent += [&](const GameServer::MatchPresence&) { ++presences; };
  relay.OnSocketUpdated += [&] { ++updates; };
  first->ReceivedMatchState.Invoke(GameServer::MatchState{"m.nakama", 1, "one", ""});
  // Moves the subscriptions to the second socket and fires OnSocketUpdated once. The state "old",
  // raised on the first socket afterwards, is therefore missing from the list.
  relay.UpdateFrom(second);
  first->ReceivedMatchState.Invoke(GameServer::MatchState{"m.nakama", 1, "old", ""});
  second->ReceivedMatchState.Invoke(GameServer::MatchState{"m.nakama", 1, "new", ""});
  second->ReceivedMatchPresence.Invoke(GameServer::MatchPresence{"m.nakama", {{"u", "s", "name"}}, {}});
  EXPECT_EQ(states, (std::vector<std::string>{"one", "new"}));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(presences, 1);
  EXPECT_TRUE(log.ContainsFragment("SocketOnReceivedMatchState: MatchState(MatchId='m.nakama', OpCode=1"));
  EXPECT_TRUE(log.ContainsFragment("SocketOnReceivedMatchPresence: "));

  relay.SendJoin("m.nakama");
  relay.SendMatchState("m.nakama", 0, R"({"a":1,"b":2})");
  relay.SendLeave("m.nakama");  // fails quietly
  // Sends follow the current socket too, and the state text is passed on unchanged.
  EXPECT_TRUE(first->sent.empty());
  EXPECT_EQ(second->sent, (std::vector<std::string>{"join m.nakama", R"(state m.nakama 0 {"a":1,"b":2})",
                                                     "leave m.nakama"}));
}

}  // namespace
}  // namespace online_test

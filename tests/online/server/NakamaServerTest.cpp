/*
 * Runs the game's server object against a real development server started in-process, so logins,
 * commands, storage and match messages go over actual sockets. A test usually connects a client,
 * adds listeners to its messenger and sends; sends and calls are awaited, so their effects can be
 * checked on the next line. Events that arrive on their own, such as a closed socket or a match
 * message, are pumped for with a limit in real time. Several tests stop the server and start it
 * again to check reconnection or other options.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/server/UserRole.h"
#include "online/server/ForceReconnectToServer.h"
#include "platform/engine/async/MainThread.h"
#include "tests/online/server/DevServerTest.h"

namespace online_test {
namespace {

using GameServer::ErrorValue;
using GameServer::StringDTO;

// Serves both as the reply of the currency commands and as the stored wallet record, since both
// carry an "amount" key. Fields ties that key to the member.
struct Amount : GameServer::BaseDTO {
  Amount() = default;
  explicit Amount(int a) : amount(a) {}
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    v("amount", amount);
  }
};

struct AndroidSettings : GameServer::BaseDTO {
  float productionVersion = 0;
  template <class V>
  void Fields(V& v) {
    v("productionVersion", productionVersion);
  }
};

// What the handlers of a command received, and on which thread.
struct Received {
  // Replies of either type as text in one list, so a test can count them without regard to the
  // command.
  std::vector<std::string> values;
  std::vector<ErrorValue> errors;
  // Only ever set, never cleared: one handler call away from the main thread is enough to leave it
  // true.
  bool offMainThread = false;
  void OnString(const StringDTO& reply) {
    offMainThread |= !engine::MainThread::IsMainThread();
    values.push_back(reply.value);
  }
  void OnAmount(const Amount& reply) {
    offMainThread |= !engine::MainThread::IsMainThread();
    values.push_back(std::to_string(reply.amount));
  }
  void OnError(const ErrorValue& error) {
    offMainThread |= !engine::MainThread::IsMainThread();
    errors.push_back(error);
  }
};

class NakamaServerTest : public DevServerTest {
 protected:
  // Each test begins with a running server on default options; one that needs others stops it and
  // starts its own.
  void SetUp() override {
    DevServerTest::SetUp();
    StartServer();
  }
  // Sends and waits for the send to end (its reply dispatched).
  void Send(GameServer::NakamaServer& server, const std::string& cmd, const std::string& body) {
    // The await ends after the reply has been dispatched, so the listeners have already run when
    // Send returns.
    Await(server.Messenger()->SendRequestAsync(cmd, body));
  }
};

TEST_F(NakamaServerTest, ConnectLogsInMakesTheSocketAndNamesTheUser) {
  auto server = Client();
  EXPECT_EQ(server->UserId(), std::nullopt) << "no user before the first connection";
  EXPECT_FALSE(server->IsConnected());
  ASSERT_EQ(Await(server->Connect()), server.get());
  EXPECT_TRUE(server->IsConnected());
  ASSERT_TRUE(server->UserId());
  EXPECT_EQ(server->UserId()->size(), 36u);
  EXPECT_EQ(server->UserName()->size(), 10u) << "a generated referral code";
  EXPECT_TRUE(log.Contains("NakamaServer Connect"));
  EXPECT_TRUE(log.Contains("NakamaServer connected. User id: " + *server->UserId()));
  EXPECT_NE(server->ServerCommunication(), nullptr);
  EXPECT_NE(server->MatchmakingManager(), nullptr);

  // A second device login of the same device finds the same account.
  auto again = Connected();
  EXPECT_EQ(again->UserId(), server->UserId());
}

TEST_F(NakamaServerTest, AConnectDuringAnAttemptSharesItAndAReconnectReplacesAndClosesTheSocket) {
  auto server = Client();
  engine::Task<GameServer::IServer*> first = server->Connect();
  // Started before the first attempt is awaited. Both tasks must finish with the same server, and
  // the log must show one connection attempt rather than two.
  engine::Task<GameServer::IServer*> second = server->Connect();
  EXPECT_EQ(Await(first), server.get());
  EXPECT_EQ(Await(second), server.get());
  EXPECT_EQ(log.Count("NakamaServer Connect"), 1) << "one attempt at a time";

  // Kept to compare identity after the reconnection. Game code holds on to these objects and to
  // the listeners on them, so a reconnection has to swap the socket beneath them.
  GameServer::IServerCommunication* messenger = server->ServerCommunication();
  GameServer::IMatchmakingManager* relay = server->MatchmakingManager();
  int updates = 0;
  relay->OnSocketUpdated += [&] { ++updates; };
  // Holding a reference keeps the replaced socket alive, so its state can still be asked after the
  // server object has let go of it.
  std::shared_ptr<GameServer::ISocket> old = server->Socket();
  ASSERT_EQ(Await(server->Connect()), server.get());
  EXPECT_EQ(log.Count("NakamaServer Connect"), 2);
  EXPECT_EQ(server->ServerCommunication(), messenger) << "the messenger is kept";
  EXPECT_EQ(server->MatchmakingManager(), relay) << "the relay is kept";
  EXPECT_EQ(updates, 1);
  EXPECT_NE(server->Socket(), old);
  ASSERT_TRUE(PumpUntil([&] { return !old->IsConnected(); })) << "the replaced socket is closed";
  EXPECT_TRUE(server->IsConnected());
  int disconnects = 0;
  server->OnSocketDisconnectedEvent += [&] { ++disconnects; };
  // The condition is never true, so this just pumps for 0.05 real seconds and gives a late close
  // event the chance to arrive and be counted.
  PumpUntil([] { return false; }, 0.05);
  EXPECT_EQ(disconnects, 0) << "the replaced socket's close does not reach the server object";
}

TEST_F(NakamaServerTest, AnUnreachableServerYieldsNullWithTheWarning) {
  // The port was assigned at start, so the client has a definite address at which nobody listens
  // any more.
  dev->Stop();
  auto server = Client();
  // A failed connection is reported by a null result and a warning, not by an exception, so
  // callers must check the result.
  EXPECT_EQ(Await(server->Connect()), nullptr);
  EXPECT_TRUE(log.ContainsFragment("Nakama connect exception! Message : "));
  EXPECT_FALSE(server->IsConnected());
  EXPECT_EQ(server->ServerCommunication(), nullptr);
}

TEST_F(NakamaServerTest, CommandsReachTheirListenersOnTheMainThread) {
  auto server = Connected();
  Received got;
  auto* messenger = server->ServerCommunication();
  messenger->AddListener<StringDTO>("ping", engine::Bind<&Received::OnString>(&got),
                                    engine::Bind<&Received::OnError>(&got));
  Send(*server, "ping", "{}");
  ASSERT_EQ(got.values.size(), 1u);
  EXPECT_EQ(got.values[0], "pong");
  EXPECT_FALSE(got.offMainThread);
  EXPECT_TRUE(log.Contains("_socket.isConnected = True"));
  EXPECT_TRUE(log.Contains("Request content Cmd : ping ; JsonData : {}"));
  EXPECT_TRUE(log.ContainsFragment("Response content id: ping ; Payload : "));

  // Twice registered: called twice; one removal leaves one.
  messenger->AddListener<StringDTO>("ping", engine::Bind<&Received::OnString>(&got));
  Send(*server, "ping", "{}");
  // One value from the first ping and two from this one make 3. After one removal a ping adds a
  // single value, which makes 4.
  EXPECT_EQ(got.values.size(), 3u);
  // The listener is found by comparing the binding: a newly made one with the same method and
  // object matches the one registered earlier.
  messenger->RemoveListener<StringDTO>("ping", engine::Bind<&Received::OnString>(&got));
  Send(*server, "ping", "{}");
  EXPECT_EQ(got.values.size(), 4u);
}

TEST_F(NakamaServerTest, ChipsChangeOnTheServerAndAnOverdraftReachesTheFailureHandlers) {
  auto server = Connected();
  Received got;
  auto* messenger = server->ServerCommunication();
  for (const char* cmd : {"addCurrency", "subCurrency"})
    messenger->AddListener<Amount>(cmd, engine::Bind<&Received::OnAmount>(&got),
                                   engine::Bind<&Received::OnError>(&got));
  // Reads the balance from the server's storage and not from a reply, so it shows what was really
  // stored. A missing record gives -1, which no valid balance can be mistaken for.
  auto chips = [&] {
    std::shared_ptr<Amount> stored = Await(server->ReadDataAsync<Amount>("RemoteWallet", "D"));
    return stored ? stored->amount : -1;
  };
  // The tests compare against this starting balance, so they do not depend on what a new player is
  // given: adding 500 and taking 200 leaves start + 300.
  const int start = chips();
  ASSERT_GE(start, 0) << "a new player has a wallet record";
  Send(*server, "addCurrency", R"({"amount":500})");
  EXPECT_EQ(chips(), start + 500);
  Send(*server, "subCurrency", R"({"amount":200})");
  EXPECT_EQ(chips(), start + 300);
  ASSERT_EQ(got.values.size(), 2u);
  EXPECT_TRUE(got.errors.empty());

  // Far more than the wallet holds. The server refuses it as a whole, and the refusal comes to the
  // error handler with the server's own code 6 instead of as a reply.
  Send(*server, "subCurrency", R"({"amount":2000000000})");
  ASSERT_EQ(got.errors.size(), 1u);
  EXPECT_EQ(got.errors[0].Code, 6);
  EXPECT_EQ(chips(), start + 300) << "nothing was taken";
}

TEST_F(NakamaServerTest, ASocketFailureGivesCodeMinusOne) {
  auto server = Connected();
  Received got;
  // No success handler is given, only the one for errors. An error raised by the socket carries no
  // game code, so it is passed on as -1.
  server->ServerCommunication()->AddListener<StringDTO>("noSuchCommand", nullptr,
                                                        engine::Bind<&Received::OnError>(&got));
  Send(*server, "noSuchCommand", "{}");
  ASSERT_EQ(got.errors.size(), 1u);
  EXPECT_EQ(got.errors[0].Code, -1);
  EXPECT_TRUE(log.ContainsFragment("errorCode: ServerError    message: "));
}

TEST_F(NakamaServerTest, WithTheServerGoneACommandReconnectsOnceThenFailsWithCodeTen) {
  auto server = Connected();
  int disconnects = 0, forced = 0;
  server->OnSocketDisconnectedEvent += [&] { ++disconnects; };
  signals->Subscribe<GameServer::ForceReconnectToServer>([&] { ++forced; });
  dev->Stop();
  // The close is noticed on the client's own thread, so the test has to pump until the event
  // reaches the game.
  ASSERT_TRUE(PumpUntil([&] { return disconnects == 1; })) << "the close reaches the game";
  EXPECT_FALSE(server->IsConnected());
  EXPECT_TRUE(log.Contains("Socket disconnected."));

  Received got;
  server->ServerCommunication()->AddListener<StringDTO>("ping", engine::Bind<&Received::OnString>(&got),
                                                        engine::Bind<&Received::OnError>(&got));
  // Forgets the first connection, so that the count of "NakamaServer Connect" below covers only
  // the attempt made by this command.
  log.Clear();
  Send(*server, "ping", "{}");
  EXPECT_TRUE(log.Contains("_socket.isConnected = False"));
  EXPECT_TRUE(log.Contains("Try to reconnect server"));
  EXPECT_EQ(log.Count("NakamaServer Connect"), 1);
  // One command makes one reconnection attempt. When that fails the listener gets a single error
  // with code 10, and the signal that asks for a forced reconnection fires once.
  ASSERT_EQ(got.errors.size(), 1u);
  EXPECT_EQ(got.errors[0].Code, 10);
  EXPECT_EQ(got.errors[0].Message, "Not connected");
  EXPECT_TRUE(log.Contains("Cans send request ping. Socket not connected !"));
  EXPECT_EQ(forced, 1);

  // The server back: the next command reconnects and goes through.
  DevServer::ServerOptions options = Options();
  // The client was built with the old port, so the new server has to listen on that same one to be
  // found.
  options.port = port;
  StartServer(options);
  Send(*server, "ping", "{}");
  // Just the second ping was answered; the first one ended as an error and is not sent again.
  EXPECT_EQ(got.values.size(), 1u);
  EXPECT_TRUE(server->IsConnected());
}

TEST_F(NakamaServerTest, TheThreeStorageReadsKeepTheirFailureRules) {
  auto server = Connected();
  int errors = 0;
  // No role stored: a logged failure, onError, null.
  EXPECT_EQ(Await(server->ReadUserDataAsync<GameServer::UserRole>([&] { ++errors; })), nullptr);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.ContainsFragment("Unable to get storage data: "));
  // The system object read by user id: missing is null without an error line.
  log.Clear();
  // The empty last argument replaces the default user id. This read treats a missing object as a
  // normal answer, whereas the role read above logs it and calls onError.
  EXPECT_EQ(Await(server->ReadDataAsync<AndroidSettings>("ApplicationSetup", "AndroidSettings", "")), nullptr);
  EXPECT_FALSE(log.ContainsFragment("Unable to get storage data"));
}

TEST_F(NakamaServerTest, TheRoleAndTheProductionVersionAreRead) {
  // Role and version are start options, so the server from SetUp has to make way for one
  // configured with them before the client connects.
  dev->Stop();
  DevServer::ServerOptions options = Options();
  options.roles[kDevice] = 3;
  options.productionVersion = 1.5;
  StartServer(options);
  auto server = Connected();
  auto role = Await(server->ReadUserDataAsync<GameServer::UserRole>());
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->role, GameServer::Role::Admin);
  auto setup = Await(server->ReadDataAsync<AndroidSettings>("ApplicationSetup", "AndroidSettings", ""));
  ASSERT_NE(setup, nullptr);
  EXPECT_FLOAT_EQ(setup->productionVersion, 1.5f);
}

TEST_F(NakamaServerTest, HttpCallsAndTheAccount) {
  auto server = Connected();
  EXPECT_GE(Await(server->CountKeysInCollection("RemoteWallet")), 1);
  // Writes, counts and removals are awaited one after another, so the count is seen to go to 1 and
  // back to 0 in a collection that starts empty.
  Await(server->WriteIntoCollection("Notes", "first", R"({"a":1})"));
  EXPECT_EQ(Await(server->CountKeysInCollection("Notes")), 1);
  auto listed = Await(server->ReadAllFromCollection("Notes", nullptr));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].key, "first");
  Await(server->RemoveFromCollection("Notes", "first"));
  EXPECT_EQ(Await(server->CountKeysInCollection("Notes")), 0);
  // A server object cannot be removed: the error reply is logged and yields null.
  Await(server->RemoveFromCollection("RemoteWallet", "D"));
  EXPECT_TRUE(log.ContainsFragment("RPC Error : "));

  // Only the second argument carries text, and it is read back as the display name.
  Await(server->UpdateAccountAsync("", "Night Porter", "", "", "", ""));
  EXPECT_EQ(Await(server->GetDisplayName()), "Night Porter");
}

TEST_F(NakamaServerTest, MatchMessagesArriveOnTheMainThreadInOrder) {
  auto server = Connected();
  Received joined;
  server->ServerCommunication()->AddListener<StringDTO>("joinSlots", engine::Bind<&Received::OnString>(&joined));
  Send(*server, "joinSlots", R"({"slot":"Alice"})");
  ASSERT_EQ(joined.values.size(), 1u);
  // The reply to "joinSlots" is the id of the match, which the client then joins through the
  // relay.
  const std::string matchId = joined.values[0];
  std::vector<int64_t> ops;
  bool offMain = false;
  // Subscribed before the join is sent, so the greeting that follows it cannot be missed.
  server->MatchmakingManager()->OnMatchState += [&](const GameServer::MatchState& m) {
    offMain |= !engine::MainThread::IsMainThread();
    ops.push_back(m.opCode);
  };
  server->MatchmakingManager()->SendJoin(matchId);
  ASSERT_TRUE(PumpUntil([&] { return ops.size() == 1; }));
  server->MatchmakingManager()->SendMatchState(matchId, 0, R"({"command":"bet","bet":1,"lines":40,"purchase":0})");
  server->MatchmakingManager()->SendMatchState(matchId, 0, R"({"command":"bet","bet":1,"lines":40,"purchase":0})");
  // The greeting and one answer for each of the two bets make 3. The greeting has op code 0 and
  // each answer 1, so the sequence also shows their order.
  ASSERT_TRUE(PumpUntil([&] { return ops.size() == 3; }));
  EXPECT_EQ(ops, (std::vector<int64_t>{0, 1, 1})) << "the greeting, then one answer per bet";
  EXPECT_FALSE(offMain);

  // After a reconnection the relay's subscribers stay, on the new socket.
  std::shared_ptr<GameServer::ISocket> old = server->Socket();
  ASSERT_EQ(Await(server->Connect()), server.get());
  ASSERT_TRUE(PumpUntil([&] { return !old->IsConnected(); }));
  // The server may end the old match when the old socket's close reaches it: ask again until joined.
  for (int attempt = 0; attempt < 5 && ops.size() < 4; ++attempt) {
    // Emptied so that the first value is the match id from this attempt and not one that may
    // belong to an ended match.
    joined.values.clear();
    Send(*server, "joinSlots", R"({"slot":"Alice"})");
    ASSERT_EQ(joined.values.size(), 1u);
    server->MatchmakingManager()->SendJoin(joined.values[0]);
    PumpUntil([&] { return ops.size() == 4; }, 1);
  }
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops.back(), 0);
}

}  // namespace
}  // namespace online_test

// The server's own cost of a slot bet, in-process and without a socket: the
// match's rules, its SQLite transaction and the packing of the answer into
// the match-data message, beside the pieces it is made of; and a socket
// message as the server's logic takes it (the envelope read, the work done,
// the answer written), a "ping" beside a bet.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/auth/SessionTokens.h"
#include "server/core/IdGenerator.h"
#include "server/core/ServerOptions.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/game/ChipsWallet.h"
#include "server/game/FriendInvites.h"
#include "server/game/Metrics.h"
#include "server/game/PayLines.h"
#include "server/game/SlotMatch.h"
#include "server/game/SlotScript.h"
#include "server/game/SlotMatchmaker.h"
#include "server/game/SlotState.h"
#include "server/game/UserRoles.h"
#include "server/realtime/MatchRegistry.h"
#include "server/realtime/RealtimePipeline.h"
#include "server/realtime/SessionRegistry.h"
#include "server/runtime/GameFunctions.h"
#include "server/runtime/RpcRegistry.h"
#include "server/core/Crypto.h"
#include "server/storage/AccountStore.h"
#include "server/storage/Database.h"
#include "server/storage/Schema.h"
#include "server/storage/StorageStore.h"
#include "server/storage/Transaction.h"

namespace {

using namespace DevServer;

// A socket that only counts what it was given.
class CountingSocket : public ISocketConnection {
 public:
  // The text is dropped after counting, so memory does not grow with the number of iterations.
  void Send(std::string text) override {
    bytes += text.size();
    ++messages;
  }
  void Close() override {}
  size_t bytes = 0;
  size_t messages = 0;
};

// Members are built in the order they are declared, and later ones are handed earlier ones, so a
// store must stay below db and the pipeline below all it is given. The constructor's body runs
// after that, which means the stores receive db before it is opened.
struct Server {
  Server() {
    // The process id keeps concurrent runs apart. Anything left under the same name is removed
    // first, so each Server starts with an empty database.
    folder = std::filesystem::temp_directory_path() / ("hotel-bench-bet-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    db.Open((folder / "server.db").string());
    // The tables have to exist before the wallet is filled further down.
    Schema::Apply(db);
    log.Open((folder / "server.log").string());
    settings = PayLines::BuiltIn(1, 100);
    session = std::make_shared<RealtimeSession>();
    socket = std::make_shared<CountingSocket>();
    // The socket is also kept as a member of its own, through which the benchmarks read the byte
    // and message counts.
    session->socket = socket;
    session->sessionId = ids.NewUuid();
    session->userId = ids.NewUuid();
    session->username = "bench";
    sessions.Add(session);
    // Large enough not to run dry during a benchmark: at 40 a spin (bet 1 on 40 lines) it covers
    // 50 million spins without a win. It still fits a 32-bit int.
    wallet.Store(session->userId, 2000000000);
    GameFunctions::Register(functions, {accounts, storage, wallet, roles, invites, metrics, slots, log, nullptr, {}});
  }
  ~Server() {
    // The overload with an error code does not throw, as an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // A started slot match the session has joined.
  std::string Match() {
    // The registry makes up the id and passes it to the callback, since the match needs its id
    // when it is constructed. The match is handed back as a unique_ptr, and callers keep just the
    // id.
    const std::string id = matches.Create([&](const std::string& matchId) {
      return std::make_unique<SlotMatch>(
          SlotMatch::Services{db, wallet, states, matches, log, settings, script, nullptr}, matchId,
          session->userId, "Egypt", 7);
    });
    matches.Join(id, *session);
    return id;
  }

  // What the server does when it has nothing to do: the write-ahead log
  // folded into the database once it is long enough (and begun anew), which
  // keeps each commit's log append as short as the server's. Not timed.
  void FoldLog(benchmark::State& state) {
    // Call it once after each commit, as it counts calls and not commits. Calls 1 to 255 return at
    // once, and call 256 does the checkpoint.
    if (++commits % 256 != 0) return;
    state.PauseTiming();
    db.Checkpoint();
    state.ResumeTiming();
  }

  std::filesystem::path folder;
  int commits = 0;
  Database db;
  ServerLog log;
  ServerClock clock;
  IdGenerator ids;
  StorageStore storage{db};
  ChipsWallet wallet{db, storage, clock};
  SlotStateStore states{db};
  SlotsSettings settings;
  SlotScript script;
  SessionRegistry sessions;
  MatchRegistry matches{sessions, ids};
  ServerOptions options;
  AccountStore accounts{db};
  SessionTokens tokens{options, clock};
  UserRoles roles{storage, clock};
  FriendInvites invites{db, accounts, clock, 5};
  Metrics metrics{db, clock};
  SlotMatchmaker slots{matches, SlotMatch::Services{db, wallet, states, matches, log, settings, script, nullptr}, 7};
  RpcRegistry functions;
  RealtimePipeline pipeline{{tokens, accounts, functions, matches, sessions, ids, clock, log}};
  std::shared_ptr<RealtimeSession> session;
  std::shared_ptr<CountingSocket> socket;
};

// Hands the bet straight to the match registry, without the socket message around it. Set against
// BM_ServerBetMessage, the difference is the cost of reading that message and decoding its data.
void BM_ServerBet(benchmark::State& state) {
  Server server;
  const std::string match = server.Match();
  const std::string bet = R"({"command":"bet","bet":1,"lines":40,"purchase":0})";
  for (auto _ : state) {
    server.matches.Data(match, *server.session, 0, bet);
    server.FoldLog(state);
  }
  // An average over everything the socket was given since the Server was made, so a message sent
  // on joining would count too.
  state.counters["answer_bytes"] = static_cast<double>(server.socket->bytes) / server.socket->messages;
}
BENCHMARK(BM_ServerBet)->Unit(benchmark::kMicrosecond);

// The floor under the other database figures: a begin and a commit with nothing written. Such a
// commit adds nothing to the write-ahead log, so there is no folding here.
void BM_ServerEmptyTransaction(benchmark::State& state) {
  Server server;
  for (auto _ : state) {
    Transaction tx(server.db);
    tx.Commit();
  }
}
BENCHMARK(BM_ServerEmptyTransaction)->Unit(benchmark::kMicrosecond);

void BM_ServerWalletWrite(benchmark::State& state) {
  Server server;
  // The balance goes up on each pass, so each transaction stores a value that differs from the one
  // before.
  int balance = 1000;
  for (auto _ : state) {
    Transaction tx(server.db);
    server.wallet.Store(server.session->userId, ++balance);
    tx.Commit();
    server.FoldLog(state);
  }
}
BENCHMARK(BM_ServerWalletWrite)->Unit(benchmark::kMicrosecond);

// Reads outside an explicit transaction and leaves the stored balance as it was, so each pass does
// the same work.
void BM_ServerWalletRead(benchmark::State& state) {
  Server server;
  for (auto _ : state) benchmark::DoNotOptimize(server.wallet.Balance(server.session->userId));
}
BENCHMARK(BM_ServerWalletRead)->Unit(benchmark::kMicrosecond);

void BM_ServerMatchDataPacking(benchmark::State& state) {
  Server server;
  const std::string match = server.Match();
  // A fixed answer, so that neither the rules nor the database enter the time. Its figures agree
  // with the start balance: 2000000000 - 40 staked + 2 won = 1999999962. The inner JSON travels as
  // a string, hence the escaped quotes.
  const std::string envelope =
      R"({"error":"","jsonData":"{\"combination\":[1,2,3,4,5,6,7,8,0,1,2,3,4,5,6],)"
      R"(\"won\":{\"1\":[{\"id\":4,\"num\":3,\"payoff\":2,\"winAmount\":2}]},\"winAmount\":1999999962,)"
      R"(\"slotWinAmount\":2,\"winRate\":0,\"coef\":0.05,\"bonuses\":0,\"freeSpinsCount\":0,)"
      R"(\"bonusWinAmount\":0}"})";
  // Made once before the loop, which leaves the send alone to be timed.
  const Presence to = server.session->AsPresence();
  for (auto _ : state) server.matches.SendData(match, to, 1, envelope);
}
BENCHMARK(BM_ServerMatchDataPacking)->Unit(benchmark::kMicrosecond);

// The cheapest full message: the envelope is read and answered with no game work asked for, which
// gives the base to hold a bet message against.
void BM_ServerPingMessage(benchmark::State& state) {
  Server server;
  const std::string ping = R"({"cid":"1","rpc":{"id":"ping","payload":"{}"}})";
  for (auto _ : state) server.pipeline.Receive(*server.socket, ping);
}
BENCHMARK(BM_ServerPingMessage)->Unit(benchmark::kMicrosecond);

void BM_ServerBetMessage(benchmark::State& state) {
  Server server;
  const std::string match = server.Match();
  // The same bet as in BM_ServerBet, here as Base64 inside the envelope. It is encoded once,
  // before the loop, because that is the client's work and not the server's.
  const std::string bet = R"({"match_data_send":{"match_id":")" + match + R"(","op_code":"0","presences":[],"data":")" +
                          Crypto::Base64Encode(R"({"command":"bet","bet":1,"lines":40,"purchase":0})") + R"("}})";
  for (auto _ : state) {
    server.pipeline.Receive(*server.socket, bet);
    // Bets commit to the database in this benchmark as well, so the log needs the same folding as
    // in BM_ServerBet for the two times to be comparable.
    server.FoldLog(state);
  }
}
BENCHMARK(BM_ServerBetMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

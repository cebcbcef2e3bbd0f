/*
 * Wires the development server together and runs it. Impl owns the stores, the services and the
 * network, and is itself the network's handler: HTTP requests go to HttpApi and socket events to
 * RealtimePipeline, which share the same accounts, tokens and functions. Start prepares the log,
 * slot settings, session keys, database and functions before it opens the port, since requests can
 * arrive from then on. Stop ends the network first and then clears what its callbacks used.
 */
#include "server/GameServer.h"

#include <filesystem>
#include <stdexcept>

#include "server/api/HttpApi.h"
#include "server/auth/SessionKeyFile.h"
#include "server/auth/SessionTokens.h"
#include "server/core/IdGenerator.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/game/ChipsWallet.h"
#include "server/game/FriendInvites.h"
#include "server/game/Metrics.h"
#include "server/game/PayLines.h"
#include "server/game/SlotMatchmaker.h"
#include "server/game/SlotScript.h"
#include "server/game/SlotState.h"
#include "server/game/UserRoles.h"
#include "server/json/JsonFields.h"
#include "server/net/INetworkHandler.h"
#include "server/net/NetworkServer.h"
#include "server/realtime/MatchRegistry.h"
#include "server/realtime/RealtimePipeline.h"
#include "server/realtime/SessionRegistry.h"
#include "server/runtime/GameFunctions.h"
#include "server/runtime/RpcRegistry.h"
#include "server/storage/AccountStore.h"
#include "server/storage/Database.h"
#include "server/storage/LeaderboardStore.h"
#include "server/storage/Schema.h"
#include "server/storage/StorageStore.h"

namespace DevServer {

// Members are built in the order they stand here, and many are handed earlier ones, so moving a
// member up can pass on an object that is not built yet.
struct GameServer::Impl : INetworkHandler {
  explicit Impl(ServerOptions o) : options(std::move(o)) {
    // Made in the body, once all other members exist, because it is given this object as its
    // handler.
    network = std::make_unique<NetworkServer>(*this, log, options.maxMessageBytes, options.maxOutgoingMessages,
                                              options.maxOutgoingBytes);
  }
  ~Impl() override {
    // The network stops before any member is destroyed, so its callbacks do not meet a
    // half-destroyed server. The flush scheduler goes next because it posts to that network.
    network->Stop();
    log.SetFlushScheduler(nullptr);
    sessions.Clear();
  }

  // Declared first so that it goes last: the connections others hold need its thread's context.
  std::unique_ptr<NetworkServer> network;
  ServerOptions options;
  ServerLog log;
  ServerClock clock;
  IdGenerator ids;
  Database db;
  AccountStore accounts{db};
  StorageStore storage{db, options.maxStorageObjectsPerUser};
  LeaderboardStore leaderboards{db};
  SessionTokens tokens{options, clock};
  ChipsWallet wallet{db, storage, clock, {options.maxChipsCredit, options.videoChips, options.videoCreditsPerDay}};
  UserRoles roles{storage, clock};
  FriendInvites invites{db, accounts, clock, options.inviteRewardsCount};
  Metrics metrics{db, clock, options.maxMetricsPerUser};
  SlotStateStore slotStates{db};
  SlotsSettings slotSettings = PayLines::BuiltIn(options.minBet, options.maxBet);  // read at Start
  SlotScript slotScript;
  RpcRegistry functions;
  SessionRegistry sessions;
  MatchRegistry matches{sessions, ids};
  SlotMatchmaker slots{matches,
                       SlotMatch::Services{db, wallet, slotStates, matches, log, slotSettings, slotScript,
                                           [this](const std::string& sessionId) { DropSocket(sessionId); }},
                       options.seed};
  RealtimePipeline pipeline{{tokens, accounts, functions, matches, sessions, ids, clock, log}};
  HttpApi api{{options, tokens, accounts, storage, leaderboards, functions, ids, clock, log,
               [this](const Account& a, const std::string& device, bool created) { OnLogin(a, device, created); }}};
  // Zero until Start has bound a port.
  int port = 0;

  // A configured path wins, then the file named at build time if it exists, then the built-in
  // lines. Once a path is chosen, a file that cannot be read ends the start instead of falling
  // back to the built-in lines.
  static SlotsSettings LoadSlotsSettings(const ServerOptions& options, ServerLog& log) {
    std::string path = options.slotsConfigFile;
#ifdef HOTEL_BUILTIN_SLOTS_CONFIG
    if (path.empty() && std::filesystem::exists(HOTEL_BUILTIN_SLOTS_CONFIG)) path = HOTEL_BUILTIN_SLOTS_CONFIG;
#endif
    if (path.empty()) {
      log.Warning("No SlotsConfig file: the slot matches use the built-in lines");
      return PayLines::BuiltIn(options.minBet, options.maxBet);
    }
    std::string error;
    auto settings = PayLines::ReadFile(path, error);
    if (!settings) throw std::runtime_error("SlotsConfig: " + error);
    return *settings;
  }

  // A session that is gone or has no socket is passed over without an error.
  void DropSocket(const std::string& sessionId) {
    if (auto session = sessions.FindSession(sessionId); session && session->socket) session->socket->Close();
  }

  // Called by HttpApi inside the device login's transaction, so the role and the wallet are
  // committed together with the account. Roles are configured by device id but stored by account
  // id, and they are set again at each login.
  void OnLogin(const Account& account, const std::string& deviceId, bool created) {
    if (auto it = options.roles.find(deviceId); it != options.roles.end()) {
      roles.Set(account.id, it->second);
      log.Info("User " + account.id + " has the role " + std::to_string(it->second));
    }
    // Every player has a wallet record (accounts made before it was kept get theirs at their next login).
    if (created || !storage.Get(ChipsWallet::Collection, ChipsWallet::Key, account.id)) {
      // An existing wallet record is left alone, even one with no chips, so logging in again does
      // not refill it.
      wallet.Store(account.id, options.startingChips);
      log.Info("User " + account.id + " starts with " + std::to_string(options.startingChips) + " chips");
    }
  }

  HttpResponse HandleHttp(const HttpRequest& request) override { return api.Handle(request); }
  std::optional<HttpResponse> CheckUpgrade(const HttpRequest& request) override {
    return pipeline.CheckUpgrade(request);
  }
  void OnSocketOpen(const HttpRequest& request, std::shared_ptr<ISocketConnection> socket) override {
    pipeline.Open(request, std::move(socket));
  }
  void OnSocketText(ISocketConnection& socket, const std::string& text) override { pipeline.Receive(socket, text); }
  void OnSocketClosed(ISocketConnection& socket) override { pipeline.Closed(socket); }
};

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() = default;

int GameServer::Start() {
  Impl& s = *impl_;
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code keeps this call from throwing; a folder that could not be made shows up when
  // the log fails to open.
  fs::create_directories(s.options.dataDir, ec);
  if (!s.log.Open((fs::path(s.options.dataDir) / "server.log").string()))
    throw std::runtime_error("cannot write the log in " + s.options.dataDir);
  // Replaces the built-in lines set at construction, while no match can be running yet.
  s.slotSettings = Impl::LoadSlotsSettings(s.options, s.log);
  s.slotScript.SetPost([&s](double delay, SlotScript::Send action) { s.network->Post(delay, std::move(action)); });
  std::string keyError;
  // Only a failure ends the start. Generated and loaded keys leave a line that names the file and
  // not the keys; configured keys need no line.
  switch (SessionKeyFile::Ensure(s.options, keyError)) {
    case SessionKeyFile::Outcome::Failed:
      s.log.Error("Session keys: " + keyError);
      throw std::runtime_error("session keys: " + keyError);
    case SessionKeyFile::Outcome::Generated:
      s.log.Info(std::string("New random session keys are kept in ") + SessionKeyFile::FileName);
      break;
    case SessionKeyFile::Outcome::Loaded:
      s.log.Info(std::string("The session keys are read from ") + SessionKeyFile::FileName);
      break;
    case SessionKeyFile::Outcome::Configured:
      break;
  }
  for (const auto& [player, queue] : s.options.slotScripts) {
    std::vector<ScriptedAnswer> answers;
    std::string error;
    // The whole queue has to parse before its first answer is pushed, so a bad queue adds nothing
    // for its player.
    if (!SlotScript::ParseQueue(queue, answers, error)) throw std::runtime_error("slotScript of " + player + ": " + error);
    for (auto& answer : answers) s.slotScript.Push(player, std::move(answer));
  }
  try {
    s.db.Open((fs::path(s.options.dataDir) / "server.db").string());
    Schema::Apply(s.db);
    if (s.options.productionVersion) {
      Json value = Json::object();
      value["productionVersion"] = *s.options.productionVersion;
      s.storage.Put("ApplicationSetup", "AndroidSettings", "", value.dump(), 2, 0, s.clock.NowSeconds());
    }
  } catch (const Database::Failure& e) {
    // Logged here and thrown again as the std::runtime_error that Start promises its caller.
    s.log.Error(std::string("Storage failed: ") + e.what());
    throw std::runtime_error(std::string("storage: ") + e.what());
  }
  // Registered before the network starts, so the first request already finds the functions.
  GameFunctions::Register(s.functions, {s.accounts, s.storage, s.wallet, s.roles, s.invites, s.metrics, s.slots, s.log,
                                        [&s](const std::string& user, const std::string& subject,
                                             const std::string& content, int code, const std::string& sender) {
                                          s.pipeline.Notify(user, subject, content, code, sender);
                                        },
                                        s.options.droppedReplies});
  // The database's log is folded into it when the server has nothing else to do.
  s.network->SetIdleHandler([&s] { s.db.Checkpoint(); });
  s.port = s.network->Start(s.options.port);
  // Info lines reach the file once the network thread has done the work in hand.
  s.log.SetFlushScheduler([&s] { s.network->Post(0, [&s] { s.log.Flush(); }); });
  s.log.Info("Listening on 127.0.0.1:" + std::to_string(s.port));
  return s.port;
}

// Keeps the destructor's order. The scheduler has to go before the last log line, which could
// otherwise ask a stopped network to flush it.
void GameServer::Stop() {
  impl_->network->Stop();
  impl_->log.SetFlushScheduler(nullptr);
  impl_->sessions.Clear();
  impl_->log.Info("Stopped");
}

int GameServer::port() const { return impl_->port; }

const ServerOptions& GameServer::options() const { return impl_->options; }

SlotScript& GameServer::slotScript() { return impl_->slotScript; }

const SlotsSettings& GameServer::slotSettings() const { return impl_->slotSettings; }

// Tokens, wallet, metrics and stored times are all given this one clock, so they move together.
void GameServer::AdvanceClock(int64_t seconds) { impl_->clock.Advance(seconds); }

}  // namespace DevServer

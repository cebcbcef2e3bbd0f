#pragma once
// The game's connection to the game server: device login, the realtime
// socket, the command messenger and the match relay it owns, storage reads
// and writes, HTTP calls, leaderboards and the account.
//
// One connection attempt at a time: a Connect while one runs shares it. A
// new socket replaces the old one only once it is open; the old one is
// unhooked and closed. Socket events reach the game on the main thread.
#include <memory>
#include <optional>
#include <string>

#include "framework/server/BaseDTO.h"
#include "framework/server/IServer.h"
#include "online/server/MatchmakingManager.h"
#include "online/server/NakamaSocket.h"
#include "online/server/ServerCommunication.h"
#include "platform/net/client/Client.h"
#include "platform/net/client/Session.h"
#include "platform/serial/json/JsonUtility.h"

namespace GameServer {

class NakamaServer : public IServer {
 public:
  static constexpr double RequestTimeoutSeconds = 5;
  static constexpr double KeepAliveSeconds = 15;
  static constexpr double SocketConnectTimeoutSeconds = 10;
  static constexpr double SocketRequestTimeoutSeconds = 10;

  NakamaServer(std::string serverKey, std::string host, int port, std::string deviceUniqueIdentifier,
               std::string authToken, std::string schema);
  ~NakamaServer() override;

  // IServer
  bool IsConnected() const override;
  engine::Task<IServer*> Connect() override;
  engine::Task<> Disconnect() override;
  IServerCommunication* ServerCommunication() override { return _serverCommunication.get(); }
  IMatchmakingManager* MatchmakingManager() override { return _matchmakingManager.get(); }
  GameServer::ServerCommunication* Messenger() { return _serverCommunication.get(); }
  // The socket in use (null before the first connection).
  std::shared_ptr<ISocket> Socket() const { return _socket; }

  // ILeaderBoard
  engine::Task<> SaveLeaderBoard(std::string board, int score) override;
  engine::Task<std::vector<LeaderboardRecord>> GetLeaderBoard(std::string board) override;

  // IDataStorage
  engine::Task<> WriteIntoCollection(std::string collection, std::string key, std::string data) override;
  engine::Task<> WriteUserDataAsync(std::vector<std::pair<std::string, std::string>> keysAndJson) override;
  engine::Task<> RemoveFromCollection(std::string collection, std::string key) override;
  engine::Task<std::vector<StorageObject>> ReadAllFromCollection(std::string collection,
                                                                  engine::Action<int> progress) override;
  engine::Task<int> CountKeysInCollection(std::string collectionName) override;

  // IUserAccount
  std::optional<std::string> UserId() const override;
  std::optional<std::string> UserName() const override;
  engine::Task<> UpdateAccountAsync(std::string username, std::string displayName, std::string avatarUrl,
                                    std::string langTag, std::string location, std::string timezone) override;
  engine::Task<std::string> GetDisplayName() override;

  // An HTTP call: the reply's record, or null when the server answered with
  // an error. A failure of the call itself reaches the caller.
  template <class T, class D>
  engine::Task<std::shared_ptr<T>> RPCCall(std::string rpcId, const D& dto) {
    std::optional<std::string> json = co_await RPCCallJson(std::move(rpcId), GameServer::ToJson(dto));
    if (!json) co_return nullptr;
    co_return std::make_shared<T>(serial::JsonUtility::FromJson<T>(*json));
  }

  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  engine::Task<std::optional<std::string>> ReadUserDataJson(std::string key, engine::Action<> onError) override;
  engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key,
                                                        engine::Action<> onError) override;
  engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key,
                                                        std::string userId, engine::Action<> onError) override;

 private:
  engine::Task<IServer*> ConnectOnce();
  engine::Task<> RestoreSession();
  // The reply's `jsonData`, or none after an error reply.
  engine::Task<std::optional<std::string>> RPCCallJson(std::string rpcId, std::string body);
  engine::Task<std::optional<std::string>> ReadOwn(std::string collection, std::string key,
                                                   engine::Action<> onError, bool restoreExpired);
  const engine::net::Session& RequireSession() const;
  void OnSocketConnected();
  void OnSocketClosed();
  void OnSocketReceivedError(const SocketError& error);
  static engine::Task<> CloseQuietly(std::shared_ptr<ISocket> socket);

  std::unique_ptr<engine::net::Client> _client;
  std::optional<engine::net::Session> _session;
  std::string _authToken;
  std::string _deviceUniqueIdentifier;
  std::shared_ptr<NakamaSocket> _socket;
  std::unique_ptr<GameServer::ServerCommunication> _serverCommunication;
  std::unique_ptr<GameServer::MatchmakingManager> _matchmakingManager;
  engine::Task<IServer*> _attempt;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameServer

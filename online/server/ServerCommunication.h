#pragma once
// Named commands over the game server's socket. A reply goes to the handlers
// registered for the id the reply carries, over a snapshot of them taken when
// it arrives; a command that finds the socket down reconnects once through
// the owning server and otherwise fails with Code 10 "Not connected".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/server/IServer.h"
#include "framework/server/IServerCommunication.h"
#include "framework/server/ISocket.h"
#include "platform/engine/async/Task.h"

namespace GameServer {

class ServerCommunication : public IServerCommunication {
 public:
  static constexpr const char* PingCommand = "ping";
  static constexpr int NotConnectedCode = 10;
  static constexpr int SocketFailureCode = -1;

  ServerCommunication(std::shared_ptr<ISocket> socket, IServer* server);
  ~ServerCommunication() override;

  bool IsConnected() const override;
  void UpdateFrom(std::shared_ptr<ISocket> socket) override;

  // The send of SendRequest, awaitable (tests wait for its end).
  engine::Task<> SendRequestAsync(std::string cmd, std::string body);

  size_t ListenerCount(const std::string& cmd) const;
  size_t FailureListenerCount(const std::string& cmd) const;

  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  void AddListenerInternal(const std::string& cmd, std::optional<CallbackWrapper> callBack,
                           std::optional<CallbackWrapper> errorCallback) override;
  void RemoveListenerInternal(const std::string& cmd, const std::optional<CallbackWrapper>& callBack,
                              const std::optional<CallbackWrapper>& errorCallback) override;
  void SendRequestInternal(const std::string& cmd, std::string body) override;

 private:
  using Lists = std::map<std::string, std::vector<CallbackWrapper>>;

  void OnStreamState(const SocketStreamData& data);
  void OnNotification(const SocketNotification& note);
  void FailLocally(const std::string& cmd, int code, const std::string& message);
  void NotConnected(const std::string& cmd);
  // Calls the handlers of `id` in `lists` with `json`, over a snapshot.
  static void Invoke(const Lists& lists, const std::string& id, const std::string& json);

  std::shared_ptr<ISocket> _socket;
  IServer* _server;
  Lists _cmdListener;
  Lists _cmdFailListener;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameServer

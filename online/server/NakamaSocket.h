#pragma once
// The game's end of a realtime socket of the client library: each event the
// library raises on its network thread is posted to the main thread, where
// the socket raises it again in arrival order, unless the socket was
// unhooked (replaced) or destroyed meanwhile.
#include <atomic>
#include <memory>

#include "framework/server/ISocket.h"
#include "platform/net/realtime/Socket.h"

namespace GameServer {

class NakamaSocket : public ISocket, public std::enable_shared_from_this<NakamaSocket> {
 public:
  // Hooks the library socket's events; call before connecting it.
  static std::shared_ptr<NakamaSocket> Create(std::shared_ptr<engine::net::Socket> socket);
  ~NakamaSocket() override;

  engine::net::Socket& Library() { return *socket_; }
  engine::Task<> ConnectAsync(const engine::net::Session& session, bool appearOnline, double timeoutSeconds);

  bool IsConnected() const override;
  engine::Task<SocketRpcReply> RpcAsync(std::string id, std::string payload) override;
  engine::Task<> JoinMatchAsync(std::string matchId) override;
  engine::Task<> LeaveMatchAsync(std::string matchId) override;
  engine::Task<> SendMatchStateAsync(std::string matchId, int64_t opCode, std::string state) override;
  engine::Task<> CloseAsync() override;
  void Unhook() override;

 private:
  explicit NakamaSocket(std::shared_ptr<engine::net::Socket> socket);
  void Hook();
  // Runs `raise` on the main thread while this socket is hooked.
  void Deliver(std::function<void(NakamaSocket&)> raise);

  std::shared_ptr<engine::net::Socket> socket_;
  // Shared with the posted deliveries: false once unhooked.
  std::shared_ptr<std::atomic<bool>> hooked_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace GameServer

/*
 * Wraps a client library socket so that game code sees its events on the main thread and in the
 * game's own types. Each library handler copies what it needs out of the event, then Deliver posts
 * a closure that raises the matching event of this object. A flag shared with those closures is
 * cleared by Unhook and by the destructor, so deliveries still waiting in the queue are dropped.
 * Requests go straight through to the library socket.
 */
#include "online/server/NakamaSocket.h"

#include "platform/engine/async/MainThread.h"

namespace GameServer {
namespace {

MatchUser User(const engine::net::UserPresence& presence) {
  return MatchUser{presence.userId, presence.sessionId, presence.username};
}

std::vector<MatchUser> Users(const std::vector<engine::net::UserPresence>& presences) {
  std::vector<MatchUser> users;
  users.reserve(presences.size());
  for (const auto& p : presences) users.push_back(User(p));
  return users;
}

}  // namespace

// Hooking is a separate step because weak_from_this yields an empty pointer until a shared_ptr
// owns the object. Called from the constructor, Hook would capture that empty pointer and every
// event would be lost.
std::shared_ptr<NakamaSocket> NakamaSocket::Create(std::shared_ptr<engine::net::Socket> socket) {
  std::shared_ptr<NakamaSocket> created(new NakamaSocket(std::move(socket)));
  created->Hook();
  return created;
}

NakamaSocket::NakamaSocket(std::shared_ptr<engine::net::Socket> socket) : socket_(std::move(socket)) {}

NakamaSocket::~NakamaSocket() {
  hooked_->store(false);
  socket_->UnhookAll();
}

// The flag is tested when the closure runs, not when it is posted, so an event queued just before
// an Unhook on the main thread is still dropped. The closure holds its own reference to the flag
// and can read it after the socket is gone.
void NakamaSocket::Deliver(std::function<void(NakamaSocket&)> raise) {
  std::weak_ptr<NakamaSocket> weak = weak_from_this();
  engine::MainThread::Post([weak, hooked = hooked_, raise = std::move(raise)] {
    if (!hooked->load()) return;
    // The locked pointer keeps the socket alive while its handlers run, even if one of them
    // releases the last outside reference.
    if (auto self = weak.lock()) raise(*self);
  });
}

void NakamaSocket::Hook() {
  using namespace engine::net;
  // Weak, because this object owns the library socket that will store these handlers; a strong
  // pointer would form a cycle and neither would be freed.
  std::weak_ptr<NakamaSocket> weak = weak_from_this();
  // The library's handlers run on its network thread: they only post.
  auto post = [weak](std::function<void(NakamaSocket&)> raise) {
    if (auto self = weak.lock()) self->Deliver(std::move(raise));
  };
  socket_->Connected += engine::Action<>([post] { post([](NakamaSocket& s) { s.Connected.Invoke(); }); });
  socket_->Closed += engine::Action<>([post] { post([](NakamaSocket& s) { s.Closed.Invoke(); }); });
  socket_->ReceivedError += engine::Action<const SocketException&>([post](const SocketException& e) {
    // The kind and text are copied now, as the exception reference is good only during this call
    // while the closure runs later.
    SocketError error{std::string(e.KindName()), e.what()};
    post([error](NakamaSocket& s) { s.ReceivedError.Invoke(error); });
  });
  socket_->ReceivedMatchState += engine::Action<const engine::net::MatchState&>(
      [post](const engine::net::MatchState& m) {
        // Messages without a sender carry an empty user id, so handlers must not expect one to be
        // present.
        GameServer::MatchState state{m.matchId, m.opCode, m.state, m.hasSender ? m.userPresence.userId : ""};
        post([state](NakamaSocket& s) { s.ReceivedMatchState.Invoke(state); });
      });
  socket_->ReceivedMatchPresence += engine::Action<const MatchPresenceEvent&>([post](const MatchPresenceEvent& e) {
    MatchPresence presence{e.matchId, Users(e.joins), Users(e.leaves)};
    post([presence](NakamaSocket& s) { s.ReceivedMatchPresence.Invoke(presence); });
  });
  socket_->ReceivedMatchmakerMatched += engine::Action<const engine::net::MatchmakerMatched&>(
      [post](const engine::net::MatchmakerMatched& e) {
        GameServer::MatchmakerMatched matched{e.matchId, e.token, {}};
        for (const auto& user : e.users) matched.users.push_back(User(user.presence));
        post([matched](NakamaSocket& s) { s.ReceivedMatchmakerMatched.Invoke(matched); });
      });
  socket_->ReceivedNotification += engine::Action<const Notification&>([post](const Notification& n) {
    SocketNotification note{n.id, n.subject, n.content, n.code, n.senderId, n.createTime, n.persistent};
    post([note](NakamaSocket& s) { s.ReceivedNotification.Invoke(note); });
  });
  socket_->ReceivedStreamState += engine::Action<const StreamState&>([post](const StreamState& e) {
    SocketStreamData data{e.stream.subject, e.state};
    post([data](NakamaSocket& s) { s.ReceivedStreamState.Invoke(data); });
  });
}

// Final for this object: nothing sets the flag again. Closing after this raises no Closed event to
// the game.
void NakamaSocket::Unhook() {
  hooked_->store(false);
  socket_->UnhookAll();
}

engine::Task<> NakamaSocket::ConnectAsync(const engine::net::Session& session, bool appearOnline,
                                          double timeoutSeconds) {
  return socket_->ConnectAsync(session, appearOnline, timeoutSeconds);
}

bool NakamaSocket::IsConnected() const { return socket_->IsConnected(); }

engine::Task<SocketRpcReply> NakamaSocket::RpcAsync(std::string id, std::string payload) {
  // Holds the library socket while the reply is awaited.
  std::shared_ptr<engine::net::Socket> socket = socket_;
  engine::net::RpcResult result = co_await socket->RpcAsync(std::move(id), std::move(payload));
  co_return SocketRpcReply{std::move(result.id), std::move(result.payload)};
}

// Awaits the join here instead of returning the library's task, so any result is discarded and the
// caller gets only completion or the exception.
engine::Task<> NakamaSocket::JoinMatchAsync(std::string matchId) {
  std::shared_ptr<engine::net::Socket> socket = socket_;
  co_await socket->JoinMatchAsync(std::move(matchId));
}

engine::Task<> NakamaSocket::LeaveMatchAsync(std::string matchId) { return socket_->LeaveMatchAsync(std::move(matchId)); }

engine::Task<> NakamaSocket::SendMatchStateAsync(std::string matchId, int64_t opCode, std::string state) {
  return socket_->SendMatchStateAsync(std::move(matchId), opCode, std::move(state));
}

engine::Task<> NakamaSocket::CloseAsync() { return socket_->CloseAsync(); }

}  // namespace GameServer

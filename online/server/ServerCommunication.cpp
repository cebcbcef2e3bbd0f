/*
 * Sends named commands over the socket and routes each reply to handlers kept in two tables, one
 * for success and one for failure. SendRequestAsync makes sure there is a connection, awaits the
 * reply, unpacks its envelope and picks the table by whether the error text is empty. Failures
 * found on this side are turned into the same kind of JSON call through FailLocally. The tables
 * belong to this object and not to the socket, so registrations survive a change of socket through
 * UpdateFrom.
 */
#include "online/server/ServerCommunication.h"

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/ISignalSystem.h"
#include "online/server/ForceReconnectToServer.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/net/realtime/SocketException.h"
#include "platform/serial/json/ReflectiveJson.h"

namespace GameServer {

ServerCommunication::ServerCommunication(std::shared_ptr<ISocket> socket, IServer* server) : _server(server) {
  UpdateFrom(std::move(socket));
}

// The socket is shared and may outlive this object, so the handlers bound to `this` have to come
// off here.
ServerCommunication::~ServerCommunication() {
  if (_socket) {
    _socket->ReceivedStreamState -= engine::Bind<&ServerCommunication::OnStreamState>(this);
    _socket->ReceivedNotification -= engine::Bind<&ServerCommunication::OnNotification>(this);
  }
}

bool ServerCommunication::IsConnected() const { return _socket && _socket->IsConnected(); }

// Detaches from the old socket before attaching to the new one, so passing the same socket twice
// does not double the subscriptions. Null is accepted and leaves the messenger disconnected.
void ServerCommunication::UpdateFrom(std::shared_ptr<ISocket> socket) {
  if (_socket) {
    _socket->ReceivedStreamState -= engine::Bind<&ServerCommunication::OnStreamState>(this);
    _socket->ReceivedNotification -= engine::Bind<&ServerCommunication::OnNotification>(this);
  }
  _socket = std::move(socket);
  if (!_socket) return;
  _socket->ReceivedStreamState += engine::Bind<&ServerCommunication::OnStreamState>(this);
  _socket->ReceivedNotification += engine::Bind<&ServerCommunication::OnNotification>(this);
}

void ServerCommunication::OnStreamState(const SocketStreamData& data) {
  engine::Log::Info(engine::Format("Received data from stream: {0}", data.subject));
  engine::Log::Info(engine::Format("Data content: {0}", data.data));
}

void ServerCommunication::OnNotification(const SocketNotification& n) {
  engine::Log::Info("Notify CreateTime: " + n.createTime + "; " + engine::Format("Code : {0} ; ", n.code) +
                    "Subject : " + n.subject + " ; SenderId : " + n.senderId + " ; Content " + n.content +
                    " ; Id : " + n.id + " ; " + engine::Format("Persistent : {0} ;", n.persistent));
}

// Duplicates are kept: a callback added twice runs twice for each reply, in order of registration.
void ServerCommunication::AddListenerInternal(const std::string& cmd, std::optional<CallbackWrapper> callBack,
                                              std::optional<CallbackWrapper> errorCallback) {
  if (callBack) _cmdListener[cmd].push_back(std::move(*callBack));
  if (errorCallback) _cmdFailListener[cmd].push_back(std::move(*errorCallback));
}

void ServerCommunication::RemoveListenerInternal(const std::string& cmd,
                                                 const std::optional<CallbackWrapper>& callBack,
                                                 const std::optional<CallbackWrapper>& errorCallback) {
  // Removes one match at most, so each removal undoes one add. It returns right after the erase
  // because the iterator is no longer valid.
  auto removeFirst = [](std::vector<CallbackWrapper>& list, const CallbackWrapper& wrapper) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == wrapper) {
        list.erase(it);
        return;
      }
  };
  if (callBack) {
    auto found = _cmdListener.find(cmd);
    if (found == _cmdListener.end()) return;
    removeFirst(found->second, *callBack);
  }
  if (errorCallback) {
    auto found = _cmdFailListener.find(cmd);
    if (found != _cmdFailListener.end()) removeFirst(found->second, *errorCallback);
  }
}

size_t ServerCommunication::ListenerCount(const std::string& cmd) const {
  auto found = _cmdListener.find(cmd);
  return found == _cmdListener.end() ? 0 : found->second.size();
}

size_t ServerCommunication::FailureListenerCount(const std::string& cmd) const {
  auto found = _cmdFailListener.find(cmd);
  return found == _cmdFailListener.end() ? 0 : found->second.size();
}

// The task is dropped, so the sender learns the outcome only through the registered handlers.
void ServerCommunication::SendRequestInternal(const std::string& cmd, std::string body) {
  SendRequestAsync(cmd, std::move(body));
}

void ServerCommunication::Invoke(const Lists& lists, const std::string& id, const std::string& json) {
  auto found = lists.find(id);
  if (found == lists.end()) return;
  // Handlers may add or remove listeners while they run, which would invalidate iteration over the
  // live vector. Such changes count from the next reply on; a handler removed by an earlier one in
  // this round is still called.
  const std::vector<CallbackWrapper> snapshot = found->second;
  for (const CallbackWrapper& wrapper : snapshot)
    if (wrapper.Callback) wrapper.Callback(json);
}

void ServerCommunication::FailLocally(const std::string& cmd, int code, const std::string& message) {
  ErrorValue error{code, message};
  Invoke(_cmdFailListener, cmd, serial::ReflectiveJson::ToJson(error));
}

// The failure handlers run first, then the reconnect signal is fired if a signal system is
// registered.
void ServerCommunication::NotConnected(const std::string& cmd) {
  FailLocally(cmd, NotConnectedCode, "Not connected");
  engine::Log::Info("Cans send request " + cmd + ". Socket not connected !");
  GameCore::ISignalSystem* signals = nullptr;
  if (GameCore::ManagersHolder::TryGetManager(signals)) signals->Fire(ForceReconnectToServer{});
}

// Both strings are taken by value because the coroutine can outlive the caller's arguments.
engine::Task<> ServerCommunication::SendRequestAsync(std::string cmd, std::string body) {
  engine::Log::Info(engine::Format("_socket.isConnected = {0}", IsConnected()));
  if (!IsConnected()) {
    if (_server) {
      engine::Log::Info("Try to reconnect server");
      try {
        co_await _server->Connect();
      } catch (const engine::TaskCanceledException&) {
        throw;
      } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Reconnect failed: ") + e.what());
      }
    }
    // Both are checked because a connected server is of no use here until UpdateFrom has handed
    // over a live socket. Without a server there is no reconnect and the command fails at once.
    if (!(_server && _server->IsConnected() && IsConnected())) {
      NotConnected(cmd);
      co_return;
    }
  }
  // UpdateFrom may replace the member during the await; the local copy keeps the socket that
  // carries this request alive.
  std::shared_ptr<ISocket> socket = _socket;
  try {
    engine::Log::Info("Request content Cmd : " + cmd + " ; JsonData : " + body);
    SocketRpcReply reply = co_await socket->RpcAsync(cmd, body);
    engine::Log::Info("Response content id: " + reply.id + " ; Payload : " + reply.payload + " ;");
    const auto envelope = serial::ReflectiveJson::FromJson<ServerTransportProtocol>(reply.payload);
    const bool success = envelope.error.empty();
    // A success reply without data reaches no handler and leaves only the warning.
    if (envelope.jsonData.empty()) {
      engine::Log::Warning("jsonData response can't be empty. Request: " + reply.id);
      // A failure without data still reaches the failure handlers, with the server's text.
      if (!success) {
        ErrorValue error{SocketFailureCode, envelope.error};
        Invoke(_cmdFailListener, reply.id, serial::ReflectiveJson::ToJson(error));
      }
      co_return;
    }
    // The id in the reply selects the handlers here, while the local failures below use the
    // command that was sent.
    Invoke(success ? _cmdListener : _cmdFailListener, reply.id, envelope.jsonData);
  } catch (const engine::TaskCanceledException&) {
    throw;
  } catch (const engine::net::SocketException& e) {
    engine::Log::Warning("errorCode: " + std::string(e.KindName()) + "    message: " + e.what());
    FailLocally(cmd, SocketFailureCode, e.what());
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

}  // namespace GameServer

#pragma once
// What the network layer asks of the server's logic. Every call comes on the
// network thread, one at a time.
#include <memory>
#include <optional>
#include <string>

#include "server/api/HttpRequest.h"
#include "server/api/HttpResponse.h"
#include "server/net/ISocketConnection.h"

namespace DevServer {

class INetworkHandler {
 public:
  virtual ~INetworkHandler() = default;
  virtual HttpResponse HandleHttp(const HttpRequest& request) = 0;
  // A WebSocket upgrade: nothing lets it go ahead, a response refuses it.
  virtual std::optional<HttpResponse> CheckUpgrade(const HttpRequest& request) = 0;
  virtual void OnSocketOpen(const HttpRequest& request, std::shared_ptr<ISocketConnection> socket) = 0;
  virtual void OnSocketText(ISocketConnection& socket, const std::string& text) = 0;
  // Once per opened socket, whoever closed it.
  virtual void OnSocketClosed(ISocketConnection& socket) = 0;
};

}  // namespace DevServer

#pragma once
// One HTTP request to the game server on a connection of its own, run on the
// network thread, bounded by a timeout from resolution to the last byte.
#include <functional>
#include <memory>
#include <string>

#include "platform/net/detail/Endpoint.h"

namespace boost::asio::ssl {
class context;
}

namespace engine::net::detail {

struct HttpRequest {
  std::string method;  // "GET", "POST", "PUT", "DELETE"
  std::string target;  // path and query, already encoded
  std::string authorization;
  std::string body;
};

struct HttpResponse {
  int status = 0;  // 0: no answer (see `failure`)
  std::string body;
  std::string failure;
  bool timedOut = false;
};

class HttpCall {
 public:
  using Done = std::function<void(HttpResponse)>;

  // Starts the call; `done` runs exactly once, on the network thread.
  // `tls` is required when the endpoint speaks TLS.
  static std::shared_ptr<HttpCall> Start(const Endpoint& endpoint, std::shared_ptr<boost::asio::ssl::context> tls,
                                         HttpRequest request, double timeoutSeconds, Done done);

  virtual ~HttpCall() = default;
  // Ends the call now, unless it has ended, with `reason` as its failure. Any thread.
  virtual void Abort(std::string reason) = 0;
};

}  // namespace engine::net::detail

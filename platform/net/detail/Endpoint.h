#pragma once
// Where a client's server lives: host, port and whether to speak TLS.
#include <string>

namespace engine::net::detail {

struct Endpoint {
  bool tls = false;
  std::string host;
  std::string port;

  // The Host header: the port only when it is not the scheme's default.
  std::string HostHeader() const {
    const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port == (tls ? "443" : "80")) return name;
    return name + ":" + port;
  }
};

}  // namespace engine::net::detail

#include "platform/net/client/Loopback.h"

#include <arpa/inet.h>

#include <cstring>

namespace engine::net {

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost") return true;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // Only strict literals: inet_pton takes neither "127.1" nor octal or decimal forms, which a resolver would.
  const std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
  return false;
}

std::string SchemeFor(std::string_view scheme, std::string_view host) {
  if (IsLoopbackHost(host)) return std::string(scheme);
  if (scheme == "http") return "https";
  if (scheme == "ws") return "wss";
  return std::string(scheme);
}

}  // namespace engine::net

#pragma once
// The TLS settings of the library's connections.
#include <memory>

namespace boost::asio::ssl {
class context;
}

namespace engine::net::detail {

// TLS 1.2 or later, the system's trusted roots, and the peer's certificate
// checked, also against the host name (set per connection).
std::shared_ptr<boost::asio::ssl::context> MakeClientTlsContext();

}  // namespace engine::net::detail

/*
 * Builds a client-side TLS context with peer checking on; each call makes a new one.
 */
#include "platform/net/detail/TlsContext.h"

#include <boost/asio/ssl/context.hpp>

namespace engine::net::detail {

std::shared_ptr<boost::asio::ssl::context> MakeClientTlsContext() {
  namespace ssl = boost::asio::ssl;
  auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
  context->set_default_verify_paths();
  // A client handshake would otherwise go on with a certificate that fails the chain check.
  context->set_verify_mode(ssl::verify_peer);
  return context;
}

}  // namespace engine::net::detail

#pragma once
// A plain HTTP GET of a URL ("http://host[:port]/path?query", or "https"
// with the server's certificate checked), bounded by a timeout. It blocks
// its caller until the body has arrived or the call has failed.
#include <string>

namespace engine::net {

class HttpGet {
 public:
  // The body of a 2xx answer (empty when there is none). IOException on a
  // failure, a timeout or another status; ArgumentException for a URL that
  // is not http or https.
  static std::string Fetch(const std::string& url, double timeoutSeconds);
};

}  // namespace engine::net

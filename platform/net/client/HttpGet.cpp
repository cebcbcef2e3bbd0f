/*
 * Fetches a URL by turning an asynchronous HttpCall into a blocking one. Parse splits the URL into
 * an endpoint and a request target; Fetch then starts the call and sleeps on a condition variable
 * until the completion callback has stored the response. The callback has to run while the caller
 * is blocked, so Fetch must not be called on the thread that delivers it.
 */
#include "platform/net/client/HttpGet.h"

#include <condition_variable>
#include <mutex>

#include "platform/engine/core/Exceptions.h"
#include "platform/net/detail/Endpoint.h"
#include "platform/net/detail/HttpCall.h"
#include "platform/net/detail/TlsContext.h"

namespace engine::net {
namespace {

detail::Endpoint Parse(const std::string& url, std::string& target) {
  detail::Endpoint endpoint;
  std::string rest;
  if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else if (url.rfind("https://", 0) == 0) {
    endpoint.tls = true;
    rest = url.substr(8);
  } else {
    throw ArgumentException("Only http and https URLs can be fetched.");
  }
  // With localhost:8080?x=1 left after the scheme, the authority is localhost:8080 and the target
  // ?x=1, which gains a slash below and becomes /?x=1.
  const size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  target = slash == std::string::npos ? "/" : rest.substr(slash);
  if (!target.empty() && target[0] == '?') target = "/" + target;
  // A blank or line break would split the request line, so it is refused before a connection is
  // made.
  for (char c : target)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) throw ArgumentException("The URL holds blanks or controls.");
  std::string port = endpoint.tls ? "443" : "80";
  if (!authority.empty() && authority[0] == '[') {
    // For [::1]:8080 the bracket closes at 4, giving port 8080 and host ::1. Handling brackets
    // first keeps the address's own colons from being taken for the port separator.
    const size_t close = authority.find(']');
    if (close == std::string::npos) throw ArgumentException("The URL's host is malformed.");
    if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
    authority = authority.substr(1, close - 1);
  } else if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
    port = authority.substr(colon + 1);
    authority.resize(colon);
  }
  // A trailing colon with no digits fails here too, because it has replaced the default port with
  // an empty one.
  if (authority.empty() || port.empty() || port.find_first_not_of("0123456789") != std::string::npos ||
      authority.find_first_of("@/\\ ") != std::string::npos)
    throw ArgumentException("The URL's host or port is malformed.");
  endpoint.host = authority;
  endpoint.port = port;
  return endpoint;
}

}  // namespace

std::string HttpGet::Fetch(const std::string& url, double timeoutSeconds) {
  detail::HttpRequest request;
  request.method = "GET";
  const detail::Endpoint endpoint = Parse(url, request.target);
  // Owned jointly by this function and the callback, so it lives until both have let go.
  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    detail::HttpResponse response;
  };
  auto wait = std::make_shared<Wait>();
  auto call = detail::HttpCall::Start(endpoint, endpoint.tls ? detail::MakeClientTlsContext() : nullptr,
                                      std::move(request), timeoutSeconds, [wait](detail::HttpResponse response) {
                                        std::lock_guard lock(wait->mutex);
                                        wait->response = std::move(response);
                                        wait->finished = true;
                                        wait->done.notify_all();
                                      });
  std::unique_lock lock(wait->mutex);
  // The flag covers a callback that ran before this wait began, and spurious wakeups. The wait has
  // no limit of its own; it relies on the call reporting its timeout.
  wait->done.wait(lock, [&] { return wait->finished; });
  const detail::HttpResponse& r = wait->response;
  if (r.status == 0) throw IOException(r.timedOut ? "The request timed out." : r.failure);
  if (r.status < 200 || r.status > 299) throw IOException("The server answered with HTTP status " + std::to_string(r.status) + ".");
  return r.body;
}

}  // namespace engine::net

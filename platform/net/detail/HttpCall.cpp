/*
 * Runs one HTTP/1.1 exchange over plain TCP or TLS as a chain of asynchronous steps: Run resolves,
 * Connect connects, Handshake follows for TLS, and Send writes the request and reads the answer.
 * Each pending handler holds a shared pointer to the call, which keeps it alive until the last one
 * has run. Answer, error, timeout, abort and shutdown all meet in Finish, where a flag lets only
 * the first one through. After Begin the state is touched on the network thread alone, so it needs
 * no lock.
 */
#include "platform/net/detail/HttpCall.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>

#include "platform/net/detail/NetThread.h"

namespace engine::net::detail {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

// 16 MiB. A longer answer makes the read fail, which ends the call like any other error.
constexpr size_t kBodyLimit = 16 * 1024 * 1024;

// HttpCall is the caller's handle and Endable is what NetThread tracks for shutdown. Instances
// must be owned by a shared_ptr, as the steps call shared_from_this.
template <class Stream>
class HttpCallImpl : public HttpCall, public Endable, public std::enable_shared_from_this<HttpCallImpl<Stream>> {
 public:
  static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

  HttpCallImpl(Endpoint endpoint, std::shared_ptr<asio::ssl::context> tls, HttpRequest request, double timeout,
               Done done)
      : endpoint_(std::move(endpoint)),
        tls_(std::move(tls)),
        stream_(MakeStream()),
        resolver_(NetThread::Context()),
        deadline_(NetThread::Context()),
        timeout_(timeout),
        done_(std::move(done)) {
    // The method must be one that Beast knows: an unknown word is refused with an exception,
    // before anything has been posted.
    request_.method(http::string_to_verb(request.method));
    request_.target(request.target);
    request_.version(11);
    request_.set(http::field::host, endpoint_.HostHeader());
    request_.set(http::field::user_agent, "hotel-net");
    request_.set(http::field::accept, "application/json");
    request_.set(http::field::content_type, "application/json");
    if (!request.authorization.empty()) request_.set(http::field::authorization, request.authorization);
    // Asks the server to close afterwards, since the connection serves a single request.
    request_.keep_alive(false);
    request_.body() = std::move(request.body);
    // Derives Content-Length from the body, so it must come after the body is set.
    request_.prepare_payload();
    parser_.body_limit(kBodyLimit);
  }

  // Kept out of the constructor, where shared_from_this does not work yet.
  void Begin() {
    auto self = this->shared_from_this();
    asio::post(NetThread::Context(), [self] { self->Run(); });
  }

  // Runs on the network thread already, so it ends the call directly where Abort has to post.
  void EndForShutdown() override { End(NetThread::ShutdownReason); }

  void Abort(std::string reason) override {
    auto self = this->shared_from_this();
    asio::post(NetThread::Context(), [self, reason = std::move(reason)]() mutable { self->End(std::move(reason)); });
  }

 private:
  Stream MakeStream() {
    if constexpr (kTls) return Stream(NetThread::Context(), *tls_);
    else return Stream(NetThread::Context());
  }

  // On the network thread.
  void End(std::string reason) {
    HttpResponse failed;
    failed.failure = std::move(reason);
    Finish(std::move(failed));
  }

  void Run() {
    // The call is tracked before this runs, so a shutdown may already have ended it.
    if (finished_) return;
    if (NetThread::ShuttingDown()) return End(NetThread::ShutdownReason);
    auto self = this->shared_from_this();
    deadline_.expires_after(std::chrono::duration_cast<asio::steady_timer::duration>(
        std::chrono::duration<double>(timeout_)));
    // Armed once, ahead of the resolution, so one limit covers all the steps; 2.5 means 2500 ms in
    // total. Finish cancels the timer, which arrives here as an error and is ignored.
    deadline_.async_wait([self](error_code ec) {
      if (ec) return;
      HttpResponse failed;
      failed.failure = "The request timed out.";
      failed.timedOut = true;
      self->Finish(std::move(failed));
    });
    resolver_.async_resolve(endpoint_.host, endpoint_.port,
                            [self](error_code ec, tcp::resolver::results_type results) {
                              if (self->Failed(ec)) return;
                              self->Connect(results);
                            });
  }

  void Connect(const tcp::resolver::results_type& results) {
    auto self = this->shared_from_this();
    // Tries the resolved addresses in turn until one accepts.
    beast::get_lowest_layer(stream_).async_connect(results, [self](error_code ec, const tcp::endpoint&) {
      if (self->Failed(ec)) return;
      error_code ignored;
      beast::get_lowest_layer(self->stream_).socket().set_option(tcp::no_delay(true), ignored);
      if constexpr (kTls) self->Handshake();
      else self->Send();
    });
  }

  void Handshake() {
    // The plain stream has no TLS handle, so this body must not be compiled for it.
    if constexpr (kTls) {
      // Names the host in the handshake, so that a server with several certificates can choose the
      // right one.
      if (!SSL_set_tlsext_host_name(stream_.native_handle(), endpoint_.host.c_str())) {
        Failed(error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
        return;
      }
      // Must be set before the handshake, which uses it to match the certificate against the host
      // name.
      stream_.set_verify_callback(asio::ssl::host_name_verification(endpoint_.host));
      auto self = this->shared_from_this();
      stream_.async_handshake(asio::ssl::stream_base::client, [self](error_code ec) {
        if (self->Failed(ec)) return;
        self->Send();
      });
    }
  }

  void Send() {
    auto self = this->shared_from_this();
    http::async_write(stream_, request_, [self](error_code ec, size_t) {
      if (self->Failed(ec)) return;
      http::async_read(self->stream_, self->buffer_, self->parser_, [self](error_code ec, size_t) {
        if (self->Failed(ec)) return;
        HttpResponse response;
        // Any HTTP status counts as an answer: a 404 arrives here with its body and leaves
        // `failure` empty.
        response.status = static_cast<int>(self->parser_.get().result_int());
        response.body = std::move(self->parser_.get().body());
        self->Finish(std::move(response));
      });
    });
  }

  // True (and the call finished) on an error, or when the call already ended.
  bool Failed(error_code ec) {
    // Closing the socket makes pending operations complete with an error; this check keeps them
    // from continuing the chain.
    if (finished_) return true;
    if (!ec) return false;
    HttpResponse failed;
    failed.failure = ec.message();
    Finish(std::move(failed));
    return true;
  }

  void Finish(HttpResponse response) {
    if (finished_) return;
    finished_ = true;
    deadline_.cancel();
    resolver_.cancel();
    error_code ignored;
    beast::get_lowest_layer(stream_).socket().close(ignored);
    // Moved out so that whatever the callback captured is released after it runs, even while
    // cancelled handlers still hold the call.
    Done done = std::move(done_);
    done(std::move(response));
  }

  Endpoint endpoint_;
  // Must stay declared before stream_: members are built in this order, and MakeStream reads it.
  std::shared_ptr<asio::ssl::context> tls_;
  Stream stream_;
  tcp::resolver resolver_;
  asio::steady_timer deadline_;
  double timeout_;
  Done done_;
  http::request<http::string_body> request_;
  http::response_parser<http::string_body> parser_;
  beast::flat_buffer buffer_;
  bool finished_ = false;
};

}  // namespace

std::shared_ptr<HttpCall> HttpCall::Start(const Endpoint& endpoint, std::shared_ptr<asio::ssl::context> tls,
                                          HttpRequest request, double timeoutSeconds, Done done) {
  if (endpoint.tls) {
    auto call = std::make_shared<HttpCallImpl<beast::ssl_stream<beast::tcp_stream>>>(
        endpoint, std::move(tls), std::move(request), timeoutSeconds, std::move(done));
    // Tracked before it begins, so that a shutdown in between still finds it. Tracking holds only
    // a weak pointer; the posted handlers keep the call alive if the caller drops the result.
    NetThread::Track(call);
    call->Begin();
    return call;
  }
  auto call = std::make_shared<HttpCallImpl<beast::tcp_stream>>(endpoint, nullptr, std::move(request),
                                                                timeoutSeconds, std::move(done));
  NetThread::Track(call);
  call->Begin();
  return call;
}

}  // namespace engine::net::detail

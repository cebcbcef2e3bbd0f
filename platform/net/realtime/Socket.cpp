/*
 * Keeps one WebSocket connection at a time and turns its traffic into tasks and events. The public
 * calls post their work to the network thread, where Impl owns the state. Connecting runs through
 * name lookup, TCP, optional TLS and the upgrade, then a read loop starts. Requests wait under a
 * cid until Handle matches the reply; messages without a cid become events. Writes leave one by
 * one from a queue. A lost, refused, timed-out or closed connection ends in TearDown, which
 * changes the generation number so that handlers still on their way do nothing.
 */
#include "platform/net/realtime/Socket.h"

#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <functional>

#include "platform/engine/core/Exceptions.h"
#include "platform/net/detail/Endpoint.h"
#include "platform/net/detail/NetThread.h"
#include "platform/net/detail/RealtimeCodec.h"
#include "platform/net/detail/TlsContext.h"
#include "platform/net/detail/UrlEncoding.h"
#include "platform/net/client/Loopback.h"
#include "platform/net/client/NetActivity.h"

namespace engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;
using detail::Incoming;
using detail::NetThread;
using detail::RealtimeCodec;

// In bytes, for a whole incoming message: 4 * 1024 * 1024 = 4194304. A longer one fails the read,
// and ReadNext then ends the connection.
constexpr size_t kMessageLimit = 4 * 1024 * 1024;
// Bounds the whole close, including a write that has to finish before the closing handshake.
constexpr double kCloseSeconds = 5;

// Goes through a double duration so that fractions survive: 0.5 becomes half a second in the
// timer's own ticks.
asio::steady_timer::duration Seconds(double seconds) {
  return std::chrono::duration_cast<asio::steady_timer::duration>(std::chrono::duration<double>(seconds));
}

std::exception_ptr Failure(SocketErrorKind kind, const std::string& message) {
  return std::make_exception_ptr(SocketException(kind, message));
}

// A caller waiting for the connection or its close, counted as a request in
// flight until it is answered.
struct Waiter {
  TaskCompletionSource<> source;
  // Begun when the Waiter is built, on the caller's thread, so the time spent waiting for the
  // network thread counts too. Copies share the one count.
  std::shared_ptr<void> busy = NetActivity::Begin();
  void TrySetResult() {
    source.TrySetResult();
    // Released after the result is set, so the activity does not end before the task is answered.
    busy.reset();
  }
  void TrySetException(std::exception_ptr error) {
    source.TrySetException(std::move(error));
    busy.reset();
  }
};

// One WebSocket connection, plain or over TLS. Every operation keeps the
// connection alive until its handler has run.
class Connection {
 public:
  using Opened = std::function<void(error_code, int status, std::string body)>;
  using Received = std::function<void(error_code, std::string text, bool binary)>;
  using Written = std::function<void(error_code)>;

  virtual ~Connection() = default;
  // Calls `done` once, with the first step that failed or with success. `status` and `body` come
  // from the upgrade response and mean something only when the server has answered.
  virtual void Open(const detail::Endpoint& endpoint, std::string target, double handshakeSeconds, Opened done) = 0;
  // One read at a time: the implementation collects each message in a single buffer.
  virtual void Read(Received done) = 0;
  // The next Write has to wait for `done`; Impl's queue sees to that.
  virtual void Write(std::string text, Written done) = 0;
  // A Ping frame; a write like the others.
  virtual void Ping(Written done) = 0;
  virtual void Close(Written done) = 0;
  // Called for every control frame (ping, pong, close) the server sends.
  virtual void OnControlFrame(std::function<void()> heard) = 0;
  // Drops the connection now; pending operations end with an error.
  virtual void Abort() = 0;
};

// `Next` is the layer under the WebSocket, a TCP stream or a TLS stream over one. The steps are
// shared, and `if constexpr` keeps TLS code out of the plain variant.
template <class Next>
class ConnectionImpl : public Connection, public std::enable_shared_from_this<ConnectionImpl<Next>> {
 public:
  static constexpr bool kTls = !std::is_same_v<Next, beast::tcp_stream>;

  // MakeStream reads `tls_`, so `tls_` has to stay declared before `ws_`: members are initialized
  // in the order of declaration. The pointer may be null only for the plain variant.
  explicit ConnectionImpl(std::shared_ptr<asio::ssl::context> tls)
      : tls_(std::move(tls)), ws_(MakeStream()), resolver_(NetThread::Context()) {}

  void Open(const detail::Endpoint& endpoint, std::string target, double handshakeSeconds, Opened done) override {
    endpoint_ = endpoint;
    target_ = std::move(target);
    opened_ = std::move(done);
    websocket::stream_base::timeout timeout;
    // Covers the upgrade, not the lookup, TCP connect or TLS handshake before it; the deadline in
    // Impl::Connect covers the whole attempt.
    timeout.handshake_timeout = Seconds(handshakeSeconds);
    // Keep-alive is the socket's own (Socket::Impl::WatchSilence): the
    // stream's would set its timer again for every message.
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws_.set_option(timeout);
    // A bare `this` will do: the callback is stored in `ws_`, a member, and runs as part of its
    // operations, which hold the connection.
    ws_.control_callback([this](websocket::frame_type, beast::string_view) {
      if (heard_) heard_();
    });
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set(http::field::user_agent, "hotel-net"); }));
    ws_.read_message_max(kMessageLimit);
    auto self = this->shared_from_this();
    resolver_.async_resolve(endpoint_.host, endpoint_.port, [self](error_code ec, tcp::resolver::results_type r) {
      if (ec) return self->Opening(ec);
      beast::get_lowest_layer(self->ws_).async_connect(r, [self](error_code ec, const tcp::endpoint&) {
        if (ec) return self->Opening(ec);
        // Small messages go out at once (the game measures round trips).
        error_code ignored;
        // A failure here costs only latency, so the connection goes on.
        beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
        if constexpr (kTls) self->SecureThenUpgrade();
        else self->Upgrade();
      });
    });
  }

  void Read(Received done) override {
    auto self = this->shared_from_this();
    ws_.async_read(buffer_, [self, done = std::move(done)](error_code ec, size_t) {
      // Taken out even after an error, when it may be incomplete; ReadNext ignores the text in
      // that case.
      std::string text = beast::buffers_to_string(self->buffer_.data());
      // Without this the next message would be appended to the one just read.
      self->buffer_.consume(self->buffer_.size());
      done(ec, std::move(text), !self->ws_.got_text());
    });
  }

  void Write(std::string text, Written done) override {
    auto self = this->shared_from_this();
    // The write refers to the characters without copying them, so the string has to live until the
    // handler has run; the handler's copy of `held` does that.
    auto held = std::make_shared<std::string>(std::move(text));
    ws_.text(true);
    ws_.async_write(asio::buffer(*held), [self, held, done = std::move(done)](error_code ec, size_t) { done(ec); });
  }

  void Ping(Written done) override {
    auto self = this->shared_from_this();
    ws_.async_ping({}, [self, done = std::move(done)](error_code ec) { done(ec); });
  }

  void OnControlFrame(std::function<void()> heard) override { heard_ = std::move(heard); }

  void Close(Written done) override {
    auto self = this->shared_from_this();
    ws_.async_close(websocket::close_code::normal, [self, done = std::move(done)](error_code ec) { done(ec); });
  }

  void Abort() override {
    // The attempt may still be at the name lookup, which closing the socket would not stop.
    resolver_.cancel();
    error_code ignored;
    // Pending operations then finish with an error and their handlers still run, so callers need
    // their own check for a connection already given up.
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  websocket::stream<Next> MakeStream() {
    if constexpr (kTls) return websocket::stream<Next>(NetThread::Context(), *tls_);
    else return websocket::stream<Next>(NetThread::Context());
  }

  void SecureThenUpgrade() {
    if constexpr (kTls) {
      auto& tls = ws_.next_layer();
      // Names the host in the TLS hello, so that a server with several certificates can choose the
      // right one. It has to be set before the handshake.
      if (!SSL_set_tlsext_host_name(tls.native_handle(), endpoint_.host.c_str()))
        return Opening(error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
      // The context checks the chain of trust; this adds the check that the certificate was issued
      // for this host.
      tls.set_verify_callback(asio::ssl::host_name_verification(endpoint_.host));
      auto self = this->shared_from_this();
      tls.async_handshake(asio::ssl::stream_base::client, [self](error_code ec) {
        if (ec) return self->Opening(ec);
        self->Upgrade();
      });
    }
  }

  void Upgrade() {
    auto self = this->shared_from_this();
    // `response_` receives the server's answer, also when it declines the upgrade, and Opening
    // passes its status and body on.
    ws_.async_handshake(response_, endpoint_.HostHeader(), target_, [self](error_code ec) { self->Opening(ec); });
  }

  // The common end of every step of Open, also after Abort, whose cancelled operation arrives here
  // with an error.
  void Opening(error_code ec) {
    if (!opened_) return;
    // Moved out before the call so that it runs once. The callback holds Impl, which holds this
    // connection; clearing it breaks that circle.
    Opened done = std::move(opened_);
    opened_ = nullptr;
    done(ec, static_cast<int>(response_.result_int()), response_.body());
  }

  std::shared_ptr<asio::ssl::context> tls_;
  websocket::stream<Next> ws_;
  tcp::resolver resolver_;
  detail::Endpoint endpoint_;
  std::string target_;
  Opened opened_;
  websocket::response_type response_;
  beast::flat_buffer buffer_;
  std::function<void()> heard_;
};

// A null `tls` selects the plain connection.
std::shared_ptr<Connection> MakeConnection(const std::shared_ptr<asio::ssl::context>& tls) {
  if (tls) return std::make_shared<ConnectionImpl<beast::ssl_stream<beast::tcp_stream>>>(tls);
  return std::make_shared<ConnectionImpl<beast::tcp_stream>>(nullptr);
}

}  // namespace

// Shared by Socket and Impl, so Impl can still use the events while it closes after the Socket is
// gone.
struct Socket::Events {
  SocketEvent<> connected;
  SocketEvent<> closed;
  SocketEvent<const SocketException&> receivedError;
  SocketEvent<const MatchState&> receivedMatchState;
  SocketEvent<const MatchPresenceEvent&> receivedMatchPresence;
  SocketEvent<const MatchmakerMatched&> receivedMatchmakerMatched;
  SocketEvent<const Notification&> receivedNotification;
  SocketEvent<const StreamState&> receivedStreamState;

  void Clear() {
    connected.Clear();
    closed.Clear();
    receivedError.Clear();
    receivedMatchState.Clear();
    receivedMatchPresence.Clear();
    receivedMatchmakerMatched.Clear();
    receivedNotification.Clear();
    receivedStreamState.Clear();
  }
};

// The socket's state. Everything but the two flags belongs to the network thread.
class Socket::Impl : public detail::Endable, public std::enable_shared_from_this<Socket::Impl> {
 public:
  // Completes a request: with the reply, or with the failure (reply null).
  using Completion = std::function<void(const Incoming* reply, std::exception_ptr failure)>;

  // The TLS context is built once and serves each later connection attempt of this socket. It
  // stays null for a plain endpoint, which is what MakeConnection goes by.
  Impl(detail::Endpoint endpoint, std::shared_ptr<Events> events, double keepAlive, double requestTimeout)
      : keepAliveSeconds(keepAlive),
        requestTimeoutSeconds(requestTimeout),
        endpoint_(std::move(endpoint)),
        events_(std::move(events)),
        deadline_(NetThread::Context()),
        requestTimer_(NetThread::Context()),
        silence_(NetThread::Context()) {
    if (endpoint_.tls) tls_ = detail::MakeClientTlsContext();
  }

  // Atomic because the public getters read the flags from the caller's thread while the network
  // thread changes them.
  std::atomic<bool> connected{false};
  std::atomic<bool> connecting{false};
  const double keepAliveSeconds;
  const double requestTimeoutSeconds;

  // Holds a shared pointer to Impl until the work has run, so work posted by the Socket's
  // destructor still finds it alive.
  void Post(std::function<void(Impl&)> work) {
    asio::post(NetThread::Context(), [self = shared_from_this(), work = std::move(work)] { work(*self); });
  }

  // The game ends: as if the connection were lost, but raising nothing.
  void EndForShutdown() override {
    // Cleared first, because TearDown would raise Closed. Tasks still waiting are answered all the
    // same.
    events_->Clear();
    TearDown(nullptr, NetThread::ShutdownReason);
  }

  // Starts an attempt when idle. A call during an attempt joins it, and a call on an open socket
  // succeeds at once; in both cases the new token, timeout and language are not used.
  void Connect(std::string token, bool appearOnline, double timeout, std::string langTag,
               Waiter done) {
    if (NetThread::ShuttingDown()) {
      done.TrySetException(Failure(SocketErrorKind::Closed, NetThread::ShutdownReason));
      return;
    }
    switch (state_) {
      case State::Open:
        done.TrySetResult();
        return;
      case State::Connecting:
        connectWaiters_.push_back(std::move(done));
        return;
      case State::Closing:
        done.TrySetException(Failure(SocketErrorKind::NotConnected, "The socket is closing."));
        return;
      case State::Idle:
        break;
    }
    state_ = State::Connecting;
    connecting = true;
    connectWaiters_.push_back(std::move(done));
    // Handlers of this attempt keep the number and compare it later. A first attempt gets 1, its
    // TearDown makes it 2 and the next attempt gets 3, so a late handler carrying 1 returns
    // without touching the new connection.
    const uint64_t generation = ++generation_;
    connection_ = MakeConnection(tls_);
    // The language tag and token are outside text; encoding keeps an & or = in them from starting
    // another parameter.
    const std::string target = "/ws?lang=" + detail::UrlEncode(langTag) +
                               "&status=" + (appearOnline ? "true" : "false") +
                               "&token=" + detail::UrlEncode(token);
    auto self = shared_from_this();
    deadline_.expires_after(Seconds(timeout));
    deadline_.async_wait([self, generation, timeout](error_code ec) {
      // `ec` is set when Opened or TearDown cancels the timer. A handler already queued at that
      // moment arrives without an error, so the generation and state are checked as well.
      if (ec || generation != self->generation_ || self->state_ != State::Connecting) return;
      self->TearDown(Failure(SocketErrorKind::Timeout,
                             "The socket did not connect within " + FormatSeconds(timeout) + " seconds."));
    });
    // Weak, because Impl owns the connection and the connection keeps this callback: a shared
    // pointer would hold both alive in a circle.
    connection_->OnControlFrame([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->Heard();
    });
    connection_->Open(endpoint_, target, timeout, [self, generation](error_code ec, int status, std::string body) {
      // TearDown has already answered the waiters when the numbers differ.
      if (generation != self->generation_) return;
      if (ec) return self->TearDown(ConnectFailure(ec, status, body));
      self->Opened(generation);
    });
  }

  // Ends the connection in good order and answers `done` once it is over; the destructor passes
  // none. The waiter is stored first, so each state below finds it in `closeWaiters_`.
  void Close(std::optional<Waiter> done) {
    if (done) closeWaiters_.push_back(std::move(*done));
    switch (state_) {
      case State::Idle:
        CompleteClose();
        return;
      case State::Connecting:
        // The connect waiters fail with this error, while the close waiters succeed at the end of
        // TearDown.
        TearDown(Failure(SocketErrorKind::Closed, "The socket was closed before it connected."));
        return;
      case State::Closing:
        // The close under way answers the new waiter too.
        return;
      case State::Open:
        break;
    }
    // Set before the callbacks in FailQueued run, so that Request and Send refuse new work from
    // here on.
    state_ = State::Closing;
    connected = false;
    // Unsent messages are dropped; a write under way finishes first (the
    // closing handshake must not overlap it).
    FailQueued();
    const uint64_t generation = generation_;
    auto self = shared_from_this();
    // The same timer as for connecting, which is free again: Opened has cancelled it. If the
    // server does not finish the closing handshake, TearDown drops the connection.
    deadline_.expires_after(Seconds(kCloseSeconds));
    deadline_.async_wait([self, generation](error_code ec) {
      if (!ec && generation == self->generation_) self->TearDown(nullptr);
    });
    // Otherwise the handler in WriteNext starts the handshake when the current write ends.
    if (!writing_) StartClosingHandshake();
  }

  // Sends an envelope and keeps `done` until the reply with the same cid, the timeout or TearDown.
  // The envelope is a function because the cid is chosen here, on the network thread. When the
  // socket is not open, `done` fails before this returns.
  void Request(std::function<std::string(const std::string& cid)> envelope, Completion done) {
    if (state_ != State::Open) {
      done(nullptr, Failure(SocketErrorKind::NotConnected, "The socket is not connected."));
      return;
    }
    const std::string cid = std::to_string(nextCid_++);
    const auto due = asio::steady_timer::clock_type::now() + Seconds(requestTimeoutSeconds);
    // Registered before the write starts, so the entry is there whenever the reply comes.
    pending_.emplace(cid, Pending{std::move(done), due});
    // An armed timer can stay: with one fixed timeout, a new request is not due before those
    // already waiting.
    if (!requestTimerArmed_) ArmRequestTimer();
    // No write callback: if the write fails, TearDown fails the request through `pending_`.
    Enqueue(envelope(cid), nullptr);
  }

  // For messages without a reply. `done` reports that the text was written to the connection, not
  // that the server has read it.
  void Send(std::string text, std::function<void(std::exception_ptr)> done) {
    if (state_ != State::Open) {
      done(Failure(SocketErrorKind::NotConnected, "The socket is not connected."));
      return;
    }
    Enqueue(std::move(text), std::move(done));
  }

 private:
  enum class State { Idle, Connecting, Open, Closing };

  struct Pending {
    Completion done;
    asio::steady_timer::time_point due;  // it fails with Timeout then
  };

  // One timer serves every waiting request: it is set for the earliest
  // due time, and a request answered in time leaves it as it is.
  void ArmRequestTimer() {
    if (pending_.empty()) return;
    // The map is ordered by cid as text, where "10" comes before "9", so its first entry need not
    // be the oldest and all are compared.
    asio::steady_timer::time_point earliest = pending_.begin()->second.due;
    for (const auto& [cid, request] : pending_) earliest = std::min(earliest, request.due);
    requestTimerArmed_ = true;
    requestTimer_.expires_at(earliest);
    auto self = shared_from_this();
    requestTimer_.async_wait([self](error_code ec) {
      if (ec) return;  // cancelled: whoever cancelled it has cleared the flag
      self->requestTimerArmed_ = false;
      // With a timeout of 10 seconds and requests at 0 and 3, the timer is set for 10. If the
      // first was answered meanwhile, nothing is due at 10, and the timer is set again for 13.
      self->ExpireRequests();
    });
  }

  void ExpireRequests() {
    const auto now = asio::steady_timer::clock_type::now();
    // Collected first and called after the loop, because a completion could change `pending_`
    // while it is being walked.
    std::vector<Completion> expired;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->second.due <= now) {
        expired.push_back(std::move(it->second.done));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    if (!requestTimerArmed_) ArmRequestTimer();
    for (auto& completion : expired)
      completion(nullptr, Failure(SocketErrorKind::Timeout, "The request got no answer within " +
                                                                FormatSeconds(requestTimeoutSeconds) + " seconds."));
  }

  struct Outgoing {
    std::string text;
    std::function<void(std::exception_ptr)> done;  // may be empty
    bool ping = false;                             // a keep-alive Ping instead of a text
  };

  // std::to_string gives six decimals, and the zeros at the end are cut: 2.5 goes from 2.500000 to
  // 2.5, and 10 from 10.000000 through "10." to 10.
  static std::string FormatSeconds(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  static std::exception_ptr ConnectFailure(error_code ec, int status, const std::string& body) {
    // Only here has the server sent an HTTP answer, so `status` and `body` are used in this branch
    // alone.
    if (ec == websocket::error::upgrade_declined) {
      // At most 200 bytes of the body go into the message, and line ends and spaces at its end are
      // cut.
      std::string reason = body.substr(0, 200);
      while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
      return Failure(SocketErrorKind::ConnectFailed, "The server refused the connection: HTTP " +
                                                         std::to_string(status) +
                                                         (reason.empty() ? "" : " " + reason));
    }
    if (ec == beast::error::timeout)
      return Failure(SocketErrorKind::Timeout, "The socket did not connect in time.");
    return Failure(SocketErrorKind::ConnectFailed, "The connection failed: " + ec.message());
  }

  // Turns a finished attempt into an open connection. Reading starts last, so the Connected event
  // and the connect waiters come before the first message.
  void Opened(uint64_t generation) {
    state_ = State::Open;
    connecting = false;
    connected = true;
    deadline_.cancel();
    // WatchSilence measures from `heard_`; without a fresh value it would count from before this
    // connection and could give it up at once.
    Heard();
    if (keepAliveSeconds > 0) WatchSilence(generation);
    events_->connected.Invoke();
    for (auto& waiter : std::exchange(connectWaiters_, {})) waiter.TrySetResult();
    // A handler of the event may have ended the connection, so the state is checked again before
    // reading.
    if (generation == generation_ && state_ == State::Open) ReadNext(generation);
  }

  // Any frame from the server.
  void Heard() {
    heard_ = asio::steady_timer::clock_type::now();
    // Allows another Ping in the next silence.
    pingSent_ = false;
  }

  // Keep-alive: a Ping after keepAliveSeconds without a frame from the
  // server, the connection given up after twice that. One timer, set again
  // only when it goes off.
  void WatchSilence(uint64_t generation) {
    if (generation != generation_ || state_ != State::Open) return;
    const auto interval = Seconds(keepAliveSeconds);
    // With 15 seconds set and the last frame at 10, the timer going off at 15 finds 5 seconds of
    // silence and is set for 25. With still nothing heard, a Ping goes out then and the connection
    // is given up at 40.
    const auto silent = asio::steady_timer::clock_type::now() - heard_;
    if (silent >= 2 * interval) {
      // Raised before TearDown, so listeners get the error first and Closed after it.
      events_->receivedError.Invoke(SocketException(
          SocketErrorKind::Closed, "The connection was lost: the server was silent for " +
                                       FormatSeconds(2 * keepAliveSeconds) + " seconds."));
      TearDown(nullptr);
      return;
    }
    if (silent >= interval && !pingSent_) {
      pingSent_ = true;
      // Queued like a text, so it waits for a write under way.
      Enqueue(Outgoing{{}, nullptr, true});
    }
    silence_.expires_at(heard_ + (silent >= interval ? 2 * interval : interval));
    auto self = shared_from_this();
    silence_.async_wait([self, generation](error_code ec) {
      if (!ec) self->WatchSilence(generation);
    });
  }

  // Reads one message, handles it and then starts the next read, so messages are handled in the
  // order they arrive and two reads do not overlap.
  void ReadNext(uint64_t generation) {
    auto self = shared_from_this();
    connection_->Read([self, generation](error_code ec, std::string text, bool binary) {
      if (generation != self->generation_) return;
      // Data messages count against the silence just as control frames do.
      if (!ec) self->Heard();
      if (ec) {
        // A close frame, a cancelled read or any error while closing is an expected end: Closed is
        // still raised by TearDown, but no error before it.
        const bool orderly = ec == websocket::error::closed || ec == asio::error::operation_aborted ||
                             self->state_ == State::Closing;
        if (!orderly)
          self->events_->receivedError.Invoke(
              SocketException(SocketErrorKind::Closed, "The connection was lost: " + ec.message()));
        if (generation == self->generation_) self->TearDown(nullptr);
        return;
      }
      if (binary) {
        // A binary message is reported and skipped; the connection stays open.
        self->events_->receivedError.Invoke(
            SocketException(SocketErrorKind::ProtocolError, "The server sent a binary message."));
      } else {
        self->Handle(text);
      }
      // Goes on while closing too, so replies arriving before the server's close frame still reach
      // their requests. A handler may have ended the connection, hence the check.
      if (generation == self->generation_ && self->state_ != State::Idle) self->ReadNext(generation);
    });
  }

  // Sends a message either to the request waiting for its cid or, without a cid, to an event. Text
  // that cannot be read raises an error and leaves the connection open.
  void Handle(const std::string& text) {
    Incoming in;
    try {
      in = RealtimeCodec::Read(text);
    } catch (const std::exception& e) {
      events_->receivedError.Invoke(SocketException(SocketErrorKind::ProtocolError, e.what()));
      return;
    }
    if (!in.cid.empty()) {
      auto it = pending_.find(in.cid);
      if (it == pending_.end()) return;  // late: the request has timed out
      Pending pending = std::move(it->second);
      // Removed before the completion runs, so the request is answered once and the completion may
      // change the map.
      pending_.erase(it);
      // An error with a cid belongs to its request and fails that task; it does not raise
      // ReceivedError as well.
      if (in.kind == Incoming::Kind::Error) {
        pending.done(nullptr, std::make_exception_ptr(SocketException(
                                  SocketErrorKind::ServerError, in.errorMessage, in.errorCode, in.errorContext)));
      } else {
        // The reply is a local of this call, so a completion has to copy what it wants to keep.
        pending.done(&in, nullptr);
      }
      return;
    }
    switch (in.kind) {
      case Incoming::Kind::MatchData:
        events_->receivedMatchState.Invoke(in.matchState);
        break;
      case Incoming::Kind::MatchPresence:
        events_->receivedMatchPresence.Invoke(in.presenceEvent);
        break;
      case Incoming::Kind::Notifications:
        // One message may carry several notifications; each raises its own event, in the order of
        // the list.
        for (const Notification& note : in.notifications) events_->receivedNotification.Invoke(note);
        break;
      case Incoming::Kind::StreamData:
        events_->receivedStreamState.Invoke(in.streamState);
        break;
      case Incoming::Kind::MatchmakerMatched:
        events_->receivedMatchmakerMatched.Invoke(in.matchmakerMatched);
        break;
      case Incoming::Kind::Error:
        events_->receivedError.Invoke(
            SocketException(SocketErrorKind::ServerError, in.errorMessage, in.errorCode, in.errorContext));
        break;
      // Also takes a Pong or an empty reply without a cid: nobody waits for it, so it is dropped.
      default:
        break;
    }
  }

  void Enqueue(std::string text, std::function<void(std::exception_ptr)> done) {
    Enqueue(Outgoing{std::move(text), std::move(done)});
  }
  void Enqueue(Outgoing item) {
    queue_.push_back(std::move(item));
    // During a write the item just waits; the write's handler takes the next one.
    if (!writing_) WriteNext();
  }

  // Writes the front item; the queue must not be empty and no write may be under way. The item
  // stays at the front until its handler runs, so a TearDown in between finds it there and reports
  // its failure.
  void WriteNext() {
    writing_ = true;
    const uint64_t generation = generation_;
    auto self = shared_from_this();
    auto written = [self, generation](error_code ec) {
      // TearDown has emptied the queue and answered its items, so the front is no longer this one.
      if (generation != self->generation_) return;
      self->writing_ = false;
      Outgoing sent = std::move(self->queue_.front());
      self->queue_.pop_front();
      if (sent.done) sent.done(ec ? Failure(SocketErrorKind::Closed, "The message was not sent: " + ec.message())
                                  : nullptr);
      if (generation != self->generation_) return;
      // A failed write ends the connection. It is reported as an error only while open; during a
      // close it is just the end.
      if (ec) {
        if (self->state_ == State::Open)
          self->events_->receivedError.Invoke(
              SocketException(SocketErrorKind::Closed, "The connection was lost: " + ec.message()));
        self->TearDown(nullptr);
      } else if (self->state_ == State::Closing) {
        // Close was called during this write and left the handshake to this handler.
        self->StartClosingHandshake();
      } else if (!self->queue_.empty()) {
        self->WriteNext();
      }
    };
    if (queue_.front().ping) connection_->Ping(std::move(written));
    else connection_->Write(queue_.front().text, std::move(written));
  }

  void StartClosingHandshake() {
    const uint64_t generation = generation_;
    auto self = shared_from_this();
    // The result does not matter: after success or failure the connection is dropped.
    connection_->Close([self, generation](error_code) {
      if (generation == self->generation_) self->TearDown(nullptr);
    });
  }

  // Requests have no write callback, so dropping their text answers nobody here; they fail later,
  // in TearDown, or by their timeout.
  void FailQueued() {
    // The front item is being written when `writing_`: its handler reports it.
    const size_t keep = writing_ ? 1 : 0;
    // Taken from the back because the front may be in use: with three items and a write under way,
    // the third and then the second are dropped.
    while (queue_.size() > keep) {
      Outgoing dropped = std::move(queue_.back());
      queue_.pop_back();
      if (dropped.done) dropped.done(Failure(SocketErrorKind::Closed, "The socket was closed."));
    }
  }

  // Ends the connection or the attempt: every waiter is told, and Closed is
  // raised when the connection had been open. `connectFailure` fails the
  // connect waiters (when an attempt was under way), `reason` the others.
  void TearDown(std::exception_ptr connectFailure, const char* reason = "The socket was closed.") {
    // Makes a second call harmless, for example when the close deadline and the closing handshake
    // both end here.
    if (state_ == State::Idle) return;
    const bool wasOpen = state_ == State::Open || state_ == State::Closing;
    state_ = State::Idle;
    connected = false;
    connecting = false;
    // Handlers of the old connection that run from now on see another number and return.
    ++generation_;
    deadline_.cancel();
    silence_.cancel();
    requestTimer_.cancel();
    requestTimerArmed_ = false;
    if (connection_) {
      // Abort comes after this, so nothing the old connection still receives can count as heard.
      connection_->OnControlFrame(nullptr);
      connection_->Abort();
    }
    connection_.reset();
    writing_ = false;
    // All lists are emptied before the first callback runs. With the state already Idle, a
    // callback that asks for more is refused instead of changing a list being walked.
    auto queued = std::exchange(queue_, {});
    auto pending = std::exchange(pending_, {});
    auto connectWaiters = std::exchange(connectWaiters_, {});
    const auto closed = Failure(SocketErrorKind::Closed, reason);
    for (auto& item : queued)
      if (item.done) item.done(closed);
    for (auto& [cid, request] : pending) request.done(nullptr, closed);
    // A timed-out attempt passes its Timeout error here; without such an error, as at shutdown,
    // the waiters get the same Closed failure as the requests.
    for (auto& waiter : connectWaiters) waiter.TrySetException(connectFailure ? connectFailure : closed);
    // Not raised for an attempt that failed before it opened. The close waiters are answered after
    // the event.
    if (wasOpen) events_->closed.Invoke();
    CompleteClose();
  }

  void CompleteClose() {
    // Swapped out first, so a waiter added meanwhile is not lost or answered twice.
    for (auto& waiter : std::exchange(closeWaiters_, {})) waiter.TrySetResult();
  }

  detail::Endpoint endpoint_;
  std::shared_ptr<asio::ssl::context> tls_;
  std::shared_ptr<Events> events_;
  State state_ = State::Idle;
  // Raised by Connect and by TearDown, so no two connections share a number.
  uint64_t generation_ = 0;
  std::shared_ptr<Connection> connection_;
  asio::steady_timer deadline_;
  std::vector<Waiter> connectWaiters_;
  std::vector<Waiter> closeWaiters_;
  // While `writing_` is set, the front item is the one being written.
  std::deque<Outgoing> queue_;
  bool writing_ = false;
  std::map<std::string, Pending> pending_;
  asio::steady_timer requestTimer_;
  // True from setting the timer until it goes off or TearDown cancels it.
  bool requestTimerArmed_ = false;
  asio::steady_timer silence_;
  asio::steady_timer::time_point heard_;
  bool pingSent_ = false;
  // Not reset between connections, so a cid is not used twice by one socket.
  uint64_t nextCid_ = 1;
};

namespace {

// Checks the scheme and port and decides on TLS. The schemes https and wss keep TLS on loopback
// too; http or ws with another host is switched to TLS rather than refused.
detail::Endpoint SocketEndpoint(const std::string& scheme, const std::string& host, int port) {
  bool tls = false;
  if (scheme == "https" || scheme == "wss") tls = true;
  else if (scheme != "http" && scheme != "ws")
    throw ArgumentException("The scheme must be \"http\", \"https\", \"ws\" or \"wss\", not \"" + scheme + "\".");
  if (port <= 0 || port > 65535) throw ArgumentOutOfRangeException("The port must lie between 1 and 65535.");
  // Plain ws only on loopback (Loopback.h).
  if (!IsLoopbackHost(host)) tls = true;
  return detail::Endpoint{tls, host, std::to_string(port)};
}

}  // namespace

// A negative keep-alive time becomes 0, which turns the silence watch off; a request timeout of 0
// or less takes the default. A wrong scheme or port throws from here.
Socket::Socket(std::string scheme, std::string host, int port, double keepAliveSeconds,
               double requestTimeoutSeconds)
    : events_(std::make_shared<Events>()),
      Connected(events_->connected),
      Closed(events_->closed),
      ReceivedError(events_->receivedError),
      ReceivedMatchState(events_->receivedMatchState),
      ReceivedMatchPresence(events_->receivedMatchPresence),
      ReceivedMatchmakerMatched(events_->receivedMatchmakerMatched),
      ReceivedNotification(events_->receivedNotification),
      ReceivedStreamState(events_->receivedStreamState),
      impl_(std::make_shared<Impl>(SocketEndpoint(scheme, host, port), events_, std::max(0.0, keepAliveSeconds),
                                   requestTimeoutSeconds > 0 ? requestTimeoutSeconds
                                                             : DefaultRequestTimeoutSeconds)) {
  NetThread::Track(impl_);
}

Socket::~Socket() {
  // Cleared before the close is posted, so the closing raises nothing to the old handlers. The
  // destructor does not wait for the close; the posted work keeps Impl alive.
  events_->Clear();
  impl_->Post([](Impl& impl) { impl.Close(std::nullopt); });
}

void Socket::UnhookAll() { events_->Clear(); }

// Changed on the network thread: right after ConnectAsync both flags can still be false.
bool Socket::IsConnected() const { return impl_->connected; }
bool Socket::IsConnecting() const { return impl_->connecting; }
double Socket::KeepAliveSeconds() const { return impl_->keepAliveSeconds; }
double Socket::RequestTimeoutSeconds() const { return impl_->requestTimeoutSeconds; }

// Copies the session's token during the call, so later changes to the session do not affect this
// attempt. A timeout of 0 or less takes the default.
Task<> Socket::ConnectAsync(const Session& session, bool appearOnline, double connectTimeoutSeconds,
                            std::string langTag) {
  TaskCompletionSource<> source;
  Task<> task = source.GetTask();
  const double timeout = connectTimeoutSeconds > 0 ? connectTimeoutSeconds : DefaultConnectTimeoutSeconds;
  impl_->Post([token = session.AuthToken(), appearOnline, timeout, langTag = std::move(langTag),
               waiter = Waiter{source}](Impl& impl) mutable {
    impl.Connect(std::move(token), appearOnline, timeout, std::move(langTag), std::move(waiter));
  });
  return task;
}

Task<> Socket::CloseAsync() {
  TaskCompletionSource<> source;
  Task<> task = source.GetTask();
  // On a socket that is not connected the task simply succeeds.
  impl_->Post([waiter = Waiter{source}](Impl& impl) mutable { impl.Close(std::move(waiter)); });
  return task;
}

// Sends the call as a request and completes the task from its reply or failure.
Task<RpcResult> Socket::RpcAsync(std::string id, std::string payload) {
  TaskCompletionSource<RpcResult> source;
  Task<RpcResult> task = source.GetTask();
  // Counted from the call on, not from when the network thread takes it.
  impl_->Post([id = std::move(id), payload = std::move(payload), source, busy = NetActivity::Begin()](Impl& impl) mutable {
    // The id and payload are copied, not moved, because the completion needs the id as well.
    impl.Request([id, payload](const std::string& cid) { return RealtimeCodec::Rpc(cid, id, payload); },
                 [id, source, busy = std::move(busy)](const Incoming* reply, std::exception_ptr failure) mutable {
                   if (failure) {
                     source.TrySetException(failure);
                   } else {
                     RpcResult result = reply->rpc;
                     // A reply such as {"cid":"6"} is still a success: it gives a result without a
                     // payload from the server, and the id that was asked for is filled in.
                     if (reply->kind != Incoming::Kind::Rpc || result.id.empty()) result.id = id;
                     source.TrySetResult(std::move(result));
                   }
                   // Ends the activity now, instead of when the stored function is destroyed.
                   busy.reset();
                 });
  });
  return task;
}

Task<Match> Socket::JoinMatchAsync(std::string matchId, std::map<std::string, std::string> metadata) {
  TaskCompletionSource<Match> source;
  Task<Match> task = source.GetTask();
  impl_->Post([matchId = std::move(matchId), metadata = std::move(metadata), source,
               busy = NetActivity::Begin()](Impl& impl) mutable {
    impl.Request(
        [matchId, metadata](const std::string& cid) { return RealtimeCodec::MatchJoin(cid, matchId, metadata); },
        [source, busy = std::move(busy)](const Incoming* reply, std::exception_ptr failure) mutable {
          // The failure is tested first because `reply` is null then. An empty reply is no success
          // here, as there would be no match to return.
          if (!failure && reply->kind != Incoming::Kind::Match)
            failure = Failure(SocketErrorKind::ProtocolError, "The server did not answer the join with a match.");
          if (failure) source.TrySetException(failure);
          else source.TrySetResult(reply->match);
          busy.reset();
        });
  });
  return task;
}

// Any reply but an error completes the task; its content is not looked at.
Task<> Socket::LeaveMatchAsync(std::string matchId) {
  TaskCompletionSource<> source;
  Task<> task = source.GetTask();
  impl_->Post([matchId = std::move(matchId), source, busy = NetActivity::Begin()](Impl& impl) mutable {
    impl.Request([matchId](const std::string& cid) { return RealtimeCodec::MatchLeave(cid, matchId); },
                 [source, busy = std::move(busy)](const Incoming*, std::exception_ptr failure) mutable {
                   if (failure) source.TrySetException(failure);
                   else source.TrySetResult();
                   busy.reset();
                 });
  });
  return task;
}

// Completes when the message has been written, since the server sends no answer to it. The request
// timeout does not apply.
Task<> Socket::SendMatchStateAsync(std::string matchId, int64_t opCode, std::string state,
                                   std::vector<UserPresence> presences) {
  TaskCompletionSource<> source;
  Task<> task = source.GetTask();
  // No cid is needed, so the envelope is built on the caller's thread, and an error thrown while
  // building it would reach the caller directly.
  std::string text = RealtimeCodec::MatchDataSend(matchId, opCode, state, presences);
  impl_->Post([text = std::move(text), source, busy = NetActivity::Begin()](Impl& impl) mutable {
    impl.Send(std::move(text), [source, busy = std::move(busy)](std::exception_ptr failure) mutable {
      if (failure) source.TrySetException(failure);
      else source.TrySetResult();
      busy.reset();
    });
  });
  return task;
}

}  // namespace engine::net

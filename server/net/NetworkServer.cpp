#include "server/net/NetworkServer.h"

#include <cctype>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <stdexcept>
#include <thread>
#include <unordered_set>
#include <vector>

#include "server/core/ServerLog.h"
#include "server/net/INetworkHandler.h"

namespace DevServer {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr size_t kBodyLimit = 256 * 1024;  // the request size Nakama allows

class Closable;

// The connections that are open, so that Stop can close them. Each one is
// added when it is made and removes itself when it goes.
class OpenConnections {
 public:
  void Add(Closable* c) { open_.insert(c); }
  void Remove(Closable* c) { open_.erase(c); }
  std::vector<Closable*> All() const { return {open_.begin(), open_.end()}; }

 private:
  std::unordered_set<Closable*> open_;
};

class Closable {
 public:
  explicit Closable(OpenConnections& open) : open_(open) { open_.Add(this); }
  virtual ~Closable() { open_.Remove(this); }
  Closable(const Closable&) = delete;
  Closable& operator=(const Closable&) = delete;
  virtual void Shutdown() = 0;

 private:
  OpenConnections& open_;
};

HttpRequest Convert(const http::request<http::string_body>& req) {
  HttpRequest out;
  out.method = std::string(req.method_string());
  out.SetTarget(std::string(req.target()));
  for (const auto& field : req) {
    std::string name(field.name_string());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.headers[name] = std::string(field.value());
  }
  out.body = req.body();
  return out;
}

}  // namespace

struct NetworkServer::Impl {
  Impl(INetworkHandler& h, ServerLog& l, size_t max, size_t outMessages, size_t outBytes)
      : handler(h), log(l), maxMessageBytes(max), maxOutgoingMessages(outMessages), maxOutgoingBytes(outBytes) {}

  INetworkHandler& handler;
  ServerLog& log;
  size_t maxMessageBytes;
  size_t maxOutgoingMessages;
  size_t maxOutgoingBytes;
  // Before the context: the connections its handlers still hold go with it.
  OpenConnections open;
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  std::thread thread;
  bool stopping = false;
  std::function<void()> idle;

  void Accept();
  // Handlers as they come. After work the thread watches for more for a
  // short while before it sleeps, so that a client's next message (the bet
  // after the join, the ping after the ping) is taken without a wake-up.
  // Watching pays only while the next message comes within the watch (on a
  // busy machine it comes later, and the watch only takes the processor from
  // others): after a watch that saw nothing the thread sleeps at once, and
  // every 16th time watches again.
  void Run() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kWatchAfterWork = std::chrono::microseconds(250);
    auto lastWork = Clock::now();
    bool watching = true;
    int sleepsSinceMiss = 0;
    while (!io.stopped()) {
      if (io.poll() > 0) {
        lastWork = Clock::now();
        watching = true;
        continue;
      }
      if (io.stopped()) return;
      if (watching && Clock::now() - lastWork < kWatchAfterWork) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
        continue;
      }
      if (idle) {
        try {
          idle();
        } catch (const std::exception& e) {
          log.Error(std::string("Idle work failed: ") + e.what());
        }
        if (io.poll() > 0) {
          lastWork = Clock::now();
          continue;
        }
      }
      if (io.run_one() == 0) return;
      lastWork = Clock::now();
      // Woken after a watch that saw nothing: no watch until more work is
      // found waiting, or for a new try every 16th time.
      watching = ++sleepsSinceMiss % 16 == 0;
    }
  }
};

namespace {

class WsConnection : public Closable, public ISocketConnection, public std::enable_shared_from_this<WsConnection> {
 public:
  WsConnection(NetworkServer::Impl& server, tcp::socket socket)
      : Closable(server.open), server_(server), ws_(std::move(socket)) {}

  void Start(http::request<http::string_body> req, HttpRequest request) {
    websocket::stream_base::timeout timeout;
    timeout.handshake_timeout = 30s;
    // Silence is watched here (WatchSilence), not by the stream, which would
    // set its timer again for every message.
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws_.set_option(timeout);
    ws_.read_message_max(server_.maxMessageBytes);
    ws_.control_callback([this](websocket::frame_type, beast::string_view) { Heard(); });
    ws_.async_accept(req, [self = shared_from_this(), request = std::move(request)](beast::error_code ec) {
      if (ec) return;
      self->open_ = true;
      self->Heard();
      self->WatchSilence();
      self->server_.handler.OnSocketOpen(request, self);
      self->Read();
      self->Flush();
    });
  }

  void Send(std::string text) override {
    if (closing_ || finished_) return;
    if (queue_.size() >= server_.maxOutgoingMessages || queuedBytes_ + text.size() > server_.maxOutgoingBytes) {
      // As the protocol server does: a client that does not read loses its session.
      server_.log.Warning("Closing a socket: its outgoing queue is full");
      // The message under way keeps its buffer until its write ends.
      closing_ = true;
      Shutdown();
      return;
    }
    queuedBytes_ += text.size();
    queue_.push_back(std::move(text));
    Flush();
  }

  void Close() override {
    if (closing_ || finished_) return;
    closing_ = true;
    if (!writing_) DoClose();
  }

  void Shutdown() override {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec) {
      Finish();
      return;
    }
    Heard();
    if (!ws_.got_text()) {
      server_.log.Warning("Closing a socket: received unexpected WebSocket message type");
      buffer_.consume(buffer_.size());
      Close();
      Read();
      return;
    }
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    if (!closing_) {
      try {
        server_.handler.OnSocketText(*this, text);
      } catch (const std::exception& e) {
        server_.log.Error(std::string("Socket message failed: ") + e.what());
        Close();
      }
    }
    Read();
  }

  // One write at a time: a due Ping first, then the queued messages, then
  // the close once nothing is left.
  void Flush() {
    if (!open_ || writing_ || finished_) return;
    if (pingDue_) {
      pingDue_ = false;
      writing_ = true;
      ws_.async_ping({}, [self = shared_from_this()](beast::error_code ec) {
        self->writing_ = false;
        if (!ec) self->WriteNext();
      });
      return;
    }
    if (queue_.empty()) return;
    writing_ = true;
    ws_.text(true);
    ws_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
      self->writing_ = false;
      if (ec) return;  // the read side sees the failure too
      if (self->queue_.empty()) return;
      self->queuedBytes_ -= std::min(self->queuedBytes_, self->queue_.front().size());
      self->queue_.pop_front();
      self->WriteNext();
    });
  }

  void WriteNext() {
    if (pingDue_ || !queue_.empty()) Flush();
    else if (closing_) DoClose();
  }

  // Any frame from the client.
  void Heard() {
    heard_ = std::chrono::steady_clock::now();
    pingSent_ = false;
  }

  // A Ping after 15 s without a frame from the client, the socket dropped
  // after 30 s. One timer per socket, set again only when it goes off.
  void WatchSilence() {
    if (finished_) return;
    const auto silent = std::chrono::steady_clock::now() - heard_;
    if (silent >= kDropAfter) {
      Shutdown();
      return;
    }
    if (silent >= kPingAfter && !pingSent_) {
      pingSent_ = true;
      pingDue_ = true;
      Flush();
    }
    silence_.expires_at(heard_ + (silent >= kPingAfter ? kDropAfter : kPingAfter));
    silence_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->WatchSilence();
    });
  }

  void DoClose() {
    if (!open_) {
      Shutdown();
      return;
    }
    writing_ = true;
    ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
      self->writing_ = false;
    });
  }

  void Finish() {
    if (finished_) return;
    finished_ = true;
    silence_.cancel();
    queue_.clear();
    queuedBytes_ = 0;
    if (open_) server_.handler.OnSocketClosed(*this);
  }

  static constexpr auto kPingAfter = 15s;
  static constexpr auto kDropAfter = 30s;

  NetworkServer::Impl& server_;
  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer silence_{ws_.get_executor()};
  std::chrono::steady_clock::time_point heard_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  size_t queuedBytes_ = 0;
  bool open_ = false, writing_ = false, closing_ = false, finished_ = false;
  bool pingDue_ = false, pingSent_ = false;
};

class HttpConnection : public Closable, public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(NetworkServer::Impl& server, tcp::socket socket)
      : Closable(server.open), server_(server), stream_(std::move(socket)) {}

  void Read() {
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    stream_.expires_after(60s);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

  void Shutdown() override {
    beast::error_code ec;
    stream_.socket().close(ec);
  }

 private:
  void OnRead(beast::error_code ec) {
    if (ec == http::error::body_limit) {
      HttpResponse tooLarge{413, "application/json", R"({"code":3,"message":"Request is too large."})", {}};
      Write(tooLarge, false, 11);
      return;
    }
    if (ec) {
      Shutdown();
      return;
    }
    http::request<http::string_body> req = parser_->release();
    HttpRequest request = Convert(req);
    if (websocket::is_upgrade(req)) {
      std::optional<HttpResponse> refusal = server_.handler.CheckUpgrade(request);
      if (refusal) {
        Write(*refusal, false, req.version());
        return;
      }
      stream_.expires_never();
      auto ws = std::make_shared<WsConnection>(server_, stream_.release_socket());
      ws->Start(std::move(req), std::move(request));
      return;
    }
    HttpResponse response;
    try {
      response = server_.handler.HandleHttp(request);
    } catch (const std::exception& e) {
      server_.log.Error(std::string("Request failed: ") + request.method + " " + request.path + ": " + e.what());
      response = HttpResponse{500, "application/json", R"({"code":13,"message":"Internal server error."})", {}};
    }
    Write(response, req.keep_alive(), req.version());
  }

  void Write(const HttpResponse& out, bool keepAlive, unsigned version) {
    response_ = {};
    response_.result(static_cast<http::status>(out.status));
    response_.version(version);
    if (!out.contentType.empty()) response_.set(http::field::content_type, out.contentType);
    for (const auto& [name, value] : out.headers) response_.set(name, value);
    response_.body() = out.body;
    response_.keep_alive(keepAlive);
    response_.prepare_payload();
    http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
      if (ec || !keepAlive || self->server_.stopping) {
        beast::error_code ignored;
        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      self->Read();
    });
  }

  NetworkServer::Impl& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
};

}  // namespace

void NetworkServer::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec || stopping) return;
    // Small answers go out at once, not held for the client's acknowledgement.
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    auto connection = std::make_shared<HttpConnection>(*this, std::move(socket));
    connection->Read();
    Accept();
  });
}

NetworkServer::NetworkServer(INetworkHandler& handler, ServerLog& log, size_t maxMessageBytes,
                             size_t maxOutgoingMessages, size_t maxOutgoingBytes)
    : impl_(std::make_unique<Impl>(handler, log, maxMessageBytes, maxOutgoingMessages, maxOutgoingBytes)) {}

NetworkServer::~NetworkServer() { Stop(); }

int NetworkServer::Start(int port) {
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
  beast::error_code ec;
  impl_->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) impl_->acceptor.bind(endpoint, ec);
  if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
  const int bound = impl_->acceptor.local_endpoint().port();
  impl_->Accept();
  impl_->thread = std::thread([this] { impl_->Run(); });
  return bound;
}

void NetworkServer::SetIdleHandler(std::function<void()> idle) { impl_->idle = std::move(idle); }

void NetworkServer::Post(double delaySeconds, std::function<void()> action) {
  if (delaySeconds <= 0) {
    asio::post(impl_->io, std::move(action));
    return;
  }
  auto timer = std::make_shared<asio::steady_timer>(impl_->io);
  timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(delaySeconds)));
  timer->async_wait([timer, action = std::move(action)](const beast::error_code& ec) {
    if (!ec) action();
  });
}

void NetworkServer::Stop() {
  if (!impl_->thread.joinable()) return;
  asio::post(impl_->io, [this] {
    impl_->stopping = true;
    beast::error_code ec;
    impl_->acceptor.close(ec);
    for (Closable* c : impl_->open.All()) c->Shutdown();
  });
  impl_->thread.join();
}

}  // namespace DevServer

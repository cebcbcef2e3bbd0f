/*
 * Runs a blocking WebSocket echo on a loopback port picked by the system: one thread accepts, and
 * each connection gets a further thread that sends back what it reads until a read or write
 * throws. The client blocks in the same way, one message at a time. The server's destructor joins
 * those threads, so clients have to be closed before it runs.
 */
#include "bench/support/EchoServer.h"

#include <atomic>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <thread>
#include <vector>

namespace bench_support {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

}  // namespace

struct EchoServer::Impl {
  asio::io_context io;
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  std::thread thread;
  std::vector<std::thread> connections;
  std::atomic<bool> stopping{false};
};

EchoServer::EchoServer() : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.thread = std::thread([&s] {
    for (;;) {
      beast::error_code ec;
      tcp::socket socket(s.io);
      s.acceptor.accept(socket, ec);
      if (ec || s.stopping) return;
      s.connections.emplace_back([socket = std::move(socket)]() mutable {
        try {
          websocket::stream<tcp::socket> ws(std::move(socket));
          ws.accept();
          beast::flat_buffer buffer;
          for (;;) {
            ws.read(buffer);
            // The reply keeps the kind of the message just read, text or binary.
            ws.text(ws.got_text());
            ws.write(buffer.data());
            // Reads append to the buffer, so without this an echo would carry the earlier messages
            // as well.
            buffer.consume(buffer.size());
          }
        } catch (const std::exception&) {
        }
      });
    }
  });
}

EchoServer::~EchoServer() {
  Impl& s = *impl_;
  // The flag is set before the connection that wakes the blocked accept, so the loop returns
  // instead of serving it. Once that thread is joined nothing adds to `connections`, which can
  // then be walked without a lock.
  s.stopping = true;
  beast::error_code ec;
  tcp::socket poke(s.io);
  poke.connect(s.acceptor.local_endpoint(), ec);
  s.thread.join();
  // Each connection ends when its client has closed it.
  for (auto& t : s.connections) t.join();
}

int EchoServer::port() const { return impl_->acceptor.local_endpoint().port(); }

struct EchoClient::Impl {
  asio::io_context io;
  websocket::stream<tcp::socket> ws{io};
  beast::flat_buffer buffer;
};

EchoClient::EchoClient(int port) : impl_(std::make_unique<Impl>()) {
  impl_->ws.next_layer().connect(
      tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
  impl_->ws.handshake("127.0.0.1", "/ws");
  impl_->ws.text(true);
}

EchoClient::~EchoClient() {
  beast::error_code ec;
  impl_->ws.close(websocket::close_code::normal, ec);
}

void EchoClient::RoundTrip(const std::string& message) {
  impl_->ws.write(asio::buffer(message));
  impl_->ws.read(impl_->buffer);
  impl_->buffer.consume(impl_->buffer.size());
}

std::string EchoToken() {
  return "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiJ1IiwidXNuIjoibiIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
}

}  // namespace bench_support

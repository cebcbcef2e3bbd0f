// One RPC round trip ("ping") through our client, side by side with a bare
// WebSocket echo on the same loopback: a plain Beast client and server that
// only move the same bytes. Our client's round trip goes main thread ->
// network thread -> server -> network thread -> main thread; it is measured
// against the echo server (the client's own cost) and against the
// development server (the game's real path).
#include <benchmark/benchmark.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/ServerProcess.h"
#include "platform/engine/async/MainThread.h"
#include "platform/net/client/Client.h"
#include "platform/net/client/NetActivity.h"
#include "platform/net/realtime/Socket.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// A WebSocket server that sends every text message back, one thread per connection.
class EchoServer {
 public:
  EchoServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] {
      for (;;) {
        beast::error_code ec;
        tcp::socket socket(io_);
        acceptor_.accept(socket, ec);
        if (ec || stopping_) return;
        connections_.emplace_back([s = std::move(socket)]() mutable {
          try {
            websocket::stream<tcp::socket> ws(std::move(s));
            ws.set_option(websocket::stream_base::decorator([](websocket::response_type&) {}));
            ws.accept();
            beast::flat_buffer buffer;
            for (;;) {
              ws.read(buffer);
              ws.text(ws.got_text());
              ws.write(buffer.data());
              buffer.consume(buffer.size());
            }
          } catch (const std::exception&) {
          }
        });
      }
    });
  }
  ~EchoServer() {
    stopping_ = true;
    beast::error_code ec;
    tcp::socket poke(io_);
    poke.connect(acceptor_.local_endpoint(), ec);
    thread_.join();
    // Each connection ends when its client has closed it.
    for (auto& t : connections_) t.join();
  }
  int port() const { return port_; }

 private:
  asio::io_context io_;
  tcp::acceptor acceptor_;
  std::thread thread_;
  std::vector<std::thread> connections_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

// The token the echo never checks: a JWT whose payload the client can read.
std::string FakeToken() {
  return "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJ1aWQiOiJ1IiwidXNuIjoibiIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln";
}

template <class T>
bool Wait(const engine::Task<T>& task) {
  // The main thread sleeps until the network has handed over the answer, as
  // the scripted front end does, then runs it.
  for (int rounds = 0; !task.IsCompleted(); ++rounds) {
    engine::net::NetActivity::WaitIdle(10);
    engine::MainThread::Drain();
    if (rounds > 1000000) return false;
  }
  return !task.IsFaulted();
}

void BM_EchoRoundTrip_BareWebSocket(benchmark::State& state) {
  EchoServer echo;
  asio::io_context io;
  websocket::stream<tcp::socket> ws(io);
  ws.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(echo.port())));
  ws.handshake("127.0.0.1", "/ws");
  ws.text(true);
  const std::string message = R"({"cid":"1","rpc":{"id":"ping","payload":"{}"}})";
  beast::flat_buffer buffer;
  for (auto _ : state) {
    ws.write(asio::buffer(message));
    ws.read(buffer);
    buffer.consume(buffer.size());
  }
  beast::error_code ec;
  ws.close(websocket::close_code::normal, ec);
}
BENCHMARK(BM_EchoRoundTrip_BareWebSocket)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RpcRoundTrip_OurClient_Echo(benchmark::State& state) {
  EchoServer echo;
  auto socket = std::make_shared<engine::net::Socket>("http", "127.0.0.1", echo.port(), 0, 10);
  if (!Wait(socket->ConnectAsync(engine::net::Session(FakeToken()), false, 10)))
    return state.SkipWithError("no connection to the echo");
  for (auto _ : state)
    if (!Wait(socket->RpcAsync("ping", "{}"))) return state.SkipWithError("the round trip failed");
}
BENCHMARK(BM_RpcRoundTrip_OurClient_Echo)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RpcRoundTrip_OurClient_DevServer(benchmark::State& state) {
  bench_support::ServerProcess server(HOTEL_SERVER_BINARY);
  if (!server.ok()) return state.SkipWithError("the server did not start");
  engine::net::Client client("http", "127.0.0.1", server.port(), "gamesrvkey", 10);
  auto login = client.AuthenticateDeviceAsync("bench-roundtrip-device");
  if (!Wait(login)) return state.SkipWithError("no login");
  auto socket = client.NewSocket(0, 10);
  if (!Wait(socket->ConnectAsync(login.Result(), false, 10))) return state.SkipWithError("no socket");
  for (auto _ : state)
    if (!Wait(socket->RpcAsync("ping", "{}"))) return state.SkipWithError("the round trip failed");
}
BENCHMARK(BM_RpcRoundTrip_OurClient_DevServer)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Opens a WebSocket to a server on this machine and exchanges messages over it through blocking
 * calls. Incoming messages pass through Read(), which keeps at most one asynchronous read going
 * and drives the io_context until that read ends or the wait is over. Request() picks out its
 * reply by cid and queues the other messages in pushes_, which Next() empties before it reads
 * again.
 */
#include "tests/server/support/TestSocket.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace server_test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

}  // namespace

struct TestSocket::Impl {
  asio::io_context io;
  websocket::stream<beast::tcp_stream> ws{io};
  beast::flat_buffer buffer;
  // `reading` marks a read still under way, `done` a finished one not yet handed out. `failed` is
  // not cleared again: after a read error the socket gives no more messages.
  bool reading = false, done = false, failed = false;
  std::string text;

  bool RunUntil(std::chrono::steady_clock::time_point deadline, const bool& flag) {
    while (!flag && std::chrono::steady_clock::now() < deadline) {
      // A context that ran out of work counts as stopped and would run nothing more without a
      // restart. If it is stopped again after this turn, nothing is left that could set the flag,
      // so the loop ends before the deadline.
      io.restart();
      if (io.run_one_until(deadline) == 0 && io.stopped() && !flag) break;
    }
    return flag;
  }
};

TestSocket::TestSocket(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TestSocket::~TestSocket() {
  if (!impl_) return;
  beast::error_code ec;
  // The TCP socket is closed without a WebSocket closing handshake, so the destructor does not
  // wait for the server.
  beast::get_lowest_layer(impl_->ws).socket().close(ec);
}

std::unique_ptr<TestSocket> TestSocket::Open(int port, const std::string& query, int* status) {
  auto impl = std::make_unique<Impl>();
  bool finished = false, ok = false;
  websocket::response_type response;
  auto& lowest = beast::get_lowest_layer(impl->ws);
  lowest.expires_after(std::chrono::seconds(10));
  lowest.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
                       [&](beast::error_code ec) {
                         if (ec) {
                           finished = true;
                           return;
                         }
                         impl->ws.async_handshake(response, "127.0.0.1", "/ws?" + query, [&](beast::error_code ec) {
                           ok = !ec;
                           finished = true;
                         });
                       });
  impl->RunUntil(std::chrono::steady_clock::now() + std::chrono::seconds(10), finished);
  if (status) *status = response.result_int();
  if (!ok) return nullptr;
  // Without this the ten seconds given to connecting would also cut off later reads; from here on
  // each Read() has its own wait.
  lowest.expires_never();
  impl->ws.text(true);
  return std::unique_ptr<TestSocket>(new TestSocket(std::move(impl)));
}

void TestSocket::SendText(const std::string& text) {
  beast::error_code ec;
  impl_->ws.text(true);
  impl_->ws.write(asio::buffer(text), ec);
}

bool TestSocket::TrySendText(const std::string& text) {
  beast::error_code ec;
  impl_->ws.text(true);
  impl_->ws.write(asio::buffer(text), ec);
  return !ec;
}

void TestSocket::SendBinary(const std::string& bytes) {
  beast::error_code ec;
  impl_->ws.binary(true);
  impl_->ws.write(asio::buffer(bytes), ec);
  // Text mode is put back because the setting stays with the stream for later messages.
  impl_->ws.text(true);
}

std::optional<Json> TestSocket::Read(std::chrono::milliseconds wait) {
  Impl& s = *impl_;
  if (s.failed) return std::nullopt;
  // A read that outlasts an earlier wait is still under way, and this call goes on waiting for it.
  // Its handler may therefore run in a later call, which is why its state lives in Impl and not in
  // locals.
  if (!s.reading) {
    s.reading = true;
    s.done = false;
    s.ws.async_read(s.buffer, [&s](beast::error_code ec, size_t) {
      s.reading = false;
      s.done = true;
      if (ec) {
        s.failed = true;
        return;
      }
      s.text = beast::buffers_to_string(s.buffer.data());
      // async_read appends to the buffer, so the finished message is removed before the next one
      // arrives.
      s.buffer.consume(s.buffer.size());
    });
  }
  if (!s.RunUntil(std::chrono::steady_clock::now() + wait, s.done) || s.failed) return std::nullopt;
  s.done = false;
  return Json::parse(s.text, nullptr, false);
}

Json TestSocket::Request(Json envelope) {
  const std::string cid = std::to_string(nextCid_++);
  envelope["cid"] = cid;
  SendText(envelope.dump());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    auto message = Read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    if (!message) break;
    if (message->contains("cid") && (*message)["cid"] == cid) return *message;
    // Anything else is kept, including a late reply to a request that already timed out.
    pushes_.push_back(*message);
  }
  return Json();
}

std::optional<Json> TestSocket::Next(std::chrono::milliseconds wait) {
  if (!pushes_.empty()) {
    Json front = pushes_.front();
    pushes_.pop_front();
    return front;
  }
  return Read(wait);
}

bool TestSocket::ClosedByServer(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // A close shows only as a failed read, so messages are read until one fails. Those that arrive
  // before it are kept for Next().
  while (!impl_->failed && std::chrono::steady_clock::now() < deadline) {
    auto message = Read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    if (message) pushes_.push_back(*message);
  }
  return impl_->failed;
}

}  // namespace server_test

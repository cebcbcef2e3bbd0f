#include "tests/server/support/TestClient.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>

namespace server_test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

}  // namespace

Json HttpReply::json() const {
  // With exceptions switched off, a body that is not JSON gives a discarded value instead of a
  // throw.
  Json j = Json::parse(body, nullptr, false);
  return j;
}

// Three bytes become four characters of 6 bits each, and '=' fills the places of missing bytes.
// The two bytes of "k:" give the indexes 26, 51 and 40, so the result is "azo=".
std::string TestClient::Base64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
  }
  return out;
}

HttpReply TestClient::Send(const std::string& method, const std::string& target, const std::string& body,
                           const std::map<std::string, std::string>& headers) const {
  asio::io_context io;
  beast::tcp_stream stream(io);
  HttpReply reply;
  http::request<http::string_body> req{http::string_to_verb(method), target, 11};
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::content_type, "application/json");
  req.set(http::field::accept, "application/json");
  for (const auto& [name, value] : headers) req.set(name, value);
  req.body() = body;
  // This derives the Content-Length from the body, so it has to follow the body's assignment.
  req.prepare_payload();
  beast::flat_buffer buffer;
  http::response<http::string_body> res;
  // The limit is set once and covers connect, write and read together. When it passes, the pending
  // step ends with an error and the status stays 0.
  stream.expires_after(std::chrono::seconds(10));
  // The handlers hold references to the locals above. That works because io.run() returns only
  // when no handler is left to run.
  stream.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)),
                       [&](beast::error_code ec) {
                         if (ec) return;
                         http::async_write(stream, req, [&](beast::error_code ec, size_t) {
                           if (ec) return;
                           http::async_read(stream, buffer, res, [&](beast::error_code ec, size_t) {
                             if (ec) return;
                             reply.status = res.result_int();
                             reply.body = res.body();
                             for (const auto& field : res) {
                               std::string name(field.name_string());
                               for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                               // Of a header sent several times, the last value stays.
                               reply.headers[name] = std::string(field.value());
                             }
                           });
                         });
                       });
  io.run();
  return reply;
}

HttpReply TestClient::WithKey(const std::string& method, const std::string& target, const std::string& body,
                              const std::string& serverKey) const {
  return Send(method, target, body, {{"Authorization", "Basic " + Base64(serverKey + ":")}});
}

HttpReply TestClient::WithToken(const std::string& method, const std::string& target, const std::string& body,
                                const std::string& token) const {
  return Send(method, target, body, {{"Authorization", "Bearer " + token}});
}

}  // namespace server_test

#pragma once
// A small HTTP client of the tests: one request per call over loopback, with
// a time limit, so a server that does not answer fails the test instead of hanging it.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace server_test {

using Json = nlohmann::json;

struct HttpReply {
  int status = 0;  // 0: no answer in time
  std::string body;
  std::map<std::string, std::string> headers;  // lowercase names
  Json json() const;
};

class TestClient {
 public:
  explicit TestClient(int port) : port_(port) {}
  HttpReply Send(const std::string& method, const std::string& target, const std::string& body,
                 const std::map<std::string, std::string>& headers = {}) const;
  HttpReply WithKey(const std::string& method, const std::string& target, const std::string& body,
                    const std::string& serverKey = "gamesrvkey") const;
  HttpReply WithToken(const std::string& method, const std::string& target, const std::string& body,
                      const std::string& token) const;

  static std::string Base64(const std::string& bytes);

 private:
  int port_;
};

}  // namespace server_test

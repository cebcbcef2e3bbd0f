#pragma once
// The server's functions, called by id over HTTP (/v2/rpc/{id}) and over the
// socket (rpc). Ids are looked up in lower case.
#include <functional>
#include <map>
#include <string>

namespace DevServer {

struct RpcContext {
  std::string userId, username, sessionId;  // sessionId empty over HTTP
  std::map<std::string, std::string> vars;
};

struct RpcResult {
  std::string payload;
  int code = 0;  // gRPC status code of a failure; 0 done
  std::string message;

  static RpcResult Ok(std::string payload) { return {std::move(payload), 0, {}}; }
  static RpcResult Fail(int code, std::string message) { return {{}, code, std::move(message)}; }
};

using RpcFunction = std::function<RpcResult(const RpcContext& context, const std::string& payload)>;

class RpcRegistry {
 public:
  void Register(const std::string& id, RpcFunction fn);
  const RpcFunction* Find(const std::string& id) const;

  static std::string Lower(std::string text);

 private:
  std::map<std::string, RpcFunction> functions_;
};

}  // namespace DevServer

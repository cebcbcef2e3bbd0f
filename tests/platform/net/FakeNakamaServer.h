#pragma once
// A small game server on loopback for the client tests: the HTTP API and the
// realtime socket of the subset the game uses, on an ephemeral port, run on
// a thread of its own. It records what it received and can be told to stay
// silent, to hang, to push messages and to drop connections.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net_test {

class FakeNakamaServer {
 public:
  struct HttpRequest {
    std::string method;
    std::string path;  // decoded
    std::multimap<std::string, std::string> query;  // decoded
    std::string authorization;
    std::string body;

    std::string Query(const std::string& key) const {
      auto it = query.find(key);
      return it == query.end() ? std::string() : it->second;
    }
  };

  // What a server function answers: a result, an error (code, message), or
  // nothing until ReleaseDeferred.
  struct RpcAnswer {
    std::string payload;
    int errorCode = -1;
    std::string errorMessage;
    bool defer = false;
    bool silent = false;  // never answered

    static RpcAnswer Result(std::string payload) {
      RpcAnswer answer;
      answer.payload = std::move(payload);
      return answer;
    }
    static RpcAnswer Error(int code, std::string message) {
      RpcAnswer answer;
      answer.errorCode = code;
      answer.errorMessage = std::move(message);
      return answer;
    }
    static RpcAnswer Deferred(std::string payload) {
      RpcAnswer answer = Result(std::move(payload));
      answer.defer = true;
      return answer;
    }
    static RpcAnswer Silent() {
      RpcAnswer answer;
      answer.silent = true;
      return answer;
    }
  };
  using RpcFunction = std::function<RpcAnswer(const std::string& payload)>;

  FakeNakamaServer();
  ~FakeNakamaServer();
  FakeNakamaServer(const FakeNakamaServer&) = delete;
  FakeNakamaServer& operator=(const FakeNakamaServer&) = delete;

  int Port() const;

  // A JWT of these claims (signature not real); `vars` go into "vrs".
  static std::string MakeToken(const std::string& userId, const std::string& username, int64_t expireTime,
                               const std::map<std::string, std::string>& vars = {});

  // Set-up; safe before and while clients talk to it.
  void SetServerKey(const std::string& key);
  void SetTokenExpireTime(int64_t unixSeconds);
  void AddFunction(const std::string& id, RpcFunction function);
  void PutObject(const std::string& collection, const std::string& key, const std::string& userId,
                 const std::string& value, int permissionRead = 1);
  void AddLeaderboard(const std::string& id);
  void AddMatch(const std::string& matchId);
  void SetHangHttp(bool hang);          // HTTP requests get no answer
  void SetHangUpgrades(bool hang);      // socket upgrades get no answer
  // A user known by device, with the token the server accepts for it.
  std::string RegisterUser(const std::string& deviceId, const std::string& userId, const std::string& username);

  // What arrived.
  std::vector<HttpRequest> HttpRequests() const;
  std::vector<std::string> SocketMessages() const;  // envelopes received, in order
  std::vector<std::string> UpgradeTargets() const;
  int PingFrames() const;
  int OpenSockets() const;

  // Bounded wait (real time) for something the server observes.
  bool WaitFor(const std::function<bool()>& condition, double seconds = 10) const;

  // Pushes an envelope to every open socket.
  void Push(const std::string& envelope);
  // Sends the deferred replies, last deferred first.
  void ReleaseDeferredReversed();
  // Open sockets stop reading after their next message (pings go unanswered).
  void FreezeSockets();
  // Closes every socket with a close frame, or drops the connections.
  void CloseSockets();
  void DropSockets();

  struct Impl;  // shared with the connection classes of the source

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace net_test

#pragma once
// The game's own client of a slot match on the development server: a
// NakamaServer connected and registered as the start-up does, and the slot
// match client of one theme, joined. Spin() is a bet sent and its answer
// read and checked on the main thread. The server is to give new players
// chips for as many spins as a benchmark makes (ServerSettings). Answers are
// waited for by running the main thread's work, or as `wait` runs frames.
#include <functional>
#include <memory>
#include <string>

namespace GameServer {
class NakamaServer;
}
namespace Gameplay::Slots::Server {
class SlotsMatchMaking;
}

namespace bench_support {

class SpinClient {
 public:
  // The settings file of a server whose new players can spin for long.
  static constexpr const char* ServerSettings = R"({"startingChips": 2000000000})";

  // Runs the game until `done` holds, or gives up: false.
  using Wait = std::function<bool(const std::function<bool()>& done)>;

  SpinClient(int port, const std::string& deviceId, Wait wait = {});
  ~SpinClient();
  SpinClient(const SpinClient&) = delete;
  SpinClient& operator=(const SpinClient&) = delete;

  // Empty when the client is ready; else what went wrong.
  const std::string& error() const { return error_; }
  // One bet of one chip on 40 lines, waited for; false without an answer.
  bool Spin();

 private:
  bool WaitUntil(const std::function<bool()>& done) const;

  Wait wait_;
  std::shared_ptr<GameServer::NakamaServer> server_;
  std::shared_ptr<Gameplay::Slots::Server::SlotsMatchMaking> match_;
  int balance_ = -1;
  int answers_ = 0;
  std::string error_;
};

}  // namespace bench_support

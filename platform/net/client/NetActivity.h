#pragma once
// The library's requests whose answer has not yet been handed to the main
// thread: HTTP calls, socket connections and socket requests. A front end
// that runs the game on virtual time waits for them, so that a round trip
// takes no virtual time.
#include <memory>

namespace engine::net {

class NetActivity {
 public:
  // Counts one request while the token (or a copy of it) lives.
  static std::shared_ptr<void> Begin();
  // The same for an answer that may never come: it counts at most
  // `maxSeconds` of real time.
  static std::shared_ptr<void> BeginFor(double maxSeconds);
  static int Pending();
  // Waits, at most `maxSeconds` of real time, until nothing is pending; true
  // when nothing is.
  static bool WaitIdle(double maxSeconds);
};

}  // namespace engine::net

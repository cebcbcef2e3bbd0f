/*
 * Logs devices in through a window of requests that refills itself, then opens one socket per
 * session and waits until every connect has completed. Both waits pump the main thread's queue
 * through RunMainThreadUntil and give up after 120 seconds of real time.
 */
#include "bench/support/Crowd.h"

#include <functional>

#include "bench/support/MainThreadWait.h"
#include "platform/engine/async/Task.h"

namespace bench_support {

std::vector<engine::net::Session> Logins(engine::net::Client& client, const std::string& prefix, int total,
                                         int concurrent, bool& failed) {
  std::vector<engine::net::Session> sessions;
  sessions.reserve(static_cast<size_t>(total));
  int started = 0, finished = 0;
  // Each finished login starts the next, so at most `concurrent` are in flight: with total 5 and
  // concurrent 2, logins 0 and 1 start at once and 2 starts when either ends. A failed login
  // refills the window too, so `finished` can still reach `total`.
  std::function<void()> next = [&] {
    if (started >= total) return;
    const int i = started++;
    engine::Task<engine::net::Session> login = client.AuthenticateDeviceAsync(prefix + std::to_string(i));
    login.Then([&, login] {
      ++finished;
      if (login.IsFaulted()) failed = true;
      else sessions.push_back(login.Result());
      next();
    });
  };
  for (int i = 0; i < concurrent && i < total; ++i) next();
  if (!RunMainThreadUntil([&] { return finished == total; }, 120)) failed = true;
  return sessions;
}

std::vector<std::shared_ptr<engine::net::Socket>> IdleSockets(engine::net::Client& client, int count) {
  bool failed = false;
  const std::vector<engine::net::Session> sessions = Logins(client, "bench-idle-", count, 200, failed);
  if (failed) return {};
  std::vector<std::shared_ptr<engine::net::Socket>> sockets;
  std::vector<engine::Task<>> connects;
  for (const auto& session : sessions) {
    sockets.push_back(client.NewSocket(0, 30));
    connects.push_back(sockets.back()->ConnectAsync(session, false, 60));
  }
  const bool connected = RunMainThreadUntil(
      [&] {
        for (const auto& c : connects)
          if (!c.IsCompleted()) return false;
        return true;
      },
      120);
  if (!connected) return {};
  for (const auto& c : connects)
    if (c.IsFaulted()) return {};
  return sockets;
}

}  // namespace bench_support

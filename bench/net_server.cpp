// The development server under load from our client library, with the server
// in a process of its own: device logins per second (new accounts), socket
// RPCs ("ping") per second, and the server's memory per connected socket, at
// 1, 100 and 10,000 concurrent clients.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Crowd.h"
#include "bench/support/MainThreadWait.h"
#include "bench/support/ServerProcess.h"
#include "platform/engine/async/Task.h"
#include "platform/net/client/Client.h"
#include "platform/net/realtime/Socket.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the main thread's queued work running while it waits, since the client's tasks complete
// there. The callers take false to mean that the time ran out before done() held.
bool Pump(const std::function<bool()>& done, double seconds = 120) {
  return bench_support::RunMainThreadUntil(done, seconds);
}

// The run number keeps the device ids of one run apart from those of the next, so run 0 uses
// "bench-device-0-" and run 1 "bench-device-1-".
std::string DevicePrefix(int run) { return "bench-device-" + std::to_string(run) + "-"; }

// The client is declared after the server and is therefore destroyed first, while the process it
// talks to still exists.
struct Load {
  std::unique_ptr<bench_support::ServerProcess> server;
  std::unique_ptr<engine::net::Client> client;
};

// Leaves client null when the server did not come up, so a caller has to test load.client before
// using either member.
Load Start() {
  Load load;
  load.server = std::make_unique<bench_support::ServerProcess>(HOTEL_SERVER_BINARY);
  if (load.server->ok())
    load.client = std::make_unique<engine::net::Client>("http", "127.0.0.1", load.server->port(), "gamesrvkey", 30);
  return load;
}

void BM_ServerLogins(benchmark::State& state) {
  const int concurrent = static_cast<int>(state.range(0));
  // At least as many logins as clients: 2,000 at 1 and at 100 clients, 10,000 at 10,000.
  const int total = std::max(2000, concurrent);
  Load load = Start();
  if (!load.client) return state.SkipWithError("the server did not start");
  int run = 0;
  for (auto _ : state) {
    bool failed = false;
    const double cpuBefore = load.server->CpuSeconds();
    const auto begin = Clock::now();
    // A fresh prefix on each pass, because repeated ids would log in to existing accounts instead
    // of creating new ones.
    bench_support::Logins(*load.client, DevicePrefix(run++), total, concurrent, failed);
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
    if (failed) return state.SkipWithError("a login failed");
    state.counters["logins_per_s"] = total / seconds;
    // The server's own cost, which the machine's load does not blur: its one thread could do 1e6 / this a second.
    state.counters["server_cpu_us_per_login"] = (load.server->CpuSeconds() - cpuBefore) * 1e6 / total;
  }
}
BENCHMARK(BM_ServerLogins)->Arg(1)->Arg(100)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ServerSocketRpcs(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  // Keeps the total at 20,000 pings for each registered size: 20,000 by one client, 200 by each of
  // 100, 2 by each of 10,000.
  const int perClient = std::max(2, 20000 / clients);
  Load load = Start();
  if (!load.client) return state.SkipWithError("the server did not start");
  bool failed = false;
  std::vector<engine::net::Session> sessions =
      bench_support::Logins(*load.client, DevicePrefix(0), clients, 200, failed);
  if (failed) return state.SkipWithError("a login failed");

  // Read after the logins, so that the memory the accounts take is not counted as the sockets'.
  const long before = load.server->ResidentBytes();
  std::vector<std::shared_ptr<engine::net::Socket>> sockets;
  std::vector<engine::Task<>> connects;
  // The connects are all started before any is waited for. Their tasks are kept so that each can
  // be checked for a fault once all are done.
  for (const auto& session : sessions) {
    sockets.push_back(load.client->NewSocket(0, 30));
    connects.push_back(sockets.back()->ConnectAsync(session, false, 60));
  }
  if (!Pump([&] {
        for (const auto& c : connects)
          if (!c.IsCompleted()) return false;
        return true;
      }))
    return state.SkipWithError("the sockets did not connect");
  for (const auto& c : connects)
    if (c.IsFaulted()) return state.SkipWithError("a socket did not connect");
  // Read before the first ping, so that the difference holds connected but idle sockets and not
  // the traffic's buffers.
  const long after = load.server->ResidentBytes();

  for (auto _ : state) {
    int done = 0;
    const int total = clients * perClient;
    // Each reply sends the next ping on its own socket, so a socket has one request under way at a
    // time and the load equals the number of clients. The reply, socket and left are copied
    // because this call may have returned when the continuation runs.
    std::function<void(size_t, int)> ping = [&](size_t socket, int left) {
      engine::Task<engine::net::RpcResult> reply = sockets[socket]->RpcAsync("ping", "{}");
      reply.Then([&, reply, socket, left] {
        // A failed reply is still counted in done. Otherwise the wait below would run to its time
        // limit instead of ending with the error.
        if (reply.IsFaulted()) failed = true;
        ++done;
        // The chain ends at left == 1: with perClient 2 the calls are ping(i, 2) and then ping(i,
        // 1).
        if (left > 1) ping(socket, left - 1);
      });
    };
    const double cpuBefore = load.server->CpuSeconds();
    const auto begin = Clock::now();
    for (size_t i = 0; i < sockets.size(); ++i) ping(i, perClient);
    if (!Pump([&] { return done == total; })) failed = true;
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
    if (failed) return state.SkipWithError("a ping failed");
    state.counters["rpcs_per_s"] = total / seconds;
    state.counters["server_cpu_us_per_rpc"] = (load.server->CpuSeconds() - cpuBefore) * 1e6 / total;
  }
  state.counters["server_bytes_per_socket"] = static_cast<double>(after - before) / clients;
  state.counters["server_rss_MB"] = after / 1e6;
  // The counters are already set, so a close that is slow or fails changes no result. The wait
  // lets the closes finish before the client and the server go.
  std::vector<engine::Task<>> closes;
  for (auto& s : sockets) closes.push_back(s->CloseAsync());
  Pump([&] {
    for (const auto& c : closes)
      if (!c.IsCompleted()) return false;
    return true;
  }, 30);
}
// Manual time reports just the ping phase set by SetIterationTime, leaving out logins and
// connects. One iteration is enough, as it already holds 20,000 pings.
BENCHMARK(BM_ServerSocketRpcs)->Arg(1)->Arg(100)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// A spin's round trip against the development server on loopback: the bet
// sent by the slot match client, answered by the server's slot match, read
// and checked on the main thread; with no other player on the server, and
// with 10,000 others whose sockets are open and idle. Beside it, in the same
// run, the bare socket RPC "ping" of the same client library
// (BM_RpcRoundTrip_OurClient_DevServer); BM_OnlineRoundTrips measures them in turns.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/run/VirtualFrameDriver.h"
#include "bench/support/Crowd.h"
#include "bench/support/ServerProcess.h"
#include "bench/support/SpinClient.h"
#include "platform/net/client/Client.h"

namespace {

void BM_SlotSpinRoundTrip_DevServer(benchmark::State& state) {
  bench_support::ServerProcess server(HOTEL_SERVER_BINARY, bench_support::SpinClient::ServerSettings);
  if (!server.ok()) return state.SkipWithError("the server did not start");
  engine::net::Client crowdClient("http", "127.0.0.1", server.port(), "gamesrvkey", 30);
  const auto idle = bench_support::IdleSockets(crowdClient, static_cast<int>(state.range(0)));
  if (static_cast<int64_t>(idle.size()) != state.range(0))
    return state.SkipWithError("the idle sockets did not connect");
  bench_support::SpinClient client(server.port(), "bench-slot-device-01");
  if (!client.error().empty()) return state.SkipWithError(client.error().c_str());
  const double cpuBefore = server.CpuSeconds();
  for (auto _ : state)
    if (!client.Spin()) return state.SkipWithError("no answer");
  state.counters["server_cpu_us"] = (server.CpuSeconds() - cpuBefore) * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SlotSpinRoundTrip_DevServer)
    ->ArgName("idle_sockets")
    ->Arg(0)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same spin played as a script plays it: frames of the scripted front end
// (which wait for the network before each frame) until the answer has been
// handled. The answer's frame runs as soon as the answer waits for the main thread.
void BM_ScriptedSpinRoundTrip_DevServer(benchmark::State& state) {
  bench_support::ServerProcess server(HOTEL_SERVER_BINARY, bench_support::SpinClient::ServerSettings);
  if (!server.ok()) return state.SkipWithError("the server did not start");
  App::VirtualFrameDriver driver;
  bench_support::SpinClient client(server.port(), "bench-slot-device-02", [&driver](const std::function<bool()>& done) {
    for (int frame = 0; frame < 1000 && !done(); ++frame) driver.Step();
    return done();
  });
  if (!client.error().empty()) return state.SkipWithError(client.error().c_str());
  for (auto _ : state)
    if (!client.Spin()) return state.SkipWithError("no answer");
}
BENCHMARK(BM_ScriptedSpinRoundTrip_DevServer)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// One RPC round trip ("ping") through our client, side by side with a bare
// WebSocket echo on the same loopback: a plain Beast client and server that
// only move the same bytes. Our client's round trip goes main thread ->
// network thread -> server -> network thread -> main thread; it is measured
// against the echo server (the client's own cost) and against the
// development server (the game's real path).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/EchoServer.h"
#include "bench/support/MainThreadWait.h"
#include "bench/support/ServerProcess.h"
#include "platform/net/client/Client.h"
#include "platform/net/realtime/Socket.h"

namespace {

template <class T>
bool Wait(const engine::Task<T>& task) {
  return bench_support::RunMainThreadUntil([&] { return task.IsCompleted(); }, 10) && !task.IsFaulted();
}

void BM_EchoRoundTrip_BareWebSocket(benchmark::State& state) {
  bench_support::EchoServer echo;
  bench_support::EchoClient client(echo.port());
  const std::string message = R"({"cid":"1","rpc":{"id":"ping","payload":"{}"}})";
  for (auto _ : state) client.RoundTrip(message);
}
BENCHMARK(BM_EchoRoundTrip_BareWebSocket)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RpcRoundTrip_OurClient_Echo(benchmark::State& state) {
  bench_support::EchoServer echo;
  auto socket = std::make_shared<engine::net::Socket>("http", "127.0.0.1", echo.port(), 0, 10);
  if (!Wait(socket->ConnectAsync(engine::net::Session(bench_support::EchoToken()), false, 10)))
    return state.SkipWithError("no connection to the echo");
  for (auto _ : state)
    if (!Wait(socket->RpcAsync("ping", "{}"))) return state.SkipWithError("the round trip failed");
}
BENCHMARK(BM_RpcRoundTrip_OurClient_Echo)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RpcRoundTrip_OurClient_DevServer(benchmark::State& state) {
  bench_support::ServerProcess server(HOTEL_SERVER_BINARY);
  if (!server.ok()) return state.SkipWithError("the server did not start");
  engine::net::Client client("http", "127.0.0.1", server.port(), "gamesrvkey", 10);
  auto login = client.AuthenticateDeviceAsync("bench-roundtrip-device");
  if (!Wait(login)) return state.SkipWithError("no login");
  auto socket = client.NewSocket(0, 10);
  if (!Wait(socket->ConnectAsync(login.Result(), false, 10))) return state.SkipWithError("no socket");
  const double cpuBefore = server.CpuSeconds();
  for (auto _ : state)
    if (!Wait(socket->RpcAsync("ping", "{}"))) return state.SkipWithError("the round trip failed");
  state.counters["server_cpu_us"] = (server.CpuSeconds() - cpuBefore) * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RpcRoundTrip_OurClient_DevServer)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

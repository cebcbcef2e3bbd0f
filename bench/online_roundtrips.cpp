// The online path's three round trips measured in turns, so that the load of
// a shared machine weighs on all of them alike: the bare loopback WebSocket
// echo, the socket RPC "ping" of our client library through the development
// server, and a spin (bet to checked answer) of the game's slot match client;
// with no other player on the server and with 10,000 idle sockets connected.
// Counters: the median and (min_) the fastest of each in µs, and the ratios
// the online path is held to (ping / echo, spin / ping) from the medians and,
// as min_, from the fastest of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Crowd.h"
#include "bench/support/EchoServer.h"
#include "bench/support/MainThreadWait.h"
#include "bench/support/ServerProcess.h"
#include "bench/support/SpinClient.h"
#include "platform/net/client/Client.h"
#include "platform/net/realtime/Socket.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

double Min(const std::vector<double>& samples) {
  return samples.empty() ? 0 : *std::min_element(samples.begin(), samples.end());
}

template <class F>
double Micros(F&& f, bool& ok) {
  const auto begin = Clock::now();
  ok = f() && ok;
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

void BM_OnlineRoundTrips(benchmark::State& state) {
  bench_support::EchoServer echoServer;
  bench_support::EchoClient bare(echoServer.port());
  bench_support::ServerProcess server(HOTEL_SERVER_BINARY, bench_support::SpinClient::ServerSettings);
  if (!server.ok()) return state.SkipWithError("the server did not start");
  engine::net::Client client("http", "127.0.0.1", server.port(), "gamesrvkey", 30);
  const auto idle = bench_support::IdleSockets(client, static_cast<int>(state.range(0)));
  if (static_cast<int64_t>(idle.size()) != state.range(0))
    return state.SkipWithError("the idle sockets did not connect");

  auto login = client.AuthenticateDeviceAsync("bench-turns-ping-device");
  if (!bench_support::RunMainThreadUntil([&] { return login.IsCompleted(); }) || login.IsFaulted())
    return state.SkipWithError("no login");
  auto socket = client.NewSocket(0, 10);
  auto connect = socket->ConnectAsync(login.Result(), false, 10);
  if (!bench_support::RunMainThreadUntil([&] { return connect.IsCompleted(); }) || connect.IsFaulted())
    return state.SkipWithError("no socket");
  bench_support::SpinClient spinner(server.port(), "bench-turns-spin-device");
  if (!spinner.error().empty()) return state.SkipWithError(spinner.error().c_str());

  const std::string message = R"({"cid":"1","rpc":{"id":"ping","payload":"{}"}})";
  std::vector<double> echoes, pings, spins;
  bool ok = true;
  for (auto _ : state) {
    echoes.push_back(Micros([&] { return bare.RoundTrip(message), true; }, ok));
    pings.push_back(Micros(
        [&] {
          auto reply = socket->RpcAsync("ping", "{}");
          return bench_support::RunMainThreadUntil([&] { return reply.IsCompleted(); }) && !reply.IsFaulted();
        },
        ok));
    spins.push_back(Micros([&] { return spinner.Spin(); }, ok));
    if (!ok) return state.SkipWithError("a round trip failed");
  }
  const double echo = Median(echoes), ping = Median(pings), spin = Median(spins);
  state.counters["echo_us"] = echo;
  state.counters["ping_us"] = ping;
  state.counters["spin_us"] = spin;
  state.counters["ping_per_echo"] = ping / echo;
  state.counters["spin_per_ping"] = spin / ping;
  state.counters["min_echo_us"] = Min(echoes);
  state.counters["min_ping_us"] = Min(pings);
  state.counters["min_spin_us"] = Min(spins);
  state.counters["min_ping_per_echo"] = Min(pings) / Min(echoes);
  state.counters["min_spin_per_ping"] = Min(spins) / Min(pings);
}
BENCHMARK(BM_OnlineRoundTrips)
    ->ArgName("idle_sockets")
    ->Arg(0)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

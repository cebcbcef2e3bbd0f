// A spin's round trip against the development server on loopback: the bet
// sent by the slot match client, answered by the server's slot match, read
// and checked on the main thread. Beside it, in the same run, the bare socket
// RPC "ping" of the same client library (BM_RpcRoundTrip_OurClient_DevServer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/run/VirtualFrameDriver.h"
#include "bench/support/ServerProcess.h"
#include "framework/registry/ManagersHolder.h"
#include "online/server/NakamaServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/async/MainThread.h"
#include "platform/engine/core/Log.h"
#include "platform/net/client/NetActivity.h"
#include "slots/protocol/SlotsMatchMaking.h"

namespace {

using Gameplay::Slots::Server::AnswerSlotSpin;
using Gameplay::Slots::Server::SlotsMatchMaking;

// Runs the main thread's work until `done`, for at most five seconds.
template <class F>
bool WaitFor(F done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    engine::MainThread::Drain();
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

// Spins on the development server, each bet waited for with `wait(done)`.
template <class Wait>
void SpinOnTheServer(benchmark::State& state, const char* device, Wait wait) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  GameCore::ManagersHolder::Clear();
  bench_support::ServerProcess server(HOTEL_SERVER_BINARY);
  if (!server.ok()) return state.SkipWithError("the server did not start");
  auto client = std::make_shared<GameServer::NakamaServer>("gamesrvkey", "127.0.0.1", server.port(), device, "",
                                                           "http");
  engine::Task<GameServer::IServer*> connecting = client->Connect();
  if (!wait([&] { return connecting.IsCompleted(); }) || connecting.Result() != client.get())
    return state.SkipWithError("no connection");
  GameCore::ManagersHolder::AddManager(client);
  {
    auto match = std::make_shared<SlotsMatchMaking>("Egypt");
    int balance = -1;
    int answers = 0;
    match->OnGameStarted += [&](const SlotsMatchMaking::Player& p) { balance = p.balance; };
    match->OnBalanceUpdated += [&](int b) { balance = b; };
    match->OnSpinResponse += [&](const AnswerSlotSpin& a) {
      ++answers;
      balance = a.winAmount;
    };
    match->Initialize();
    if (!wait([&] { return balance >= 0; })) return state.SkipWithError("no match");
    for (auto _ : state) {
      // The server credits at most its largest offer at a time: topped up outside the timing.
      if (balance < 40) {
        state.PauseTiming();
        const int before = balance;
        match->AddBalance(13000);
        if (!wait([&] { return balance > before; })) return state.SkipWithError("no chips");
        state.ResumeTiming();
      }
      const int expected = answers + 1;
      match->Bet(1, 40);
      if (!wait([&] { return answers == expected; })) return state.SkipWithError("no answer");
    }
    match->Leave();
  }
  GameCore::ManagersHolder::Clear();
}

void BM_SlotSpinRoundTrip_DevServer(benchmark::State& state) {
  SpinOnTheServer(state, "bench-slot-device-01", [](auto done) { return WaitFor(done); });
}
BENCHMARK(BM_SlotSpinRoundTrip_DevServer)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same spin played as a script plays it: frames of the scripted front end
// (which wait for the network before each frame) until the answer has been
// handled. The answer's frame runs as soon as the answer waits for the main thread.
void BM_ScriptedSpinRoundTrip_DevServer(benchmark::State& state) {
  App::VirtualFrameDriver driver;
  SpinOnTheServer(state, "bench-slot-device-02", [&driver](auto done) {
    for (int frame = 0; frame < 1000 && !done(); ++frame) driver.Step();
    return done();
  });
}
BENCHMARK(BM_ScriptedSpinRoundTrip_DevServer)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

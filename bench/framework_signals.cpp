/*
 * Measures two basic costs of the framework: firing one signal to 1, 10 or 100 subscribers, and
 * stepping the engine with 1000 components that do nothing.
 */
#include <benchmark/benchmark.h>

#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/Engine.h"

namespace {

struct Counter {
  int64_t sum = 0;
  void On(const Signals::RoomCollectedSignal& s) { sum += s.RoomID; }
};

void BM_FireSignal(benchmark::State& state) {
  GameCore::SignalSystem bus;
  // Sized once and never grown, because the subscriptions hold pointers to the elements.
  std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
  for (auto& c : counters) bus.Subscribe<Signals::RoomCollectedSignal>(engine::Bind<&Counter::On>(&c));
  Signals::RoomCollectedSignal signal;
  signal.RoomID = 1;
  for (auto _ : state) bus.Fire(signal);
  benchmark::DoNotOptimize(counters.front().sum);
}
BENCHMARK(BM_FireSignal)->Arg(1)->Arg(10)->Arg(100);

struct Idle : engine::Behaviour {};

void BM_FrameOf1000IdleComponents(benchmark::State& state) {
  engine::Engine::Reset();
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
  // Runs the first step after creation untimed, so the loop measures only later frames.
  engine::Engine::Step();
  for (auto _ : state) engine::Engine::Step();
  engine::Engine::Reset();
}
BENCHMARK(BM_FrameOf1000IdleComponents);

}  // namespace

/*
 * Times single engine steps while many endless tweens run, once for plain values with sequences
 * and once for transforms. Each benchmark resets the engine, builds its tweens, takes one step
 * outside the timed loop and resets the engine again at the end.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

// One frame with 1000 value tweens and 100 sequences (five steps and two
// callbacks each) running, all looping so they keep running.
void BM_TweenFrame(benchmark::State& state) {
  engine::Engine::Reset();
  std::vector<float> values(1000);
  for (size_t i = 0; i < values.size(); ++i) {
    // The tweens keep this pointer, so the vector gets its full size first and must not grow
    // afterwards.
    float* v = &values[i];
    // Durations run from 0.5 to 1.499, so the tweens do not all turn round in the same frame.
    engine::Tweens::To(
        nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  std::vector<float> steps(100);
  int calls = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    float* v = &steps[i];
    auto step = [v](float to) {
      return engine::Tweens::To(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, to, 0.2f);
    };
    engine::Sequence s = engine::Tweens::NewSequence();
    // With steps of 0.2 the three appended ones fill 0.6; the joined and inserted steps overlap
    // them on the same value.
    s.Append(step(1)).Append(step(2)).Join(step(3)).AppendCallback([&calls] { ++calls; }).Append(step(0));
    s.Insert(0.1f, step(4)).InsertCallback(0.3f, [&calls] { ++calls; }).SetLoops(-1);
  }
  engine::Engine::Step();
  for (auto _ : state) engine::Engine::Step();
  benchmark::DoNotOptimize(values.data());
  benchmark::DoNotOptimize(calls);
  // Resets while values, steps and calls still exist, because the tweens' callbacks point at them.
  engine::Engine::Reset();
}
BENCHMARK(BM_TweenFrame);

// One frame with 1000 transforms moving and 100 of them punching.
void BM_TransformTweenFrame(benchmark::State& state) {
  engine::Engine::Reset();
  for (int i = 0; i < 1000; ++i) {
    engine::Transform* t = engine::GameObject::Create("mover")->transform();
    engine::TransformTweens::LocalMove(t, {10, 5, 0}, 1).SetLoops(-1, engine::LoopType::Yoyo);
    if (i % 10 == 0) engine::TransformTweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f).SetLoops(-1);
  }
  engine::Engine::Step();
  for (auto _ : state) engine::Engine::Step();
  engine::Engine::Reset();
}
BENCHMARK(BM_TransformTweenFrame);

}  // namespace

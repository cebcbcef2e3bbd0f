#include "platform/engine/loop/Engine.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/PlayerPrefs.h"
#include "platform/engine/async/MainThread.h"
#include "platform/engine/async/RoutineScheduler.h"
#include "platform/engine/async/Timers.h"
#include "platform/engine/async/Worker.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/World.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Clock.h"

namespace engine {
namespace {

struct System {
  FramePhase phase;
  std::function<void()> tick;
};

struct EngineState {
  std::map<int, System> systems;
  int nextSystem = 1;
  std::vector<std::function<void()>> resetHooks;
  std::vector<std::function<void()>> shutdownHooks;
  bool inFrame = false;
};

EngineState& S() {
  static EngineState state;
  return state;
}

void RunSystems(FramePhase phase) {
  // Systems may add or remove systems while they run.
  std::vector<std::function<void()>> ticks;
  for (auto& [id, system] : S().systems)
    if (system.phase == phase) ticks.push_back(system.tick);
  for (auto& tick : ticks) tick();
}

// Posted work and timers may hold coroutine frames; running them lets the
// coroutines finish or unwind. Then what they made on their way out goes.
void RunOutWaiting() {
  MainThread::Drain();
  Timers::Clear();
  MainThread::Drain();
  World::Get().Clear();
  RoutineScheduler::Get().Clear();
}

struct FrameGuard {
  FrameGuard() { S().inFrame = true; }
  ~FrameGuard() { S().inFrame = false; }
};

}  // namespace

void Engine::Step(double unscaledSeconds) {
  FrameGuard guard;
  World& world = World::Get();
  Time::BeginFrame(unscaledSeconds);
  Clock::OnFrame(unscaledSeconds);
  MainThread::Drain();
  Timers::Tick();
  RunSystems(FramePhase::EarlyUpdate);
  world.RunUpdates();
  RunSystems(FramePhase::Update);
  RoutineScheduler::Get().Tick();
  world.RunLateUpdates();
  RunSystems(FramePhase::LateUpdate);
  world.EndOfFrame();
  RunSystems(FramePhase::EndOfFrame);
}

void Engine::RunFrames(int count, double frameSeconds) {
  for (int i = 0; i < count; ++i) Step(frameSeconds);
}

void Engine::RunFor(double seconds, double frameSeconds) {
  if (frameSeconds <= 0) return;
  // Frame counts are rounded so that 1 s at 1/60 s is exactly 60 frames.
  const double frames = seconds / frameSeconds;
  const long long count = static_cast<long long>(std::ceil(frames - 1e-9));
  for (long long i = 0; i < count; ++i) Step(frameSeconds);
}

bool Engine::RunUntil(const std::function<bool()>& done, double timeoutSeconds, double frameSeconds) {
  double elapsed = 0;
  while (!done()) {
    if (elapsed >= timeoutSeconds) return false;
    Step(frameSeconds);
    elapsed += frameSeconds;
  }
  return true;
}

bool Engine::InFrame() { return S().inFrame; }

int Engine::AddSystem(FramePhase phase, std::function<void()> tick) {
  const int id = S().nextSystem++;
  S().systems.emplace(id, System{phase, std::move(tick)});
  return id;
}

void Engine::RemoveSystem(int id) { S().systems.erase(id); }

void Engine::AddResetHook(std::function<void()> hook) { S().resetHooks.push_back(std::move(hook)); }

void Engine::Reset() {
  Worker::WaitIdle();
  World::Get().Clear();
  RoutineScheduler::Get().Clear();
  for (auto it = S().resetHooks.rbegin(); it != S().resetHooks.rend(); ++it) (*it)();
  RunOutWaiting();
  MainThread::Drain();
  Time::Reset();
  Resources::UnloadAll();
  PlayerPrefs::Reset();
  Application::Reset();
  Clock::UseVirtual(DateTime(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Local));
}

void Engine::AddShutdownHook(std::function<void()> hook) { S().shutdownHooks.push_back(std::move(hook)); }

void Engine::Shutdown() {
  World::Get().BroadcastQuit();
  World::Get().Clear();
  RoutineScheduler::Get().Clear();
  Worker::WaitIdle();
  // What still waits (a call in flight, a timer, a save's completion) is
  // ended and its coroutine run on, so that no frame outlives the loop: the
  // tasks of the objects just destroyed end at their wait. A few rounds, for
  // what the unwinding code starts on its way out.
  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds; ++round) {
    const auto hooks = S().shutdownHooks;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    if (MainThread::PendingCount() == 0 && Timers::PendingCount() == 0) break;
    RunOutWaiting();
    Worker::WaitIdle();
  }
}

}  // namespace engine

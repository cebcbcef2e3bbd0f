#pragma once
// The frame loop. Each frame: time advances, work posted to the main thread
// and due timers run, pending Starts run, then every Update, the Update-phase
// systems (tweens), routines and delayed calls, every LateUpdate and the
// late systems, and at the end of the frame destruction and scene loads.
//
// The game drives it in real time; tests drive it on virtual time with
// RunFrames and RunFor, and never sleep.
#include <functional>

namespace engine {

enum class FramePhase { EarlyUpdate, Update, LateUpdate, EndOfFrame };

class Engine {
 public:
  static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

  // One frame lasting `unscaledSeconds`.
  static void Step(double unscaledSeconds = DefaultFrameSeconds);
  static void RunFrames(int count, double frameSeconds = DefaultFrameSeconds);
  // Frames of `frameSeconds` until `seconds` have passed.
  static void RunFor(double seconds, double frameSeconds = DefaultFrameSeconds);
  // Frames until `done` holds or `timeoutSeconds` pass; returns whether it held.
  static bool RunUntil(const std::function<bool()>& done, double timeoutSeconds,
                       double frameSeconds = DefaultFrameSeconds);
  static bool InFrame();

  // A per-frame callback of an engine module (tweens, pointer input).
  static int AddSystem(FramePhase phase, std::function<void()> tick);
  static void RemoveSystem(int id);

  // Called by Reset, newest first, so modules can drop their state.
  static void AddResetHook(std::function<void()> hook);
  // Back to a fresh engine: every object destroyed, time and clocks at zero,
  // queues and timers empty, preferences and resources forgotten.
  static void Reset();

  // The end of the application: OnApplicationQuit, then every object
  // destroyed, then the background worker finished, then whatever still
  // waits ended: the shutdown hooks run, and the main thread's queue and the
  // timers are run out (tasks of destroyed objects end at their wait), so
  // that no coroutine is left suspended.
  static void Shutdown();
  // Called by Shutdown once every object is destroyed, newest first, and
  // again while the work it let finish leaves more behind: a module ends
  // what it still has under way and returns once what that owes the main
  // thread has been posted (the network library fails its calls in flight).
  static void AddShutdownHook(std::function<void()> hook);
};

}  // namespace engine

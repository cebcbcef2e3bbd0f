#pragma once
// The main thread's queue: any thread may post work, which runs on the main
// thread at the start of the next frame, in posting order.
#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs what was posted before this call (work posted meanwhile waits for the next).
  static void Drain();
  static bool IsMainThread();
  // The calling thread becomes the main thread (the engine does this at start).
  static void Claim();
  static size_t PendingCount();
  // Waits until work has been posted, at most `maxSeconds` of real time; true
  // when there is work to drain. The wait first watches the queue for a short
  // while (an answer from the network thread often comes within it) and then
  // sleeps until a post wakes it; after a watch that saw nothing the next
  // waits sleep at once (a busy machine), every 16th watching again.
  static bool WaitForWork(double maxSeconds);
};

}  // namespace engine

#pragma once
// Runs the routines and delayed calls of every behaviour, once per frame after
// the updates. Internal to the engine.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/async/Routine.h"

namespace engine {

namespace detail {
struct RoutineEntry {
  Routine::Handle handle;
  const Behaviour* owner = nullptr;
  std::weak_ptr<const void> ownerLife;
  bool done = false;
  bool running = false;
  bool stopRequested = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  std::shared_ptr<detail::RoutineEntry> Start(const Behaviour* owner, Routine routine);
  // Starts a routine awaited by the running one, with the same owner.
  std::shared_ptr<detail::RoutineEntry> StartChild(Routine routine);
  void Stop(const std::shared_ptr<detail::RoutineEntry>& entry);
  void StopAll(const Behaviour* owner);

  void AddInvoke(const Behaviour* owner, std::string name, std::function<void()> call, double delay,
                 double repeat);
  void CancelInvoke(const Behaviour* owner, const std::string* name);
  bool IsInvoking(const Behaviour* owner, const std::string& name) const;
  void ForgetOwner(const Behaviour* owner);

  void Tick();
  void Clear();
  size_t RunningCount() const { return entries_.size(); }

 private:
  struct Invocation {
    const Behaviour* owner;
    std::weak_ptr<const void> ownerLife;
    std::string name;
    std::function<void()> call;
    double due;
    double repeat;  // < 0: once
    bool cancelled = false;
  };

  void Resume(const std::shared_ptr<detail::RoutineEntry>& entry);
  void Finish(detail::RoutineEntry& entry);
  bool Ready(const detail::RoutineEntry& entry) const;

  std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
  std::vector<std::shared_ptr<Invocation>> invocations_;
  detail::RoutineEntry* current_ = nullptr;
  std::shared_ptr<detail::RoutineEntry> currentShared_;
};

}  // namespace engine

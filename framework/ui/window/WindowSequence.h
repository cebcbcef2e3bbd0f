#pragma once
// Opens queued windows one at a time: the next opens when a WindowClosedSignal
// of the current window's key arrives; OnSequenceCompleted is raised once,
// when the queue is found empty. Listens to the bus from its creation, so
// callers start it right after adding its windows. A running sequence is
// kept alive by itself until it completes; one whose manager is gone (its
// scene was unloaded) is dropped silently at the next closing it hears, and
// Engine::Reset drops every running one.
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/objects/WeakHandle.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/IWindowSequence.h"

namespace GameCore::UI::WindowSystem {

class WindowSequence : public IWindowSequence, public std::enable_shared_from_this<WindowSequence> {
 public:
  static std::shared_ptr<WindowSequence> Create(IWindowManager* windowsManager);
  ~WindowSequence() override;

  IWindowSequence& AddWindow(const std::string& windowKey, WindowArgs args) override;
  void Start() override;

  // Sequences subscribed to the bus and not yet completed.
  static size_t RunningCount();

 private:
  explicit WindowSequence(IWindowManager* windowsManager);
  IWindowManager* Manager() const;
  void ShowNextWindow();
  void OnWindowClosed(const WindowClosedSignal& signal);
  void Complete();
  // Unsubscribes and lets go of the sequence.
  void Stop();

  std::deque<std::pair<std::string, WindowArgs>> _queue;
  GameManagerReference<ISignalSystem> _signalSystem;
  engine::WeakHandle<IWindowManager> _windowsManager;
  std::optional<std::pair<std::string, WindowArgs>> _currentWindow;
  // Holds the sequence weakly, so the bus never keeps a dead one reachable.
  engine::Action<const WindowClosedSignal&> handler_;
  SignalSubscriptions subscriptions_;
  bool completed_ = false;
};

}  // namespace GameCore::UI::WindowSystem

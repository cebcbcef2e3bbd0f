#pragma once
// Opens queued windows one at a time: the next opens when a WindowClosedSignal
// of the current window's key arrives; OnSequenceCompleted is raised once,
// when the queue is found empty. Listens to the bus from its creation.
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/IWindowSequence.h"

namespace GameCore::UI::WindowSystem {

class WindowSequence : public IWindowSequence, public std::enable_shared_from_this<WindowSequence> {
 public:
  // Made through Create so that the bus can hold the sequence while it runs.
  static std::shared_ptr<WindowSequence> Create(IWindowManager* windowsManager);
  ~WindowSequence() override;

  IWindowSequence& AddWindow(const std::string& windowKey, WindowArgs args) override;
  void Start() override;

 private:
  explicit WindowSequence(IWindowManager* windowsManager) : _windowsManager(windowsManager) {}
  void ShowNextWindow();
  void OnWindowClosed(const WindowClosedSignal& signal);
  void Complete();

  std::deque<std::pair<std::string, WindowArgs>> _queue;
  GameManagerReference<ISignalSystem> _signalSystem;
  IWindowManager* _windowsManager;
  std::optional<std::pair<std::string, WindowArgs>> _currentWindow;
  engine::Action<const WindowClosedSignal&> handler_;
  std::shared_ptr<WindowSequence> self_;  // alive while subscribed
  bool completed_ = false;
};

}  // namespace GameCore::UI::WindowSystem

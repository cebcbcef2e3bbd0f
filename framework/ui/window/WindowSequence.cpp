#include "framework/ui/window/WindowSequence.h"

namespace GameCore::UI::WindowSystem {

std::shared_ptr<WindowSequence> WindowSequence::Create(IWindowManager* windowsManager) {
  std::shared_ptr<WindowSequence> sequence(new WindowSequence(windowsManager));
  sequence->handler_ = engine::Bind<&WindowSequence::OnWindowClosed>(sequence.get());
  if (ISignalSystem* bus = sequence->_signalSystem.Value()) {
    bus->Subscribe<WindowClosedSignal>(sequence->handler_);
    sequence->self_ = sequence;
  }
  return sequence;
}

WindowSequence::~WindowSequence() = default;

IWindowSequence& WindowSequence::AddWindow(const std::string& windowKey, WindowArgs args) {
  _queue.emplace_back(windowKey, std::move(args));
  return *this;
}

void WindowSequence::Start() { ShowNextWindow(); }

void WindowSequence::ShowNextWindow() {
  if (_queue.empty()) {
    Complete();
    return;
  }
  _currentWindow = std::move(_queue.front());
  _queue.pop_front();
  if (_windowsManager) _windowsManager->Open(_currentWindow->first, _currentWindow->second);
}

void WindowSequence::OnWindowClosed(const WindowClosedSignal& signal) {
  if (_currentWindow && signal.WindowKey == _currentWindow->first) ShowNextWindow();
}

void WindowSequence::Complete() {
  if (completed_) return;
  completed_ = true;
  if (ISignalSystem* bus = _signalSystem.Value()) bus->Unsubscribe<WindowClosedSignal>(handler_);
  auto keep = std::move(self_);  // released after the event has run
  OnSequenceCompleted.Invoke();
}

}  // namespace GameCore::UI::WindowSystem

/*
 * Moves through a queue of windows on the closing signals of the bus. Create subscribes the
 * sequence and adds it to a static list that shares ownership of it, so a caller may drop its own
 * pointer. Start opens the first entry, and each matching signal opens the next. Both ways to end,
 * completion and a lost manager, go through Stop.
 */
#include "framework/ui/window/WindowSequence.h"

#include <algorithm>
#include <vector>

#include "platform/engine/loop/Engine.h"

namespace GameCore::UI::WindowSystem {
namespace {

std::vector<std::shared_ptr<WindowSequence>>& Running() {
  static std::vector<std::shared_ptr<WindowSequence>> running = [] {
    engine::Engine::AddResetHook([] { Running().clear(); });
    return std::vector<std::shared_ptr<WindowSequence>>();
  }();
  return running;
}

}  // namespace

std::shared_ptr<WindowSequence> WindowSequence::Create(IWindowManager* windowsManager) {
  std::shared_ptr<WindowSequence> sequence(new WindowSequence(windowsManager));
  std::weak_ptr<WindowSequence> weak = sequence;
  sequence->handler_ = [weak](const WindowClosedSignal& signal) {
    if (auto self = weak.lock()) self->OnWindowClosed(signal);
  };
  // Without a bus the sequence is neither subscribed nor listed: only the caller's pointer keeps
  // it alive, and no closing moves it on.
  if (ISignalSystem* bus = sequence->_signalSystem.Value()) {
    sequence->subscriptions_.Subscribe<WindowClosedSignal>(bus, sequence->handler_);
    Running().push_back(sequence);
  }
  return sequence;
}

WindowSequence::WindowSequence(IWindowManager* windowsManager) : _windowsManager(windowsManager) {}

WindowSequence::~WindowSequence() = default;

size_t WindowSequence::RunningCount() { return Running().size(); }

IWindowManager* WindowSequence::Manager() const {
  return _windowsManager.Get();
}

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
  IWindowManager* manager = Manager();
  if (!manager) {
    Stop();
    return;
  }
  // Made current before Open, so that a closing heard during that call already has a key to match.
  _currentWindow = std::move(_queue.front());
  _queue.pop_front();
  manager->Open(_currentWindow->first, _currentWindow->second);
}

void WindowSequence::OnWindowClosed(const WindowClosedSignal& signal) {
  // With A and B queued, the closing of A opens B, while the closing of some other window changes
  // nothing. Before Start there is no current window, so closings are ignored.
  if (_currentWindow && signal.WindowKey == _currentWindow->first) ShowNextWindow();
}

void WindowSequence::Complete() {
  if (completed_) return;
  completed_ = true;
  auto keep = weak_from_this().lock();  // alive while the event runs
  Stop();
  OnSequenceCompleted.Invoke();
}

void WindowSequence::Stop() {
  // Set here as well as in Complete, so a sequence dropped for want of a manager can never raise
  // its event later.
  completed_ = true;
  subscriptions_.Clear();
  auto& running = Running();
  running.erase(std::remove_if(running.begin(), running.end(), [this](const auto& s) { return s.get() == this; }),
                running.end());
}

}  // namespace GameCore::UI::WindowSystem

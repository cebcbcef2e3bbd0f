/*
 * Listens from construction for a window with the given key and reports its first opening.
 */
#include "hotel/tutorial/events/TutorialWindowOpenedEvent.h"

#include "framework/signals/catalogue/FrameworkSignals.h"

namespace Tutorial {

using GameCore::UI::WindowSystem::WindowOpenedSignal;

TutorialWindowOpenedEvent::TutorialWindowOpenedEvent(std::string name, std::string windowKey)
    : TutorialEvent(std::move(name)), _windowKey(std::move(windowKey)) {
  // OnFired should be attached before the window can open, because the first match ends the
  // subscription whether or not a callback is there.
  Listen<WindowOpenedSignal, &TutorialWindowOpenedEvent::OnWindowOpened>(this, _subscribed);
}

TutorialWindowOpenedEvent::~TutorialWindowOpenedEvent() {
  StopListening<WindowOpenedSignal, &TutorialWindowOpenedEvent::OnWindowOpened>(this, _subscribed);
}

void TutorialWindowOpenedEvent::OnWindowOpened(const WindowOpenedSignal& signal) {
  if (signal.WindowKey != _windowKey) return;
  if (OnFired) OnFired(this);
  StopListening<WindowOpenedSignal, &TutorialWindowOpenedEvent::OnWindowOpened>(this, _subscribed);
}

}  // namespace Tutorial

/*
 * Declares an event matched by window key alone; the subscription starts in the constructor and
 * ends at the first match or in the destructor.
 */
#pragma once
// Fires the first time the window opens.
#include "hotel/tutorial/events/TutorialEvent.h"

namespace GameCore::UI::WindowSystem {
struct WindowOpenedSignal;
}

namespace Tutorial {

class TutorialWindowOpenedEvent : public TutorialEvent {
 public:
  TutorialWindowOpenedEvent(std::string name, std::string windowKey);
  ~TutorialWindowOpenedEvent() override;
  void OnWindowOpened(const GameCore::UI::WindowSystem::WindowOpenedSignal& signal);

 private:
  std::string _windowKey;
  bool _subscribed = false;
};

}  // namespace Tutorial

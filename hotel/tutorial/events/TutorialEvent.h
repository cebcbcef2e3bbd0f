#pragma once
// A one-shot tutorial event: it watches for one situation and reports it
// through its callbacks, which the controller connects only while the event
// has not fired in an earlier run. Handlers of an event that is gone are
// skipped.
#include <memory>
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/core/Delegate.h"

namespace Tutorial {

class TutorialEvent : public std::enable_shared_from_this<TutorialEvent> {
 public:
  using Callback = engine::Action<TutorialEvent*>;

  explicit TutorialEvent(std::string name);
  virtual ~TutorialEvent() = default;
  TutorialEvent(const TutorialEvent&) = delete;
  TutorialEvent& operator=(const TutorialEvent&) = delete;

  std::string Name;
  Callback OnFired;
  Callback HintTriggered;
  Callback Completed;

  virtual void Initialize() {}
  // Calls OnFired when attached.
  void Fire();

  std::weak_ptr<const void> LifeToken() const { return _life; }

 protected:
  void RaiseHintTriggered();
  void RaiseCompleted();

  // One handler per signal type; `subscribed` tells whether it is on the bus.
  template <class T, auto Method, class Self>
  void Listen(Self* self, bool& subscribed) {
    if (subscribed) return;
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
      bus->Subscribe<T>(engine::Bind<Method>(self));
      subscribed = true;
    }
  }
  template <class T, auto Method, class Self>
  void StopListening(Self* self, bool& subscribed) {
    if (!subscribed) return;
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Unsubscribe<T>(engine::Bind<Method>(self));
    subscribed = false;
  }

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;

 private:
  std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace Tutorial

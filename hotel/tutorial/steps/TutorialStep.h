#pragma once
// One step of the tutorial, saved in the key-value store while it is the
// current one. The plain step completes only when something calls its
// CompleteStep; each subclass listens to one signal for its own condition
// while it is current (from Initialize to CompleteStep). A subclass writes
// its own fields first, then Name and LocalizationKey.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/core/Delegate.h"
#include "platform/serial/core/Describe.h"
#include "platform/serial/core/Object.h"

namespace Tutorial {

class TutorialStep : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "Tutorial.TutorialStep";

  TutorialStep() = default;
  TutorialStep(std::string name, std::optional<std::string> localizationKey);
  ~TutorialStep() override = default;

  std::string Name;
  std::optional<std::string> LocalizationKey;
  // Called with Name when the step completes; not stored.
  engine::Action<const std::string&> OnStepCompleted;

  // Starts watching for the step's condition (the plain step watches nothing).
  virtual void Initialize();
  // Stops watching and reports the step as completed.
  virtual void CompleteStep();

  // Expires with the step, so a handler of a step that is gone is skipped.
  std::weak_ptr<const void> LifeToken() const { return _life; }

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("LocalizationKey", LocalizationKey);
  }

 protected:
  // Subscribes the step's one handler, once; nothing without a signal bus.
  template <class T, auto Method, class Self>
  void Listen(Self* self) {
    if (!_subscription.Empty()) return;
    _subscription.Subscribe<T>(_signalSystem.Value(), engine::Bind<Method>(self));
  }
  template <class T, auto Method, class Self>
  void StopListening(Self*) {
    _subscription.Clear();
  }

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;

 private:
  // Not copied with the step: a copy listens on its own.
  struct Subscription : GameCore::SignalSubscriptions {
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }
  } _subscription;
  std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace Tutorial

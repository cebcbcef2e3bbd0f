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
    if (_subscribedTo) return;
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
      bus->Subscribe<T>(engine::Bind<Method>(self));
      _subscribedTo = bus;
    }
  }
  template <class T, auto Method, class Self>
  void StopListening(Self* self) {
    if (!_subscribedTo) return;
    if (GameCore::ISignalSystem* bus = _signalSystem.Value(); bus == _subscribedTo)
      bus->Unsubscribe<T>(engine::Bind<Method>(self));
    _subscribedTo = nullptr;
  }

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;

 private:
  GameCore::ISignalSystem* _subscribedTo = nullptr;
  std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace Tutorial

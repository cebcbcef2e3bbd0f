#pragma once
// Decides when to save: every 5 seconds, after each in-app purchase, when the
// app is paused, and when it quits or the manager is destroyed unless a save
// was made on pause since.
#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveSystem.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/objects/Behaviour.h"

namespace Managers {

class SaveManager : public engine::Behaviour {
 public:
  static constexpr float UpdateTime = 5.0f;

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  engine::Routine AutoSave();
  void SaveNow();

  bool _isSaved = false;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<SaveSystem::ISaveSystem> _saveSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace Managers

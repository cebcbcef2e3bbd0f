#pragma once
// Starts the bonus game and waits for its end: subscribes to
// SlotBonusGameCompletedSignal, then fires SlotActivateBonusGameSignal with
// the answer's bonus record and the callback that receives the chips won.
#include <memory>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/core/Delegate.h"
#include "slots/model/BonusGameResult.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots::Tasks {

class WaitBonusGameTask : public Common::Controllers::Data::ATask {
 public:
  WaitBonusGameTask(std::shared_ptr<Data::BonusGameResult> result, engine::Action<int> resultCallback);

  void Activate() override;
  void Interrupt() override;

 protected:
  void Completed() override;

 private:
  std::shared_ptr<Data::BonusGameResult> m_result;
  engine::Action<int> resultCallback;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks

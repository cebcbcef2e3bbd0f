#pragma once
// Hides the bonus game and waits until it is hidden: subscribes to
// SlotBonusGameHidedSignal, then fires SlotHideBonusGameSignal with the delay.
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots::Tasks {

class WaitBonusGameHideTask : public Common::Controllers::Data::ATask {
 public:
  explicit WaitBonusGameHideTask(float delay) : m_delay(delay) {}

  // Replaces the delay before the task starts.
  void SetDelay(float delay) { m_delay = delay; }
  float Delay() const { return m_delay; }

  void Activate() override;
  void Interrupt() override;

 protected:
  void Completed() override;

 private:
  float m_delay;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks

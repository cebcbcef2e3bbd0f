#include "slots/tasks/spin/WaitBonusGameHideTask.h"

#include "slots/model/SlotSignals.h"

namespace Tavrin::MiniGames::Slots::Tasks {

void WaitBonusGameHideTask::Activate() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus) return;
  bus->Subscribe<SlotBonusGameHidedSignal>(CompletedHandler());
  bus->Fire(SlotHideBonusGameSignal::Create(m_delay));
}

void WaitBonusGameHideTask::Completed() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<SlotBonusGameHidedSignal>(CompletedHandler());
  ATask::Completed();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks

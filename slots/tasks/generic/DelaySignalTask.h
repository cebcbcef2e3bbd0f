#pragma once
// Completes after a delay of scaled game time, counted on the routine host.
#include <memory>

#include "platform/engine/async/Routine.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::Common::Controllers::Data {

class DelaySignalTask : public ATask {
 public:
  explicit DelaySignalTask(float delay) : m_delay(delay) {}

  void Activate() override;
  void Interrupt() override;

 private:
  static engine::Routine Wait(std::shared_ptr<DelaySignalTask> self);

  float m_delay;
  engine::Coroutine m_observer;
};

}  // namespace Tavrin::Common::Controllers::Data

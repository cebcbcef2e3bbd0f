/*
 * Builds the tween only on activation and lets its completion callback end the task.
 */
#include "slots/tasks/generic/StartAndWaitTweenTask.h"

namespace Tavrin::Common::Controllers::Data {

void StartAndWaitTweenTask::Activate() {
  if (!m_createTween) return;
  m_tween = m_createTween();
  m_tween.OnComplete(CompletedHandler());
}

void StartAndWaitTweenTask::Completed() {
  // The function and its captures are released before the outcome handlers run.
  m_createTween = nullptr;
  m_tween = {};
  ATask::Completed();
}

void StartAndWaitTweenTask::Interrupt() {
  m_tween.Kill(false);
  m_createTween = nullptr;
  m_tween = {};
  ATask::Interrupt();
}

}  // namespace Tavrin::Common::Controllers::Data

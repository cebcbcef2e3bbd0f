/*
 * Fires the trigger and completes in the same call; with no animator the trigger is skipped, but
 * the task still completes and its lane moves on.
 */
#include "slots/tasks/generic/AnimatorTriggerTask.h"

namespace Tavrin::Common::Controllers::Data {

AnimatorTriggerTask::AnimatorTriggerTask(engine::Animator* animator, std::string trigger)
    : m_animator(animator), m_trigger(std::move(trigger)) {}

void AnimatorTriggerTask::Activate() {
  if (engine::Animator* animator = m_animator.get()) animator->SetTrigger(m_trigger);
  Completed();
}

}  // namespace Tavrin::Common::Controllers::Data

/*
 * Matches each state entered against the name shared by the waiting tasks and fires their callback
 * on a match; while no name is set, nothing matches.
 */
#include "slots/tasks/generic/WaitAnimatorStateBehaviour.h"

#include "slots/tasks/generic/WaitAnimatorStateTask.h"

namespace Tavrin::Common::Controllers::Data {

void WaitAnimatorStateBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
  const std::string& waited = WaitAnimatorStateTask::StateName();
  if (!waited.empty() && stateInfo.IsName(waited)) WaitAnimatorStateTask::OnStateChanged();
}

}  // namespace Tavrin::Common::Controllers::Data

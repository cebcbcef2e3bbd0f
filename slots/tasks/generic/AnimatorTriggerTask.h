#pragma once
// Sets a trigger on an animator and completes at once.
#include <string>

#include "platform/anim/animator/Animator.h"
#include "platform/engine/objects/Object.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::Common::Controllers::Data {

class AnimatorTriggerTask : public ATask {
 public:
  AnimatorTriggerTask(engine::Animator* animator, std::string trigger);

  void Activate() override;

 private:
  engine::Ref<engine::Animator> m_animator;
  std::string m_trigger;
};

}  // namespace Tavrin::Common::Controllers::Data

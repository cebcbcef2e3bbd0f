#pragma once
// Starts a tween made by a function and completes when the tween completes.
// Interrupting it kills the tween where it is, without completing it.
#include <functional>

#include "platform/tween/Tween.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::Common::Controllers::Data {

class StartAndWaitTweenTask : public ATask {
 public:
  explicit StartAndWaitTweenTask(std::function<engine::Tween()> createTween) : m_createTween(std::move(createTween)) {}

  void Activate() override;
  void Interrupt() override;

 protected:
  void Completed() override;

 private:
  std::function<engine::Tween()> m_createTween;
  engine::Tween m_tween;
};

}  // namespace Tavrin::Common::Controllers::Data

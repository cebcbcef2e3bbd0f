#pragma once
// Queues a task on a named lane of a task controller and completes at once:
// the chain it ends frees its own lane while the pushed task runs on.
#include <memory>
#include <string>

#include "slots/tasks/ATask.h"
#include "slots/tasks/TasksController.h"

namespace Tavrin::Common::Controllers::Data {

class PushSpecialTaskTask : public ATask {
 public:
  PushSpecialTaskTask(TasksController& controller, std::shared_ptr<ATask> task, std::string laneName);

  void Activate() override;

 private:
  TasksController* m_controller;
  std::weak_ptr<const void> m_controllerLife;
  std::shared_ptr<ATask> m_task;
  std::string m_laneName;
};

}  // namespace Tavrin::Common::Controllers::Data

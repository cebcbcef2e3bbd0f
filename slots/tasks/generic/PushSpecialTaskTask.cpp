/*
 * Hands its task to a named lane, where it may start within this very call if the lane is idle.
 */
#include "slots/tasks/generic/PushSpecialTaskTask.h"

namespace Tavrin::Common::Controllers::Data {

PushSpecialTaskTask::PushSpecialTaskTask(TasksController& controller, std::shared_ptr<ATask> task,
                                         std::string laneName)
    : m_controller(&controller),
      m_controllerLife(controller.LifeToken()),
      m_task(std::move(task)),
      m_laneName(std::move(laneName)) {}

void PushSpecialTaskTask::Activate() {
  // The life token guards the raw controller pointer. The move empties m_task, so a second
  // activation would push null, which is ignored.
  if (!m_controllerLife.expired()) m_controller->PushTask(m_laneName, std::move(m_task));
  Completed();
}

}  // namespace Tavrin::Common::Controllers::Data

#include "slots/tasks/generic/WaitFadeTask.h"

#include <memory>

#include "platform/ui/tween/UITweens.h"

namespace Tavrin::Common::Controllers::Data {

WaitFadeTask::WaitFadeTask(engine::ui::Image* image, engine::ui::Image* overlay, bool appear)
    : m_image(image), m_overlay(overlay), m_appear(appear) {}

void WaitFadeTask::Activate() {
  engine::ui::Image* overlay = m_overlay.get();
  if (m_appear)
    if (engine::ui::Image* image = m_image.get()) image->SetEnabled(true);
  if (!overlay) {
    Completed();
    return;
  }
  overlay->SetColor(overlay->color().WithAlpha(m_appear ? 1.0f : 0.0f));
  // The end of the fade belongs to the images: it runs also after an
  // interruption, when the task may be gone.
  std::weak_ptr<ITask> task = weak_from_this();
  engine::ui::UITweens::Fade(overlay, m_appear ? 0.0f : 1.0f, FadeDuration)
      .OnComplete([image = m_image, appear = m_appear, task] {
        if (!appear)
          if (engine::ui::Image* shown = image.get()) shown->SetEnabled(false);
        if (auto alive = std::static_pointer_cast<WaitFadeTask>(task.lock())) alive->Completed();
      });
}

}  // namespace Tavrin::Common::Controllers::Data

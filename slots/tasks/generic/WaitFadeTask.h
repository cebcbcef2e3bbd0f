#pragma once
// Fades an overlay image over 0.5 s: from opaque to clear after enabling the
// image (appear), or from clear to opaque, disabling the image at the end
// (disappear). The task completes with the fade; an interruption reports at
// once and leaves the fade running to its end.
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Image.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::Common::Controllers::Data {

class WaitFadeTask : public ATask {
 public:
  static constexpr float FadeDuration = 0.5f;

  WaitFadeTask(engine::ui::Image* image, engine::ui::Image* overlay, bool appear);

  void Activate() override;

 private:
  engine::Ref<engine::ui::Image> m_image;
  engine::Ref<engine::ui::Image> m_overlay;
  bool m_appear;
};

}  // namespace Tavrin::Common::Controllers::Data

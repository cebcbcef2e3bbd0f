#pragma once
// The shared timeline of the two end notices: the view fades in, the title
// and the info pop in, the chips count up as money from 0 while the label
// grows from 0.7 to 1 over 2 s, the chips fly, and after a pause the view
// fades out: about 4 s.
#include <vector>

#include "platform/ui/graphics/Text.h"
#include "slots/presentation/notifications/ChipParticlesController.h"
#include "slots/presentation/notifications/NotificationNumberLabel.h"
#include "slots/presentation/notifications/SlotBaseNotification.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class SlotMoneyNotification : public SlotBaseNotification {
 public:
  static constexpr float LABEL_OFFSET = -80;

  using SlotBaseNotification::SlotBaseNotification;

  engine::Ref<engine::ui::Text> m_titleLabel;
  engine::Ref<engine::ui::Text> m_infoLabel;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<NotificationNumberLabel> m_winLabel;
  std::vector<engine::Ref<engine::ParticleSystem>> m_particles;
  engine::Ref<ChipParticlesController> m_chipParticles;

 protected:
  // View alpha 0, the label at its offset and cleared, the texts hidden.
  void Prepare();
  void PlayMoney(int win, bool fadeLabelIn);
};

}  // namespace Tavrin::MiniGames::Slots::Notifications

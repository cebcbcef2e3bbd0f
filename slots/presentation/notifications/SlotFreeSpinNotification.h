#pragma once
// The free-spin start notice: the emblem pops in, then the granted count
// ("FreeSpins") counts up without a dollar sign while growing to scale 2 and
// settling at 1; 4 s in all.
#include <vector>

#include "slots/presentation/notifications/NotificationNumberLabel.h"
#include "slots/presentation/notifications/SlotBaseNotification.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class SlotFreeSpinNotification : public SlotBaseNotification {
 public:
  static constexpr float LABEL_OFFSET = 22;

  SlotFreeSpinNotification() : SlotBaseNotification(SlotNotificationType::FreeSpinStart) {}

  engine::Ref<NotificationNumberLabel> m_amountSpinsLabel;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::ui::RectTransform> m_freeSpinTransform;
  engine::Ref<engine::ParticleSystem> m_freeSpinParticle;
  engine::Ref<engine::ParticleSystem> m_backParticles;
  engine::Ref<engine::ParticleSystem> m_backStarParticles;

  void ActivateNotification(const Data::SlotNotificationBundle& bundle) override;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications

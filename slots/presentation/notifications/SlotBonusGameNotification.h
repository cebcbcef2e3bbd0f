#pragma once
// The bonus-game start notice: the title and the theme's bonus picture
// ("BonusGameIcon") pop in with stars and fireworks; 3.6 s in all.
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/presentation/notifications/SlotBaseNotification.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class SlotBonusGameNotification : public SlotBaseNotification {
 public:
  SlotBonusGameNotification() : SlotBaseNotification(SlotNotificationType::BonusGameStart) {}

  engine::Ref<engine::ui::Text> m_titleLabel;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::ui::Image> m_bonusGameIcon;
  engine::Ref<engine::ui::RectTransform> m_bonusIconRectTr;
  engine::Ref<engine::ParticleSystem> m_backSmallStar;
  engine::Ref<engine::ParticleSystem> m_backFirework;

  void ActivateNotification(const Data::SlotNotificationBundle& bundle) override;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications

#pragma once
// The big-win notice: the win's word climbs one step every 2 s from the
// first word to word "Rate", while the chips "RateWin" count up and grow
// over 2 (Rate + 1) s; the whole notice lasts 2 (Rate + 1) + 3.2 s. A rate
// beyond the word images shows the last one.
#include <vector>

#include "platform/engine/resources/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "slots/presentation/notifications/ChipParticlesController.h"
#include "slots/presentation/notifications/NotificationNumberLabel.h"
#include "slots/presentation/notifications/SlotBaseNotification.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class SlotRateWinNotification : public SlotBaseNotification {
 public:
  static constexpr float LABEL_OFFSET = -224;
  static constexpr float SMALL_RATE_PART_OFFSET = 150;
  static constexpr float DURATION_FOR_ONE = 2.0f;
  static constexpr float DELAY_FOR_SWITCH = 1.2f;
  static constexpr float START_SCALE = 0.65f;
  static constexpr float START_NUM_SCALE = 0.5f;
  static constexpr float MIN_NUM_SCALE = 0.75f;

  SlotRateWinNotification() : SlotBaseNotification(SlotNotificationType::RateNotification) {}

  std::vector<engine::Ref<engine::Sprite>> m_rateSprites;
  engine::Ref<engine::ui::Image> m_rateImage;
  engine::Ref<engine::ui::RectTransform> m_rateContainerTr;
  engine::Ref<engine::ui::RectTransform> m_particlesTransform;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<NotificationNumberLabel> m_numberLabel;
  engine::Ref<ChipParticlesController> m_chipParticles;
  engine::Ref<engine::ParticleSystem> m_numberParticle;
  std::vector<engine::Ref<engine::ParticleSystem>> m_underWordParticles;

  void ActivateNotification(const Data::SlotNotificationBundle& bundle) override;
  // The word image shown now.
  engine::Sprite* Word() const;

 private:
  engine::Sprite* RateSprite(int index) const;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications

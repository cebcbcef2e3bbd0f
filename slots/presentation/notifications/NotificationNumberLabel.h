#pragma once
// A notice's number as a row of digit images after an optional dollar sign:
// one pooled NotificationNumberItem per character of the formatted number
// (a digit 231 wide, a blank group separator 98 wide with the separator
// image, punctuation 0 wide without one). Counts up from 0, optionally while
// scaling.
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "slots/presentation/notifications/NotificationNumberItem.h"

namespace Tavrin::MiniGames::Slots::Notifications {

class NotificationNumberLabel : public engine::Behaviour {
 public:
  static constexpr float NUMBER_WIDHT = 231.0f;
  static constexpr float COMMA_WIDTH = 98.0f;
  static constexpr int COMMA_INDEX = 10;

  engine::Ref<engine::ui::RectTransform> m_labelTransform;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::GameObject> m_dollarItem;
  std::vector<engine::Ref<engine::Sprite>> m_spriteNumbers;  // 0-9, then the separator

  // A negative value clears the label.
  void SetValue(int value, bool isMoney);
  engine::Tween MakeAnimationIncrease(int value, bool isMoney, float duration);
  engine::Tween MakeAnimIncreaseWithScale(int value, float startScale, float endScale, float duration, bool isMoney);
  engine::Tween MakeFadeAnimation(float target, float duration);
  engine::Tween MakeFadeAnimation(float start, float target, float duration);
  void SetAlpha(float alpha);
  float Alpha() const;
  void ResetScale();
  engine::ui::RectTransform* GetLabelTransform() const { return m_labelTransform.get(); }
  void SetAxisYOffset(float offset);

  const std::vector<NotificationNumberItem*>& Items() const { return m_spawnedItems; }
  bool DollarShown() const;
  // The number shown, read back from the items' images; -1 when empty.
  int ShownValue() const;

  // A label under `parent` with its dollar sign and eleven images.
  static NotificationNumberLabel* Create(engine::Transform* parent, const std::string& name);

 private:
  std::vector<NotificationNumberItem*> m_spawnedItems;
  GameCore::GameManagerReference<GameCore::Pool::ScenePoolManager> _poolManager;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications

#pragma once
// One character of a notice's number: a pooled image ("NotificationNumberItem")
// whose layout width makes room for it in the label's row.
#include <string>

#include "framework/pool/ScenePoolObject.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/LayoutElement.h"

namespace GameCore::Pool {
class ScenePoolManager;
}

namespace Tavrin::MiniGames::Slots::Notifications {

class NotificationNumberItem : public GameCore::Pool::ScenePoolObject {
 public:
  static constexpr const char* GroupName = "NotificationNumberItem";
  static constexpr const char* TemplatePath = "Prefabs/Slots/NotificationNumberItem";

  engine::Ref<engine::ui::Image> m_icon;
  engine::Ref<engine::ui::LayoutElement> m_layout;

  std::string Group() const override { return GroupName; }
  // Local scale 1, last among its siblings, the width and the image.
  void Initialize(float prefWidth, engine::Sprite* sprite);
  void SetVisible(bool state);
  void SetIcon(engine::Sprite* sprite);
  void SetPrefeWidth(float width);
  void SetAsLastSibling();
  engine::ui::RectTransform* CheckRectTransform();
  void OnPush() override;

  float Width() const;
  engine::Sprite* Icon() const;

  // Registers the item's template (an image with a layout element).
  static void RegisterTemplate();

 private:
  engine::Ref<engine::ui::RectTransform> m_rectTransform;
  GameCore::GameManagerReference<GameCore::Pool::ScenePoolManager> _poolManager;
};

}  // namespace Tavrin::MiniGames::Slots::Notifications

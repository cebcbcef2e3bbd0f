#pragma once
// One toast: it slides from its start to the controller while fading in,
// stays until `lifeTime` has passed (or the next toast arrives), then slides
// to its end position while fading out and destroys itself.
#include <string>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Notification {

class NotificationItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> text;
  float duration = 0.25f;
  engine::Ref<engine::ui::CanvasGroup> group;
  float lifeTime = 3;
  float punchScale = 0.35f;

  void SetStartPosition(engine::Vector3 pos, engine::Vector3 endPos);
  void Show(const std::string& message, engine::Vector3 target);
  void Hide();
  bool isHiding() const { return _isHiding; }

 protected:
  void Update() override;

 private:
  engine::Vector3 _pos;
  engine::Vector3 _endPos;
  bool _isHiding = false;
};

}  // namespace UI::Notification

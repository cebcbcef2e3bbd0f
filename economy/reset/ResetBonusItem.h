#pragma once
// One face-down card of the reset bonus. Every click raises OnClicked; the
// window decides what it shows and pays. DoFlip turns it: the back shrinks
// to nothing sideways over flipTime, then the icon and the label fade in over
// fadeDuration and the callback runs.
#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Gameplay::Reset {

class ResetBonusItem : public engine::Behaviour, public engine::ui::IPointerClickHandler {
 public:
  // The card's back.
  engine::Ref<engine::Transform> card;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> label;
  engine::Event<ResetBonusItem*> OnClicked;

  bool IsOpened() const { return isOpened; }

  void SetIcon(engine::Sprite* sprite);
  void SetText(const std::string& text);
  void DoFlip(engine::Action<> callback, float flipTime, float fadeDuration);

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

 private:
  bool isOpened = false;
};

}  // namespace Gameplay::Reset

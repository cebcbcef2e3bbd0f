#pragma once
// One stripe of the WildWest conveyor: a row of bottles and decorative rocks.
// A press on a bottle raises BottleClickedEvent; the game decides the rest.
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/core/RectTransform.h"
#include "slots/bonus/WildWestBottleView.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class WildWestStripeController : public engine::Behaviour {
 public:
  // Set in the template.
  std::vector<engine::Ref<WildWestBottleView>> m_bottles;
  std::vector<engine::Ref<engine::ui::RectTransform>> m_rocks;
  engine::Ref<engine::ui::RectTransform> m_container;
  engine::Ref<engine::ui::RectTransform> m_stripeTranform;

  engine::Event<WildWestBottleView*> BottleClickedEvent;

  void Initialize();
  void ResetState();
  void MoveRocks();
  void Dispose();
  engine::ui::RectTransform* GetRectTr() const { return m_stripeTranform.get(); }
  float ContainerWidth() const { return m_containerWidth; }

 protected:
  void Awake() override;

 private:
  float m_containerWidth = 0;
  std::vector<engine::Action<>> _listeners;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames

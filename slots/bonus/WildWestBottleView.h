#pragma once
// One bottle of a WildWest stripe: its button is the player's shot; it shows
// the shot's prize ("$n", "+n" for a negative prize, "MISS") and, on a prize,
// knocks its top off and breaks.
#include <string>

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Text.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class WildWestBottleView : public engine::Behaviour {
 public:
  static constexpr float FIRST_FALL = 0.15f;
  static constexpr float SECOND_FALL = 1.0f;

  // Set in the template.
  engine::Vector2 m_valueAnchorLimit{0, 60};
  engine::Ref<engine::ui::Text> m_value;
  engine::Ref<engine::ui::RectTransform> m_valueTranform;
  engine::Ref<engine::ui::Button> m_handler;
  engine::Ref<engine::ui::RectTransform> m_labelTr;
  engine::Ref<engine::ui::RectTransform> m_topBottlePartTr;
  engine::Ref<engine::ParticleSystem> m_glassParticle;

  engine::ui::Button* GetHandler() const { return m_handler.get(); }
  void SetValue(int value);
  void SetValue(const std::string& value);
  void ActivateIdelState();
  // Shows the shot's outcome; ends 1.3 s after the call for a prize, 0.45 s otherwise.
  engine::Sequence ActivateItem(int value);
  bool IsWhole() const;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames

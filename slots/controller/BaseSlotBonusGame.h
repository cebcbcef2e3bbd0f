#pragma once
// Base of a theme's bonus game: a full-screen object over the slot machine,
// decided on the client. The slot controller hands it the answer's bonus
// record, subscribes to its two events, sets ResultCallback and starts it
// with the current bet; the game reports the chips the player takes through
// ResultCallback (0 after a loss), then BonusGameCompletedEvent; later the
// controller hides it and it raises BonusGameHidedEvent.
#include <memory>

#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "slots/model/BonusGameResult.h"

namespace engine::ui {
class RectTransform;
}

namespace Tavrin::MiniGames::Slots::BonusGames {

class BaseSlotBonusGame : public engine::Behaviour {
 public:
  static constexpr float DURATION_INCREASE = 0.5f;

  engine::Event<int> BonusGameCompletedEvent;
  engine::Event<> BonusGameHidedEvent;
  engine::Action<int> ResultCallback;

  // Sets the game up (both games call it themselves, without a parent).
  virtual void Initialize(engine::ui::RectTransform* parent) = 0;
  // Starts one game for the player's current bet.
  virtual void StartBonusGame(int bet) = 0;
  virtual void SetBonusGameResult(std::shared_ptr<Data::BonusGameResult> result) {}
  // Waits `delay` seconds, fades out, and raises BonusGameHidedEvent.
  virtual void HideBonusGame(float delay) {}
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames

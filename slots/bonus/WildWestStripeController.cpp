/*
 * Turns button presses on a row of bottles into one event that carries the bottle, and scatters
 * the rocks on each reset. Initialize begins with Dispose, so calling it again after Awake does
 * not leave a button with two listeners.
 */
#include "slots/bonus/WildWestStripeController.h"

#include "platform/engine/core/Random.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

void WildWestStripeController::Awake() { Initialize(); }

void WildWestStripeController::Initialize() {
  Dispose();
  // Half the width is stored: a container 800 wide gives 400, and rocks land between -400 and 400.
  if (engine::ui::RectTransform* container = m_container.get()) m_containerWidth = container->rect().width * 0.5f;
  for (auto& bottle : m_bottles) {
    WildWestBottleView* view = bottle.get();
    engine::ui::Button* button = view ? view->GetHandler() : nullptr;
    if (!button) continue;
    engine::Ref<WildWestBottleView> target = view;
    engine::Action<> listener = engine::Action<>::Owned(this, [this, target] {
      if (WildWestBottleView* pressed = target.get()) BottleClickedEvent.Invoke(pressed);
    });
    button->onClick().AddListener(listener);
    _listeners.push_back(listener);
  }
}

void WildWestStripeController::ResetState() {
  for (auto& bottle : m_bottles)
    if (WildWestBottleView* view = bottle.get()) view->ActivateIdelState();
  MoveRocks();
}

void WildWestStripeController::MoveRocks() {
  for (auto& rock : m_rocks)
    if (engine::ui::RectTransform* rect = rock.get())
      rect->SetAnchoredPosition({engine::Random::Range(-m_containerWidth, m_containerWidth), rect->anchoredPosition().y});
}

void WildWestStripeController::Dispose() {
  // Bottles without a button are skipped just as in Initialize, so listeners pair up by position;
  // m_bottles must stay unchanged between the two calls.
  size_t next = 0;
  for (auto& bottle : m_bottles) {
    WildWestBottleView* view = bottle.get();
    engine::ui::Button* button = view ? view->GetHandler() : nullptr;
    if (!button) continue;
    if (next < _listeners.size()) button->onClick().RemoveListener(_listeners[next]);
    ++next;
  }
  _listeners.clear();
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames

/*
 * Slides a group of items in and out from one button and passes pointer presses on to the bubble
 * buttons among them. Clicks and location switches both end in ShowItems, which flips _isAppeared,
 * and the pointer handlers read that flag.
 */
#include "hotel/widgets/AppearingButtonsController.h"

#include "framework/signals/catalogue/FrameworkSignals.h"

namespace UI::Buttons {

void AppearingButtonsController::Start() {
  // Bubble buttons are gathered once here; items without one are skipped, and items added later
  // get no pointer events.
  for (const auto& item : appearingItems)
    if (UI::AppearingItem* i = item.get())
      if (auto* bubble = i->GetComponent<UI::BubbleButton>()) _bubbleButtons.emplace_back(bubble);
  _button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = _button.get())
    b->onClick().AddListener(engine::Bind<&AppearingButtonsController::OnClick>(this));
  _subscriptions.Subscribe<SwitchLocationSignal>(_signalSystem.Value(),
                                                 engine::Bind<&AppearingButtonsController::OnLocationSwitch>(this));
}

void AppearingButtonsController::OnDestroy() {
  _subscriptions.Clear();
  if (engine::ui::Button* b = _button.get())
    b->onClick().RemoveListener(engine::Bind<&AppearingButtonsController::OnClick>(this));
}

void AppearingButtonsController::OnClick() {
  if (_isEnabled) ShowItems();
}

void AppearingButtonsController::ShowItems() {
  for (const auto& item : appearingItems)
    if (UI::AppearingItem* i = item.get()) {
      // The flag tells what this call will do, not what is on screen: true slides the items in and
      // then becomes false.
      if (_isAppeared) i->Appear(nullptr);
      else i->Disappear(nullptr);
    }
  _isAppeared = !_isAppeared;
  // The raycast blocking and the background are flipped from their current state, so their initial
  // settings must agree with the flag.
  if (engine::ui::CanvasGroup* group = zoomCanvasGroup.get()) group->SetBlocksRaycasts(!group->blocksRaycasts());
  if (engine::GameObject* bg = background.get()) bg->SetActive(!bg->activeSelf());
}

void AppearingButtonsController::OnLocationSwitch(const SwitchLocationSignal& signal) {
  _isEnabled = !signal.Close;
  // Calls ShowItems directly because OnClick is disabled by now; the flag test keeps a repeated
  // close from toggling the items back.
  if (signal.Close && _isAppeared) ShowItems();
}

void AppearingButtonsController::OnPointerDown(engine::ui::PointerEventData& eventData) {
  // Presses are passed on only while the flag is false, which is the state after the items were
  // told to appear.
  if (_isAppeared) return;
  for (const auto& bubble : _bubbleButtons)
    if (UI::BubbleButton* b = bubble.get()) b->OnPointerDown(eventData);
}

void AppearingButtonsController::OnPointerUp(engine::ui::PointerEventData& eventData) {
  if (_isAppeared) return;
  for (const auto& bubble : _bubbleButtons)
    if (UI::BubbleButton* b = bubble.get()) b->OnPointerUp(eventData);
}

}  // namespace UI::Buttons

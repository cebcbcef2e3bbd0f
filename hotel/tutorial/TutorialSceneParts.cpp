/*
 * Hangs tutorial components and hidden hint labels on a hotel scene that has already been built.
 * Each component is given a step or event name plus the label it controls, and from then on works
 * by itself, so nothing is kept here. The names must equal those the TutorialController creates,
 * since they are the only link between the two. Attach needs the HUD and the room cards;
 * AttachPictureButtons looks for buttons under the hotel canvas and so has to run after they are
 * made. Parts that are absent are skipped.
 */
#include "hotel/tutorial/TutorialSceneParts.h"

#include <string>
#include <string_view>

#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/hud/MainUIManager.h"
#include "hotel/rooms/RoomView.h"
#include "hotel/tutorial/components/TutorialButton.h"
#include "hotel/tutorial/components/TutorialEventHint.h"
#include "hotel/tutorial/components/TutorialHint.h"
#include "hotel/tutorial/components/TutorialStepCompleteButton.h"
#include "hotel/tutorial/components/TutorialText.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/RectTransform.h"

namespace Tutorial {
namespace {

using GameCore::UI::WindowSystem::WindowTemplate;

// Starts inactive, so no hint shows until a component turns it on, and takes no raycasts, so a tap
// on the words reaches what lies behind them.
engine::GameObject* HintLabel(engine::Transform* parent, const std::string& term, engine::Vector2 position) {
  engine::ui::Text* label = WindowTemplate::CreateTermLabel("TutorialHint", parent, term, position, {320, 50}, 30);
  label->SetRaycastTarget(false);
  label->gameObject()->SetActive(false);
  return label->gameObject();
}

void StepHint(engine::GameObject* owner, const std::string& step, engine::GameObject* hint) {
  auto* component = owner->AddComponent<TutorialHint>();
  component->stepName = step;
  component->hint = hint;
}

// The hint lies beside the button (not inside it), so the button keeps its label.
void ButtonHint(engine::ui::Button* button, const std::string& step) {
  if (!button) return;
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(button->transform());
  // Without a parent there is nowhere to put a sibling, so the button goes without a hint.
  if (!rect || !rect->parent()) return;
  engine::GameObject* hint = HintLabel(rect->parent(), "UIMetaTexts/TUTORIAL_TAP_HERE", {0, 0});
  auto* hintRect = static_cast<engine::ui::RectTransform*>(hint->transform());
  // With the button's own anchors, both positions are measured from the same point and the hint
  // keeps its place when the parent is resized. The offset is half the button's height plus 30:
  // for a button 100 high the hint sits 80 above it, and with centred pivots its 50-high label
  // starts 5 above the button's top edge.
  hintRect->SetAnchors(rect->anchorMin(), rect->anchorMax());
  hintRect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0, rect->sizeDelta().y / 2 + 30});
  StepHint(button->gameObject(), step, hint);
}

// For buttons whose tap is itself the step: one component completes the step, the other shows the
// hint.
void StepButton(engine::ui::Button* button, const std::string& step) {
  if (!button) return;
  button->gameObject()->AddComponent<TutorialStepCompleteButton>()->stepName = step;
  ButtonHint(button, step);
}

// The button shows from its step on; before it, a new player does not see it.
void StepGate(engine::ui::Button* button, const std::string& step) {
  if (button) button->gameObject()->AddComponent<TutorialButton>()->stepName = step;
}

// Gives null when the canvas, the named object or its Button is missing; ButtonHint and StepGate
// accept that null.
engine::ui::Button* PictureButton(const Hotel::HotelScene::Parts& parts, std::string_view name) {
  engine::ui::Canvas* hotel = parts.hotel.get();
  engine::Transform* t = hotel ? hotel->transform()->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
}

// The badge is a child of the button, unlike the step hints, so it moves and hides with it. It
// carries the component itself, which leaves the button's own object untouched.
void EventBadge(engine::ui::Button* button, const std::string& eventName) {
  if (!button) return;
  auto* badge = engine::ui::RectTransform::Create("TutorialBadge", button->transform());
  badge->SetSizeDelta({10, 10});
  engine::GameObject* hint = HintLabel(badge, "UIMetaTexts/TUTORIAL_NEW", {0, 70});
  auto* component = badge->gameObject()->AddComponent<TutorialEventHint>();
  component->eventName = eventName;
  component->hint = hint;
}

}  // namespace

void TutorialSceneParts::Attach(const Hotel::HotelScene::Parts& parts) {
  if (engine::ui::RectTransform* hud = parts.hud.get()) {
    engine::ui::Text* line = WindowTemplate::CreateLabel("TutorialText", hud, "", {0, 0}, {1000, 60}, 36);
    auto* rect = static_cast<engine::ui::RectTransform*>(line->transform());
    // Anchored to the middle of the top edge, so the line stays 150 below it whatever the screen
    // height. The position is set after the anchors because it is measured from them.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition({0, -150});
    line->SetRaycastTarget(false);
    line->gameObject()->AddComponent<TutorialText>()->textField = line;
  }
  if (!parts.rooms.empty() && parts.rooms[0]) {
    engine::GameObject* card = parts.rooms[0]->gameObject();
    StepHint(card, "OpenRoom1", HintLabel(card->transform(), "UIMetaTexts/TUTORIAL_TAP_HERE", {0, 150}));
    // The card already carries the hint component for "OpenRoom1", so the second step gets a child
    // object of its own to hold another.
    auto* collect = engine::ui::RectTransform::Create("TutorialCollect", card->transform());
    StepHint(collect->gameObject(), "CollectRoom1",
             HintLabel(collect, "UIMetaTexts/TUTORIAL_TAP_HERE", {0, 150}));
  }
  if (parts.rooms.size() > 1 && parts.rooms[1]) {
    // Room 2's hint shows while it is affordable, until it is opened.
    auto* badge = engine::ui::RectTransform::Create("TutorialBadge", parts.rooms[1]->transform());
    badge->SetSizeDelta({10, 10});
    auto* component = badge->gameObject()->AddComponent<TutorialEventHint>();
    component->eventName = "Room2Purchasable";
    component->hint = HintLabel(badge, "UIMetaTexts/TUTORIAL_TAP_HERE", {0, 150});
  }
  if (UI::MainUIManager* ui = parts.mainUi.get()) {
    StepButton(ui->upgradeModeButton.get(), "Upgrade");
    StepButton(ui->spinButton.get(), "WheelOfFortune");
    // Only a hint: opening the shop does not finish this step, which waits for the purchase.
    ButtonHint(ui->shopButton.get(), "AutoCollectRoom1");
    EventBadge(ui->collectionButton.get(), "Room3Opened");
    EventBadge(ui->flirtGameButton.get(), "QuizGameAvailability");
    EventBadge(ui->cardGameButton.get(), "Room5Opened");
  }
}

void TutorialSceneParts::AttachPictureButtons(const Hotel::HotelScene::Parts& parts) {
  // They appear at their steps; they complete them themselves.
  for (const char* step : {"Watch", "Inspection"}) {
    // The step name doubles as the name of the button's object under the hotel canvas, so the two
    // must stay equal.
    engine::ui::Button* button = PictureButton(parts, step);
    ButtonHint(button, step);
    StepGate(button, step);
  }
  // The reset offer's own buttons complete "Reset", when the reset is made.
  ButtonHint(PictureButton(parts, "Lift"), "Reset");
}

}  // namespace Tutorial

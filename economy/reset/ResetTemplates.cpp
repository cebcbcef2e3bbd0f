/*
 * Builds the object trees of two windows in code and hands the building functions to the resource
 * system under the windows' paths. Each builder creates a root with its window component, adds
 * children by position and size, and stores the children the window will drive in the component's
 * fields. Texts that depend on the player's state start empty, and parts to be revealed later
 * start transparent or inactive. The window classes fill and show them, so a field left unassigned
 * here means a part they cannot reach.
 */
#include "economy/reset/ResetTemplates.h"

#include <string>

#include "economy/reset/ResetBonusWindow.h"
#include "economy/reset/ResetWindow.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/TemplateParts.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"

namespace Gameplay::Reset {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;

constexpr engine::Color CardBackColor{0.55f, 0.15f, 0.3f, 1};
constexpr engine::Color CardFaceColor{0.95f, 0.9f, 0.8f, 1};
// Used both in the translated prize text and as the prize amount, so the two cannot differ.
constexpr int DiamondsValue = 25;
constexpr int HeartsValue = 10;

// These three are references to the shared helper functions, not wrappers, so the calls below go
// straight to TemplateParts.
constexpr auto& Rect = GameCore::UI::WindowSystem::TemplateParts::CreateRect;

constexpr auto& ImageOn = GameCore::UI::WindowSystem::TemplateParts::AddImage;

constexpr auto& SpriteAt = GameCore::UI::WindowSystem::TemplateParts::Sprite;

engine::GameObject* BuildOfferWindow() {
  auto* window = WindowTemplate::CreateRoot<ResetWindow>(WindowsList::ResetWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {1000, 680})->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/RESET", {0, 270}, {900, 80}, 48);
  WindowTemplate::CreateTermLabel("Text", panel, "UIMetaTexts/RESET_INFO", {0, 150}, {900, 140}, 32);
  WindowTemplate::CreateTermLabel("RewardTitle", panel, "UIMetaTexts/RESET_REWARD", {-120, 40}, {300, 70}, 38);
  // Empty until ResetWindow::Inititalize writes the wallet's payout into it.
  window->rewardText = WindowTemplate::CreateLabel("Reward", panel, "", {130, 40}, {260, 70}, 44);
  engine::ui::AccessibleLabel::On(window->rewardText->gameObject(), "Labels/HEARTS");
  window->timerText = WindowTemplate::CreateLabel("Timer", panel, "", {0, -50}, {700, 60}, 36);
  // Takes the same place as the BuyReset group below, because ResetWindow::Inititalize shows one
  // and hides the other. The listener is left empty here; ResetWindow::Init adds it.
  window->callButton = WindowTemplate::CreateButton("FreeReset", panel, "Buttons/RESET_FREE", {0, -190}, {420, 110}, {});

  // The group lets the window hide both paid offers with one call. Its two buttons sit at x -220
  // and 220, so they are 440 apart and, at 400 wide, leave a gap of 40.
  RectTransform* paid = Rect("BuyReset", panel, {0, -190}, {900, 120});
  window->buyReset = paid->gameObject();
  window->watchVideoButton = WindowTemplate::CreateButton("Video", paid, "Buttons/WATCH_VIDEO", {-220, 0}, {400, 110}, {});
  RectTransform* crystals = Rect("Crystals", paid, {220, 0}, {400, 110});
  engine::ui::Image* background = ImageOn(crystals, WindowTemplate::ButtonColor, true);
  // The button is put together by hand because the window needs an IAPRequestButton, whose
  // gemsAmount ResetWindow::Init sets from the configured price.
  auto* gems = crystals->gameObject()->AddComponent<GameCore::UI::IAPRequestButton>();
  gems->SetTargetGraphic(background);
  window->startForDiamodsButton = gems;
  window->startForText = WindowTemplate::CreateLabel("Label", crystals, "", {0, 0}, {400, 110}, 40);
  WindowTemplate::CreateButtonWithText("Close", panel, "X", {450, 290}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

// Builds one card, face and back together, with the prize still hidden. The index counts from 0,
// while the object's name and the accessible label count from 1. The x position is (index - 1) *
// 340, so indexes 0, 1 and 2 land at -340, 0 and 340, and cards 300 wide stand 40 apart.
ResetBonusItem* BuildCard(engine::Transform* parent, int index) {
  RectTransform* rect = Rect("Card " + std::to_string(index + 1), parent, {(index - 1) * 340.0f, 0}, {300, 420});
  ImageOn(rect, CardFaceColor, true);
  auto* item = rect->gameObject()->AddComponent<ResetBonusItem>();
  engine::ui::AccessibleLabel::On(rect->gameObject(), "Labels/CARD", {std::to_string(index + 1)});
  // The icon has no sprite yet; alpha 0 keeps it from showing as a blank white square.
  item->icon = ImageOn(Rect("Icon", rect, {0, 60}, {180, 180}), engine::Color{1, 1, 1, 0}, false);
  engine::ui::Text* label = WindowTemplate::CreateLabel("Prize", rect, "", {0, -120}, {280, 80}, 40);
  // Only the alpha is changed, so raising it again brings back the label's own colour.
  engine::Color hidden = label->color();
  hidden.a = 0;
  label->SetColor(hidden);
  item->label = label;
  // The back has the card's full size of 300 by 420, so it spans the whole face.
  RectTransform* back = Rect("Back", rect, {0, 0}, {300, 420});
  ImageOn(back, CardBackColor, false);
  engine::ui::AccessibleLabel::On(WindowTemplate::CreateLabel("Mark", back, "?", {0, 0}, {200, 200}, 120)->gameObject(),
                                  "Labels/FACE_DOWN");
  // The field `card` gets the back, not the card's root, so moving or hiding it leaves the face in
  // place.
  item->card = back;
  return item;
}

engine::GameObject* BuildResetBonusWindow() {
  auto* window = WindowTemplate::CreateRoot<ResetBonusWindow>(WindowsList::ResetBonusWindow);
  engine::ui::AccessibleLabel::On(window->gameObject(), "Labels/RESET_BONUS");
  // The cards are turned over the whole hotel: no panel and no bar; the
  // clear blocker keeps taps off the hotel meanwhile.
  engine::Transform* root = window->transform();
  RectTransform* blocker = RectTransform::Create("Blocker", root);
  WindowTemplate::Stretch(blocker);
  ImageOn(blocker, engine::Color{0, 0, 0, 0}, true);
  RectTransform* curtainsRect = RectTransform::Create("Curtains", root);
  WindowTemplate::Stretch(curtainsRect);
  auto* curtains = curtainsRect->gameObject()->AddComponent<engine::SkeletonAnimation>();
  curtains->SetSkeletonData("Curtains");
  window->curtains = curtains;

  RectTransform* girl = Rect("Girl", root, {-700, -100}, {300, 700});
  girl->gameObject()->AddComponent<engine::SkeletonAnimation>()->SetSkeletonData("Girl");
  // The skeleton is set up in advance but the object stays inactive; the window keeps the object
  // itself so that it can switch it on.
  girl->gameObject()->SetActive(false);
  window->girl = girl->gameObject();

  window->rewardText = WindowTemplate::CreateLabel("Reward", root, "", {0, 420}, {800, 80}, 48);
  engine::ui::AccessibleLabel::On(window->rewardText->gameObject(), "Labels/HEARTS");
  WindowTemplate::CreateTermLabel("Choose", root, "UIMetaHeads/RESET_CHOOSE", {0, 330}, {1000, 70}, 40);

  RectTransform* cards = Rect("Cards", root, {0, -40}, {1100, 460});
  auto* group = cards->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  // One alpha on the group hides all the cards at once, without touching the colours of their
  // parts.
  group->SetAlpha(0);
  window->canvasGroup = group;
  // The loop index sets both the card's place and its position in `items`, so `items` runs from
  // left to right.
  for (int i = 0; i < ResetBonusWindow::MAX_BONUSES; ++i) window->items.emplace_back(BuildCard(cards, i));

  engine::ui::Text* final = WindowTemplate::CreateTermLabel("Final", root, "UIMetaHeads/RESET_DONE", {0, 0}, {1200, 120}, 64);
  engine::Color clear = final->color();
  // Hidden by alpha like the prize labels, while the object stays active.
  clear.a = 0;
  final->SetColor(clear);
  window->finalText = final;

  // Translated when the window is built, and shared by both chest entries.
  const std::string chest = engine::LocalizationManager::GetTranslation("UIMetaTexts/CHEST");
  // The last value of each entry is the amount: 0 for the chests, 10 for the hearts and 25 for the
  // diamonds. The hearts entry has an empty text, while the diamonds text already contains its 25.
  window->configs = {
      {ResetBonusType::Chest, SpriteAt("Art/Minigames/Rewards/Chest0"), chest, 0},
      {ResetBonusType::Chest, SpriteAt("Art/Minigames/Rewards/Chest1"), chest, 0},
      {ResetBonusType::Hearts, SpriteAt("Art/Minigames/Rewards/Coins"), "", HeartsValue},
      {ResetBonusType::Diamonds, SpriteAt("Art/Minigames/Rewards/Crystals"),
       engine::Format(engine::LocalizationManager::GetTranslation("UIMetaTexts/RESET_CRYSTALS"), DiamondsValue),
       DiamondsValue},
  };
  return window->gameObject();
}

}  // namespace

// Gives callers the same builder that Register uses, so a window extended from it keeps all the
// fields wired above.
engine::GameObject* ResetTemplates::BuildResetWindow() { return BuildOfferWindow(); }

// Must run before either window is looked up by its path, since the path is what ties the window's
// name to its builder.
void ResetTemplates::Register() {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::ResetWindow), &BuildOfferWindow);
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(WindowsList::ResetBonusWindow), &BuildResetBonusWindow);
}

}  // namespace Gameplay::Reset

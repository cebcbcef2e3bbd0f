/*
 * Builds two widget trees in code and registers each under its path: the shade with a lock laid
 * over a card, and the popup that offers to unlock it. Register passes only the builders'
 * addresses. The popup builder also wires the widgets it creates into the popup's fields, which
 * UnlockGirlInfoPopUp reads in its Init.
 */
#include "minigames/locks/LockTemplates.h"

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/common/UiParts.h"
#include "minigames/locks/UnlockGirlInfoPopUp.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows::MiniGames {
namespace {

using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;
using Minigames::UiParts;
using UI::Windows::QuizGame::UnlockGirlInfoPopUp;
using engine::Vector2;

// Taken as offsets from the centre of these 900 by 600 units, the popup's widgets all fit: the
// close button at {400, 250} with a side of 80 ends at 440 of 450 and 290 of 300.
constexpr Vector2 PanelSize{900, 600};

// Over the whole card; it lets the card take the clicks.
engine::GameObject* BuildCardLock() {
  auto* root = engine::ui::RectTransform::Create("CardLock");
  WindowTemplate::Stretch(root);
  auto* shade = root->gameObject()->AddComponent<engine::ui::Image>();
  shade->SetColor({0, 0, 0, 0.5f});
  shade->SetRaycastTarget(false);
  // The icon refuses raycasts for the same reason as the shade: a click on it has to reach the
  // card below.
  UiParts::CreateImage("Lock", root, "Art/Hotel/Rooms/Lock", {0, 30}, {64, 64})->SetRaycastTarget(false);
  WindowTemplate::CreateTermLabel("Label", root, "UIMetaHeads/LOCKED", {0, -40}, {280, 50}, 32);
  return root->gameObject();
}

engine::GameObject* BuildUnlockGirlInfoPopUp() {
  auto* popup = WindowTemplate::CreateRoot<UnlockGirlInfoPopUp>(WindowsList::UnlockGirlInfoPopUp);
  WindowBack* bar = WindowTemplate::CreateBar(popup);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  engine::ui::Text* title = WindowTemplate::CreateLabel(
      "Title", panel, engine::LocalizationManager::GetTranslation("UIMetaHeads/LOCKED"), {0, 230}, {860, 80}, 48);
  // Bar and popup share one label, so a title written through either field replaces the other's.
  bar->tittleLbl = title;
  popup->infoTitle = title;
  popup->infoText = WindowTemplate::CreateLabel("Text", panel, "", {0, 50}, {820, 240}, 34);
  // Init fills the price into the label's "{0}".
  GameCore::UI::IAPRequestButton* unlock = UiParts::CreateGemsButton(
      "UnlockButton", panel, engine::LocalizationManager::GetTranslation("Buttons/UNLOCK_FOR"), {0, -200}, {420, 100});
  popup->unlockButton = unlock;
  // Both the button and its label must be set here: the popup's Init puts the price on the one and
  // formats it into the other, and skips whichever is empty.
  popup->unlockButtonText = UiParts::LabelOf(unlock);
  WindowTemplate::CreateButtonWithText("CloseButton", panel, "X", {400, 250}, {80, 80},
                                       engine::Bind<&WindowBack::OnCloseClick>(bar));
  return popup->gameObject();
}

}  // namespace

void LockTemplates::Register() {
  UiParts::RegisterTemplate(CardLockPath, &BuildCardLock);
  // The path is derived from the same WindowsList entry that CreateRoot was given, so the two have
  // to change together.
  UiParts::RegisterTemplate(WindowsManager::WindowPath(WindowsList::UnlockGirlInfoPopUp), &BuildUnlockGirlInfoPopUp);
}

}  // namespace UI::Windows::MiniGames

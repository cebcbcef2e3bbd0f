/*
 * Builds three windows in code and registers each builder under the resource path of its window
 * key. A builder makes the root first, then the bar, then the contents below the bar, because each
 * step hangs its object on the transform made before it. Buttons are bound to the window or bar
 * component created in the same call, so each built window answers its own clicks. The popup and
 * the loading window also get references to their label or icon, which their own code later writes
 * to or turns.
 */
#include "framework/ui/windows/FrameworkWindowTemplates.h"

#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/LoadingViewWindow.h"
#include "framework/ui/windows/WarningPopUp.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"

namespace GameCore::UI {
namespace {

using namespace WindowSystem;
using engine::Vector2;

// Positions are offsets from the panel's centre. Vertically the panel spans -280 to 280, the title
// 170 to 250, the text -100 to 160 and the button -240 to -140, so the pieces do not overlap;
// changing one height means checking its neighbours.
constexpr Vector2 PanelSize{900, 560};
constexpr Vector2 TitlePosition{0, 210};
constexpr Vector2 TitleSize{860, 80};
constexpr Vector2 TextPosition{0, 30};
constexpr Vector2 TextSize{820, 260};
constexpr Vector2 ButtonPosition{0, -190};
constexpr Vector2 ButtonSize{320, 100};
constexpr int TitleFontSize = 48;
constexpr int TextFontSize = 34;

engine::GameObject* BuildPrivacyPolicyWindow() {
  auto* window = WindowTemplate::CreateRoot<Window>(WindowsList::PrivacyPolicyWindow);
  // The game starts only once it is accepted.
  window->takesBackButton = false;
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/PRIVACY_POLICY", TitlePosition,
                                                   TitleSize, TitleFontSize);
  WindowTemplate::CreateTermLabel("Text", panel, "UIMetaTexts/PRIVACY_POLICY", TextPosition, TextSize, TextFontSize);
  // Bound to OnCloseClicked rather than Close, because only the former also runs the action handed
  // to Init.
  WindowTemplate::CreateButton("AcceptButton", panel, "Buttons/ACCEPT", ButtonPosition, ButtonSize,
                               engine::Bind<&Window::OnCloseClicked>(window));
  return window->gameObject();
}

engine::GameObject* BuildWarningPopUp() {
  auto* popup = WindowTemplate::CreateRoot<WarningPopUp>(WindowsList::WarningPopup);
  // The message box lies over every window and over the waiting ring.
  popup->layer = SceneLayer::Popups;
  WindowBack* bar = WindowTemplate::CreateBar(popup);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), PanelSize)->transform();
  // Init writes the callers' (translated) texts over these.
  engine::ui::Text* title =
      WindowTemplate::CreateLabel("Title", panel, engine::LocalizationManager::GetTranslation("UIMetaHeads/WARNING"),
                                  TitlePosition, TitleSize, TitleFontSize);
  // One label serves both references, and Init writes to it through the bar. It is a plain label
  // without a Localize component, so no term is attached that could replace the caller's title
  // after a language change.
  bar->tittleLbl = title;
  popup->infoTitle = title;
  popup->infoText = WindowTemplate::CreateLabel("Text", panel, "", TextPosition, TextSize, TextFontSize);
  WindowTemplate::CreateButton("OkButton", panel, "Buttons/OK", ButtonPosition, ButtonSize,
                               engine::Bind<&WarningPopUp::OnOkClick>(popup));
  return popup->gameObject();
}

engine::GameObject* BuildLoadingViewWindow() {
  auto* window = WindowTemplate::CreateRoot<LoadingViewWindow>(WindowsList::LoadingViewWindow);
  engine::ui::AccessibleLabel::On(window->gameObject(), "Labels/PLEASE_WAIT");
  // The default backdrop is fully transparent and relies on an animated window to fade it in; this
  // window is not animated, so the 60% black is given outright.
  WindowBack* bar = WindowTemplate::CreateBar(window, engine::Color(0, 0, 0, 0.6f));
  engine::ui::RectTransform* icon = engine::ui::RectTransform::Create("LoadingIcon", bar->transform());
  icon->SetSizeDelta({160, 160});
  icon->SetAnchoredPosition({0, 60});
  window->loadingIcon = icon->gameObject()->AddComponent<engine::ui::Image>();
  // At -270 degrees per second a full turn takes 360 / 270, about 1.33 seconds.
  window->rotationSpeed = -270;
  WindowTemplate::CreateTermLabel("Text", bar->transform(), "Buttons/LOADING", {0, -90}, {600, 70}, TextFontSize);
  // The zero position is provisional: it is relative to the centre, and the lines below move the
  // anchors and set the real one.
  auto* close = WindowTemplate::CreateButtonWithText("CloseButton", bar->transform(), "X", {0, 0}, {100, 100},
                                                     engine::Bind<&WindowBack::OnCloseClick>(bar));
  // Top right corner of the screen.
  auto* rect = static_cast<engine::ui::RectTransform*>(close->transform());
  // With both anchors in the corner the position counts from there: 80 units in on each axis,
  // which leaves a margin of 30 around a button 100 wide.
  rect->SetAnchors({1, 1}, {1, 1});
  rect->SetAnchoredPosition({-80, -80});
  return window->gameObject();
}

void Register(const char* key, engine::GameObject* (*builder)()) {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(key), builder);
}

}  // namespace

void RegisterFrameworkWindowTemplates() {
  Register(WindowsList::PrivacyPolicyWindow, &BuildPrivacyPolicyWindow);
  Register(WindowsList::WarningPopup, &BuildWarningPopUp);
  Register(WindowsList::LoadingViewWindow, &BuildLoadingViewWindow);
}

}  // namespace GameCore::UI

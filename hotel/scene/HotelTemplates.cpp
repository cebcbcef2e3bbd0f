/*
 * Builds the object trees of a notice window and a small icon in code, and registers the builders
 * under their paths. Register passes function pointers, not finished objects, to
 * engine::Resources. It also runs the chest, collection and overlay registrations, so one call
 * covers those too.
 */
#include "hotel/scene/HotelTemplates.h"

#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/scene/HotelOverlays.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
// The chest popup's and the collection window's own templates.
#include "hotel/chest/ChestTemplates.h"
#include "hotel/collection/CollectionTemplates.h"

namespace Hotel {
namespace {

using GameCore::UI::WindowSystem::AnimatedWindow;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowTemplate;

// Nests root, bar, panel and contents, and the OK button closes through the bar's own handler.
// Taking positions as centres, the panel spans -260 to 260 vertically, the title 150 to 230, the
// text -90 to 130 and the button -230 to -130, so the three do not overlap.
engine::GameObject* BuildNewHotelWindow() {
  auto* window = WindowTemplate::CreateRoot<AnimatedWindow>(WindowsList::NewHotelWindow);
  WindowBack* bar = WindowTemplate::CreateBar(window);
  engine::Transform* panel = WindowTemplate::CreatePanel(bar->transform(), {900, 520})->transform();
  bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", panel, "UIMetaHeads/NEW_HOTEL", {0, 190}, {860, 80}, 48);
  WindowTemplate::CreateTermLabel("Text", panel, "UIMetaTexts/NEW_HOTEL", {0, 20}, {820, 220}, 34);
  WindowTemplate::CreateButton("OkButton", panel, "Buttons/OK", {0, -180}, {320, 100},
                               engine::Bind<&WindowBack::OnCloseClick>(bar));
  return window->gameObject();
}

engine::GameObject* BuildUpgradeFlyIcon() {
  auto* rect = engine::ui::RectTransform::Create("UpgradeFlyIcon");
  rect->SetSizeDelta({64, 64});
  // Takes no raycasts, so the icon does not catch taps meant for what lies under it.
  rect->gameObject()->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
  return rect->gameObject();
}

}  // namespace

void HotelTemplates::Register() {
  UI::Windows::ChestTemplates::Register();
  UI::Windows::CollectionTemplates::Register();
  engine::Resources::RegisterPrefab(
      GameCore::UI::WindowSystem::WindowsManager::WindowPath(WindowsList::NewHotelWindow), &BuildNewHotelWindow);
  engine::Resources::RegisterPrefab(UpgradeFlyIconPath, &BuildUpgradeFlyIcon);
  HotelOverlays::RegisterTemplates();
}

}  // namespace Hotel

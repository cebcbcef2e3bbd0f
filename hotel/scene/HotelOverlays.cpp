/*
 * Builds interface objects in code and hands their pieces to the components that run them.
 * RegisterTemplates ties prefab paths to builder functions and has to run before Build, because
 * BuildToasts loads two of those paths. Build expects a parts record whose hotel canvas, HUD and
 * locations controller are already set, and it skips the picture buttons without a hotel and the
 * wallet and loading overlay without a HUD. The helpers above them create and place single objects
 * and keep no state between calls.
 */
#include "hotel/scene/HotelOverlays.h"

#include <string>

#include "economy/reset/ResetButton.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/server/IServer.h"
#include "framework/ui/layers/SceneLayers.h"
#include "framework/ui/windows/TemplateParts.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/locations/LocationsController.h"
#include "hotel/wallet/RemoteCurrencyView.h"
#include "hotel/wallet/WalletView.h"
#include "hotel/wallet/WalletViewItem.h"
#include "hotel/widgets/LoadingView.h"
#include "hotel/widgets/NotificationController.h"
#include "hotel/widgets/NotificationItem.h"
#include "hotel/windows/HotelWindowTemplates.h"
#include "hotel/windows/InspectionButton.h"
#include "hotel/windows/WatchButton.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/CanvasScaler.h"

namespace Hotel {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using GameCore::UI::WindowSystem::WindowTemplate;

constexpr engine::Color ToastColor{0.1f, 0.05f, 0.15f, 0.9f};

// Both anchors get the same point, so the size delta is the rect's real size whatever the parent
// measures, and the position is an offset from that point. With anchor {0.5, 1} and y -50, the
// rect hangs 50 units below the middle of the parent's top edge.
RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f}) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// A reference to a function carries no default arguments, so calls through this name must pass the
// colour and the raycast flag every time.
constexpr auto& ImageOn = GameCore::UI::WindowSystem::TemplateParts::AddImage;

constexpr auto& SpriteAt = GameCore::UI::WindowSystem::TemplateParts::Sprite;

// The loop flag and the first animation are set before the data, so both are in place by the time
// the skeleton has something to play.
engine::SkeletonAnimation* Skeleton(const std::string& name, engine::Transform* parent, const std::string& data,
                                    const std::string& initial, bool loop) {
  RectTransform* rect = RectTransform::Create(name, parent);
  WindowTemplate::Stretch(rect);
  auto* skeleton = rect->gameObject()->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetLoop(loop);
  skeleton->SetInitialAnimation(initial);
  skeleton->SetSkeletonData(data);
  return skeleton;
}

// A button of the hotel picture: its label, its skeletons behind.
engine::ui::Button* PictureButton(const std::string& name, engine::Transform* parent, const std::string& term,
                                  Vector2 position) {
  engine::ui::Button* button = WindowTemplate::CreateButton(name, parent, term, position, {230, 100}, {});
  // Starts unpressable, so a tap does nothing until the button is enabled.
  button->SetInteractable(false);
  return button;
}

// A builder for RegisterPrefab: it makes an object with no parent and returns its root. The
// picture takes no raycasts, so an icon crossing the HUD does not block the buttons beneath it.
engine::GameObject* BuildFlyIcon() {
  RectTransform* rect = RectTransform::Create("FlyIcon");
  rect->SetSizeDelta({56, 56});
  ImageOn(rect, engine::Color::white(), false)->SetSprite(SpriteAt("Art/Hotel/Rooms/Coin"));
  return rect->gameObject();
}

// One builder serves both toast templates. The component's icon is assigned only when withIcon is
// true, so code that uses it must allow for a toast without one.
engine::GameObject* BuildToast(bool withIcon) {
  RectTransform* rect = RectTransform::Create(withIcon ? "IconToast" : "TextToast");
  rect->SetSizeDelta({620, 90});
  ImageOn(rect, ToastColor, false);
  auto* toast = rect->gameObject()->AddComponent<UI::Notification::NotificationItem>();
  toast->group = rect->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  // With an icon at x -250 the message shifts 40 to the right to make room; without one it stays
  // centred.
  toast->text = WindowTemplate::CreateLabel("Message", rect, "", {withIcon ? 40.0f : 0.0f, 0}, {520, 80}, 36);
  if (withIcon) toast->icon = ImageOn(Rect("Icon", rect, {-250, 0}, {70, 70}), engine::Color::white(), false);
  return rect->gameObject();
}

void BuildPictureButtons(const HotelScene::Parts& parts) {
  engine::Transform* hotel = parts.hotel->transform();
  // The buttons are 100 high, so a centre at 485 puts their top edge at 535, just inside the 540
  // that is half the hotel's height of 1080.
  const float top = 485;

  engine::ui::Button* liftButton = PictureButton("Lift", hotel, "Buttons/RESET", {-690, top});
  auto* lift = liftButton->gameObject()->AddComponent<Gameplay::Reset::ResetButton>();
  lift->lift = Skeleton("LiftSkeleton", liftButton->transform(), "Lift", "Lift_idle", false);
  lift->button = liftButton;
  // The lambda copies this Ref and not parts, which is only borrowed for the call and may be gone
  // when the lift asks. The controller is looked up again at each call, and location 0 is the
  // answer if it no longer exists.
  engine::Ref<Gameplay::Locations::LocationsController> locations = parts.locations;
  lift->locationsController = [locations] {
    Gameplay::Locations::LocationsController* controller = locations.get();
    return controller ? controller->CurrentLocation() : 0;
  };

  engine::ui::Button* watchButton = PictureButton("Watch", hotel, "Buttons/WATCH", {-440, top});
  auto* watch = watchButton->gameObject()->AddComponent<Gameplay::WatchButton>();
  watch->girl = Skeleton("Girl", watchButton->transform(), "Girl", "Idle", true);
  watch->shutters = Skeleton("Shutters", watchButton->transform(), "Shutters", "Close", false);
  // Centred at -75 and 50 high, the timer starts at -50, exactly the lower edge of the 100 high
  // button.
  RectTransform* timer = Rect("Timer", watchButton->transform(), {0, -75}, {230, 50});
  watch->timerText = WindowTemplate::CreateLabel("Time", timer, "", {0, 0}, {230, 50}, 32);
  engine::ui::AccessibleLabel::On(watch->timerText->gameObject(), "Labels/BOOST_LEFT");
  // Only the timer's own object is hidden, so the button and its skeletons stay visible without
  // it.
  timer->gameObject()->SetActive(false);
  watch->timerObject = timer->gameObject();

  engine::ui::Button* inspectionButton = PictureButton("Inspection", hotel, "Buttons/INSPECTION", {-190, top});
  auto* inspection = inspectionButton->gameObject()->AddComponent<Gameplay::InspectionButton>();
  inspection->girl = Skeleton("Girl", inspectionButton->transform(), "Girl", "Idle", true);
  inspection->shutters = Skeleton("Shutters", inspectionButton->transform(), "Shutters", "Close", false);
  RectTransform* particles = Rect("Particles", inspectionButton->transform(), {0, 0}, {230, 100});
  particles->gameObject()->SetActive(false);
  inspection->particles = particles->gameObject();
}

// The sprite and the name are fixed here, while the amount stays empty for the component to fill.
// The currency type is what links the cell to a balance.
UI::WalletViewItem* Cell(engine::Transform* bar, const std::string& name, const std::string& term,
                         const std::string& sprite, Currency::CurrencyType type, float x) {
  RectTransform* rect = Rect(name, bar, {x, 0}, {180, 80});
  auto* cell = rect->gameObject()->AddComponent<UI::WalletViewItem>();
  cell->currencyType = type;
  cell->icon = ImageOn(Rect("Icon", rect, {-65, 0}, {46, 46}), engine::Color::white(), false);
  cell->icon->SetSprite(SpriteAt(sprite));
  WindowTemplate::CreateTermLabel("Name", rect, term, {20, 18}, {120, 36}, 24);
  cell->textField = WindowTemplate::CreateLabel("Amount", rect, "", {20, -16}, {140, 44}, 32);
  return cell;
}

// The server manager is optional: when none is registered, TryGetManager fails and the answer is
// false without the pointer being touched.
bool ServerConnected() {
  GameServer::IServer* server = nullptr;
  return GameCore::ManagersHolder::TryGetManager(server) && server->IsConnected();
}

void BuildWallet(engine::Transform* hud, engine::ui::RectTransform* overlay) {
  // Centred 290 right of the middle and 760 wide, the bar ends 670 right of it. On a HUD 1920 wide
  // that is x 1630, which leaves 10 units before the crystals button of the top panel, whose left
  // edge is at 1640.
  RectTransform* bar = Rect("Wallet", hud, {290, -50}, {760, 90}, {0.5f, 1});
  auto* view = bar->gameObject()->AddComponent<UI::WalletView>();
  view->canvasRect = overlay;
  // Without an overlay the view gets a null scaler as well as a null canvas rect.
  view->canvasScaler = overlay ? overlay->gameObject()->GetComponent<engine::ui::CanvasScaler>() : nullptr;
  view->onEndFlyAudioClip = engine::Resources::Load<engine::AudioClip>("Audio/Hotel/Collect");
  // Cells are 180 wide and 190 apart, so four slots, the chips' included, fill the 760 of the bar.
  // The order on screen does not follow the enum: crystals are type C and hearts type B.
  view->walletViewItems = {
      Cell(bar, "Coins", "UIMetaTexts/COINS", "Art/Hotel/Rooms/Coin", Currency::CurrencyType::A, -285),
      Cell(bar, "Crystals", "UIMetaTexts/CRYSTALS", "Art/Minigames/Rewards/Crystals", Currency::CurrencyType::C, -95),
      Cell(bar, "Hearts", "UIMetaTexts/HEARTS", "Art/Minigames/Rewards/Hearts", Currency::CurrencyType::B, 95)};
  // The chips live on the game server: shown while it is connected.
  RectTransform* chips = Rect("Chips", bar, {285, 0}, {180, 80});
  WindowTemplate::CreateTermLabel("Name", chips, "UIMetaTexts/CHIPS", {20, 18}, {120, 36}, 24);
  auto* remote = chips->gameObject()->AddComponent<UI::RemoteCurrencyView>();
  remote->textField = WindowTemplate::CreateLabel("Amount", chips, "", {20, -16}, {140, 44}, 32);
  engine::ui::AccessibleLabel::On(remote->textField->gameObject(), "Labels/CHIPS");
  // Sets the starting visibility only, from the connection as it is while the scene is built.
  chips->gameObject()->SetActive(ServerConnected());
}

void BuildToasts(engine::Transform* layer) {
  RectTransform* rect = Rect("Notifications", layer, {0, -190}, {10, 10}, {0.5f, 1});
  auto* toasts = rect->gameObject()->AddComponent<UI::Notification::NotificationController>();
  // These paths resolve to the builders given to RegisterTemplates, so the constants in the header
  // must be used in both places.
  toasts->speedUpdated = engine::Resources::Load<engine::Prefab>(HotelOverlays::SpeedToastPath);
  toasts->itemWithoutImage = engine::Resources::Load<engine::Prefab>(HotelOverlays::TextToastPath);
  toasts->twoTimesLocalization = "UIMetaTexts/TOAST_SPEED";
  toasts->threeTimesLocalization = "UIMetaTexts/TOAST_INCOME";
  toasts->receivedBonusLocalization = "UIMetaTexts/TOAST_BONUS";
  toasts->improvedLocalization = "UIMetaTexts/TOAST_IMPROVED";
  toasts->offset = {0, 120};
}

void BuildLoading(engine::Transform* hud) {
  RectTransform* rect = RectTransform::Create("Loading", hud);
  WindowTemplate::Stretch(rect);
  // The component sits on the outer object, which stays active, and only the child it shows and
  // hides is switched off. Were it on the background itself, it would be deactivated along with
  // it.
  auto* loading = rect->gameObject()->AddComponent<UI::LoadingView>();
  RectTransform* background = RectTransform::Create("Overlay", rect);
  WindowTemplate::Stretch(background);
  // Takes raycasts across the whole HUD, so while the overlay is shown taps do not reach the
  // buttons under it.
  ImageOn(background, engine::Color{0, 0, 0, 0.5f}, true);
  WindowTemplate::CreateTermLabel("Text", background, "Buttons/LOADING", {0, -120}, {600, 80}, 44);
  loading->loadingIcon = ImageOn(Rect("Icon", background, {0, 20}, {120, 120}), engine::Color::white(), false);
  background->gameObject()->SetActive(false);
  loading->background = background->gameObject();
  loading->rotationSpeed = 240;
}

}  // namespace

void HotelOverlays::RegisterTemplates() {
  UI::Windows::HotelWindowTemplates::Register();
  engine::Resources::RegisterPrefab(UI::WalletView::FlyCoinPath, &BuildFlyIcon);
  engine::Resources::RegisterPrefab(SpeedToastPath, [] { return BuildToast(true); });
  engine::Resources::RegisterPrefab(TextToastPath, [] { return BuildToast(false); });
}

void HotelOverlays::Build(const HotelScene::Parts& parts, engine::ui::RectTransform* overlay) {
  if (parts.hotel) BuildPictureButtons(parts);
  if (engine::Transform* hud = parts.hud.get()) {
    BuildWallet(hud, overlay);
    // Built after the wallet, so the overlay is a later sibling and lies over the bar.
    BuildLoading(hud);
  }
  // Toasts lie over the windows and their popups.
  if (auto* layers = GameCore::UI::SceneLayers::Of(overlay)) BuildToasts(layers->Get(GameCore::UI::SceneLayer::Toasts));
}

}  // namespace Hotel

/*
 * Creates the whole hotel scene in code and wires its components to each other. Build runs the
 * stages in a fixed order and passes one Parts record through them: BuildLocations fills in the
 * hotel canvas, the locations and the room cards, BuildHud reads those and adds the panels, zoom
 * controls and camera objects, and the overlays and tutorial then attach to what is there. Moving
 * a stage earlier would leave it reading unset parts. Room ids tie the pieces together, since
 * cards, curtains and neighbour links all take them from RoomIdAt.
 */
#include "hotel/scene/HotelScene.h"

#include <string>

#include "framework/ui/buttons/RepeatButton.h"
#include "framework/ui/layers/SceneLayers.h"
#include "framework/ui/layout/OrthographicSizeController.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/camera/CameraZoomController.h"
#include "hotel/camera/SwipeAnimator.h"
#include "hotel/camera/ZoomControls.h"
#include "hotel/hud/AppearingPanel.h"
#include "hotel/hud/BubbleButton.h"
#include "hotel/hud/MainUIManager.h"
#include "hotel/locations/CurtainsController.h"
#include "hotel/locations/LocationController.h"
#include "hotel/locations/LocationsController.h"
#include "hotel/modes/HotelModes.h"
#include "hotel/rooms/RoomView.h"
#include "hotel/rooms/UpgradeModePanelView.h"
#include "hotel/scene/HotelOverlays.h"
#include "hotel/scene/HotelTemplates.h"
#include "hotel/tutorial/TutorialSceneParts.h"
#include "platform/anim/render/SpriteRenderer.h"
#include "platform/anim/render/TrailRenderer.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/CanvasGroup.h"

namespace Hotel {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowTemplate;

constexpr engine::Color CardColor{0.32f, 0.2f, 0.28f, 1};
constexpr engine::Color BarColor{0.95f, 0.75f, 0.25f, 1};
constexpr engine::Color FastBarColor{0.45f, 0.9f, 0.4f, 1};
constexpr engine::Color LockedColor{0.1f, 0.06f, 0.1f, 0.85f};
constexpr engine::Color GreyColor{0.3f, 0.3f, 0.3f, 0.6f};
// White with zero alpha: the card's flash starts invisible, and raising the alpha alone makes it
// show.
constexpr engine::Color Clear{1, 1, 1, 0};
constexpr const char* GreyscaleMaterial = "UI/Greyscale";

engine::Sprite* SpriteAt(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

const engine::AudioClip* ClipAt(const std::string& path) { return engine::Resources::Load<engine::AudioClip>(path); }

// The anchor is a single point, so size is absolute and position is measured from that point. Use
// Stretched instead for something that must follow its parent's size.
RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f}) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
  RectTransform* rect = RectTransform::Create(name, parent);
  WindowTemplate::Stretch(rect);
  return rect;
}

// Raycasts are off unless asked for, so decorative pictures do not swallow taps meant for the card
// or button they lie on.
engine::ui::Image* ImageOn(RectTransform* rect, engine::Color color, bool raycast = false) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

// The fill amount, from 0 to 1, decides how much of the picture is drawn, so the rect itself never
// has to be resized. On a bar 400 wide, 0.25 shows 100 units. It starts empty.
engine::ui::Image* Bar(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
  engine::ui::Image* bar = ImageOn(Rect(name, parent, position, size), BarColor);
  bar->SetType(engine::ui::Image::Type::Filled);
  bar->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0);
  return bar;
}

engine::SkeletonAnimation* Skeleton(const std::string& name, engine::Transform* parent, const std::string& data,
                                    const std::string& initial, bool loop) {
  auto* skeleton = Stretched(name, parent)->gameObject()->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetLoop(loop);
  skeleton->SetInitialAnimation(initial);
  skeleton->SetSkeletonData(data);
  return skeleton;
}

// A button showing a picture (its target graphic, on a child) and no text,
// so the screen names it with its picture.
engine::ui::Button* IconButton(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                               Vector2 anchor, engine::Sprite* sprite) {
  RectTransform* rect = Rect(name, parent, position, size, anchor);
  auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
  // The button's own object has no graphic, so this child must take the raycasts, or taps would
  // find nothing to hit. As the target graphic it is also the picture that image() gives back for
  // the upgrade mode button.
  engine::ui::Image* icon = ImageOn(Stretched("Icon", rect), WindowTemplate::ButtonColor, true);
  icon->SetSprite(sprite);
  button->SetTargetGraphic(icon);
  return button;
}

engine::ui::Button* HudButton(const std::string& name, engine::Transform* parent, const std::string& term,
                              Vector2 position, Vector2 anchor, Vector2 size = {180, 110}) {
  engine::ui::Button* button = WindowTemplate::CreateButton(name, parent, term, {0, 0}, size, {});
  auto* rect = static_cast<RectTransform*>(button->transform());
  // The anchors change before the position is set, because the position counts from them. Shop, at
  // {110, 320} on the left edge, has its centre 110 in from that edge and, being 180 wide, covers
  // 20 to 200.
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  return button;
}

// ---- the hotel ----

std::vector<UI::RoomDirection> Neighbours(int location, int column, int floor) {
  // Floors count upwards, so Top is floor + 1. A side at the edge of the 3 by 3 grid gets no
  // entry: in location 0 the middle room 5 lists 8, 2, 4 and 6, while corner room 1 lists only 4
  // above and 2 to the right. Links never cross into another location.
  std::vector<UI::RoomDirection> next;
  if (floor < 2) next.push_back({UI::Direction::Top, HotelScene::RoomIdAt(location, column, floor + 1)});
  if (floor > 0) next.push_back({UI::Direction::Bottom, HotelScene::RoomIdAt(location, column, floor - 1)});
  if (column > 0) next.push_back({UI::Direction::Left, HotelScene::RoomIdAt(location, column - 1, floor)});
  if (column < 2) next.push_back({UI::Direction::Right, HotelScene::RoomIdAt(location, column + 1, floor)});
  return next;
}

// Builds the panel over the whole card and fills the view's public fields. The level and price
// texts start empty and the gift has no sprite yet; SetInfo and SetIcon are the view's methods for
// them.
UI::UpgradeModePanelView* BuildUpgradePanel(engine::Transform* card) {
  RectTransform* rect = Stretched("UpgradePanel", card);
  auto* panel = rect->gameObject()->AddComponent<UI::UpgradeModePanelView>();
  WindowTemplate::CreateTermLabel("LevelTitle", rect, "UIMetaTexts/LEVEL", {-140, 70}, {160, 50}, 34);
  panel->levelText = WindowTemplate::CreateLabel("Level", rect, "", {-30, 70}, {100, 50}, 40);
  panel->icon = ImageOn(Rect("Gift", rect, {170, 70}, {80, 80}), engine::Color::white());
  panel->progressBar = Bar("KeyLevel", rect, {0, 10}, {400, 20});

  RectTransform* buttonRect = Rect("Upgrade", rect, {0, -70}, {320, 90});
  // The background sits on the same object as the RepeatButton and takes the raycasts, so the
  // whole 320 by 90 area responds to a press.
  engine::ui::Image* background = ImageOn(buttonRect, WindowTemplate::ButtonColor, true);
  auto* button = buttonRect->gameObject()->AddComponent<GameCore::UI::RepeatButton>();
  button->SetTargetGraphic(background);
  panel->button = button;
  panel->bubbleButtonComponent = buttonRect->gameObject()->AddComponent<UI::BubbleButton>();
  WindowTemplate::CreateTermLabel("Label", buttonRect, "Buttons/UPGRADE", {-60, 0}, {180, 80}, 34);
  panel->priceText = WindowTemplate::CreateLabel("Price", buttonRect, "", {90, 0}, {140, 80}, 34);
  engine::ui::AccessibleLabel::On(panel->priceText->gameObject(), "Labels/COINS");

  // The button's background and the gift turn grey together; the texts and the progress bar are
  // not in the list and keep their colours.
  panel->greyscaleItems = {background, panel->icon};
  panel->greyscaleMaterial = GreyscaleMaterial;
  // The holder shares the gift's centre and has no size, as it only gives the throws their space.
  // Its scale of 10 multiplies the view's paths, so a top of 18.7 rises 187 units above the gift,
  // and the icon scales of 0.08 to 0.1 come out at 0.8 to 1.
  RectTransform* holder = Rect("FlyIcons", rect, {170, 70}, {0, 0});
  holder->SetLocalScale({10, 10, 1});
  panel->flyIconHolder = holder;
  panel->flyTime = {0.8f, 1.0f};
  panel->fallTime = {0.6f, 0.8f};
  panel->minMaxAngle = {20, 60};
  panel->minMaxScale = {0.08f, 0.1f};
  // Hidden at first, so the card opens with its income showing and not the upgrade panel.
  rect->gameObject()->SetActive(false);
  return panel;
}

UI::RoomView* BuildRoomCard(engine::Transform* location, int locationIndex, int column, int floor,
                            std::vector<engine::Ref<engine::SkeletonAnimation>>& girls) {
  // The one id is used for the card, its curtains, its label and its object name, so they cannot
  // drift apart.
  const int roomId = HotelScene::RoomIdAt(locationIndex, column, floor);
  const std::string r = std::to_string(roomId);
  // Column 1 and floor 1 fall on the location's centre. Column 0 gives -1 pitch, to the left, and
  // floor 0 gives -1 pitch, below, which matches the directions in Neighbours.
  RectTransform* rect = Rect("Room " + r, location,
                             {(column - 1) * HotelScene::ColumnPitch, (floor - 1) * HotelScene::FloorPitch},
                             {HotelScene::CardWidth, HotelScene::CardHeight});
  // The card's background takes raycasts, so a tap anywhere on it that no child catches lands on
  // the card.
  ImageOn(rect, CardColor, true);
  auto* card = rect->gameObject()->AddComponent<UI::RoomView>();
  card->roomId = roomId;
  card->nextRooms = Neighbours(locationIndex, column, floor);
  card->roomLabelText = WindowTemplate::CreateLabel("Number", rect, r, {-190, 95}, {80, 50}, 36);
  // The number names the card: "Room 3".
  engine::ui::AccessibleLabel::On(card->roomLabelText->gameObject(), "Labels/ROOM", {r});

  engine::Transform* info = Stretched("Info", rect);
  card->infoPanel = info->gameObject();
  card->currencyIcon = ImageOn(Rect("Coin", info, {-70, -20}, {48, 48}), engine::Color::white());
  card->currencyIcon->SetSprite(SpriteAt("Art/Hotel/Rooms/Coin"));
  // Named on the screen beside the coin, so it comes and goes with the income.
  WindowTemplate::CreateTermLabel("Title", card->currencyIcon->transform(), "UIMetaTexts/INCOME", {-110, 0}, {160, 50}, 30);
  card->currencyIcon->gameObject()->SetActive(false);
  card->currentValueText = WindowTemplate::CreateLabel("Income", info, "", {40, -20}, {200, 56}, 40);
  // The income and its coin start hidden, while the progress bar below them is visible and empty.
  card->currentValueText->gameObject()->SetActive(false);
  card->progressBar = Bar("Progress", info, {0, -90}, {400, 24});
  card->defaultProgressColor = BarColor;
  card->fastProgressColor = FastBarColor;

  RectTransform* locked = Stretched("Locked", rect);
  ImageOn(locked, LockedColor);
  // A canvas group lets the cover, its texts and the price icon fade as one through a single
  // alpha.
  card->lockedObject = locked->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  WindowTemplate::CreateTermLabel("OpenFor", locked, "Buttons/OPEN_ROOM", {0, 20}, {300, 50}, 34);
  card->priceIcon = ImageOn(Rect("PriceIcon", locked, {-80, -40}, {48, 48}), engine::Color::white());
  card->unlockPriceText = WindowTemplate::CreateLabel("Price", locked, "", {30, -40}, {200, 56}, 40);
  card->lockPriceSprite = SpriteAt("Art/Hotel/Rooms/Lock");
  card->defaultPriceSprite = SpriteAt("Art/Hotel/Rooms/Coin");

  engine::SkeletonAnimation* girl = Skeleton("Girl", rect, "Girl", "Idle", true);
  // The girl is added to the caller's list, which is the location's own, and also goes to the
  // card's curtains below, so both refer to the same skeleton.
  girls.emplace_back(girl);
  auto* curtains = rect->gameObject()->AddComponent<UI::CurtainsController>();
  curtains->roomId = roomId;
  // The curtains' animation names begin with the room number, so room 3 starts with "3" followed
  // by the idle suffix. The ribbon has one set of names for every room and uses its suffix alone.
  curtains->curtainsAnim = Skeleton("Curtains", rect, "RoomCurtains", r + UI::CurtainsController::CurtainsIdleSuffix, false);
  curtains->ribbonAnim = Skeleton("Ribbon", rect, "RoomRibbon", UI::CurtainsController::RibbonIdleSuffix, false);
  curtains->girlsAnims = {girl};
  curtains->audioClip = ClipAt("Audio/Hotel/RoomCurtains");
  card->curtainsController = curtains;

  card->upgradeModePanelView = BuildUpgradePanel(rect);
  // Made last, so it is the last child and covers the rest of the card when it shows. It takes no
  // raycasts and leaves the card pressable while it does.
  card->flash = ImageOn(Stretched("Flash", rect), Clear);
  card->collectAudioClip = ClipAt("Audio/Hotel/Collect");
  return card;
}

void BuildLocations(HotelScene::Parts& parts) {
  // The hotel has no parent and is drawn in world space, so it moves and scales with the camera,
  // unlike the HUD on the overlay.
  RectTransform* root = RectTransform::Create("Hotel");
  root->SetSizeDelta({1920, 1080});
  auto* canvas = root->gameObject()->AddComponent<engine::ui::Canvas>();
  canvas->SetRenderMode(engine::ui::RenderMode::WorldSpace);
  parts.hotel = canvas;
  engine::ui::AccessibleLabel::On(root->gameObject(), "Labels/HOTEL");
  canvas->gameObject()->AddComponent<UI::HotelModes>();
  for (int index = 0; index < HotelScene::LocationsCount; ++index) {
    RectTransform* rect = Stretched("Location " + std::to_string(index + 1), root);
    auto* location = rect->gameObject()->AddComponent<Gameplay::Locations::LocationController>();
    // Created before the cards, so it is the first child and the cards lie over it.
    RectTransform* grey = Stretched("Grey", rect);
    ImageOn(grey, GreyColor);
    grey->gameObject()->SetActive(false);
    location->grayScaleObject = grey->gameObject();
    // Floors are the outer loop and columns the inner, so the cards join parts.rooms in rising id
    // order within a location: 1, 2, 3 on the lowest floor, then 4. The 3 by 3 grid must agree
    // with the limits in Neighbours and the floor * 3 in RoomIdAt.
    for (int floor = 0; floor < 3; ++floor)
      for (int column = 0; column < 3; ++column)
        parts.rooms.emplace_back(BuildRoomCard(rect, index, column, floor, location->girls));
    parts.locationViews.emplace_back(location);
    // Only the first location starts active. The others are fully built, and their cards are
    // already in parts.rooms.
    if (index > 0) rect->gameObject()->SetActive(false);
  }
}

// ---- the HUD ----

UI::AppearingPanel* Panel(const std::string& name, engine::Transform* hud, Vector3 offset, Vector3 overMove) {
  // Both vectors point out of the screen at the panel's own edge: -400 on x for the left panel,
  // 300 on y for the top one. A side button reaches 200 in from its edge, so a shift of 400 takes
  // it well out of sight.
  auto* panel = Stretched(name, hud)->gameObject()->AddComponent<UI::AppearingPanel>();
  panel->offset = offset;
  panel->overMove = overMove;
  return panel;
}

void Add(UI::AppearingPanel* panel, engine::ui::Button* button) { panel->appearingItems.emplace_back(button->gameObject()); }

// Needs parts.hotel and parts.locationViews from BuildLocations. The camera may be null; the HUD
// is then built just the same, but the camera objects have nothing to drive.
void BuildHud(HotelScene::Parts& parts, engine::ui::Camera* camera, RectTransform* hud) {
  parts.hud = hud;

  // The zoom controls watch the finger for swipes; they lay nothing over the cards.
  auto* zoom = Stretched("ZoomControls", hud)->gameObject()->AddComponent<UI::ZoomControls>();
  parts.zoomControls = zoom;

  auto* ui = hud->gameObject()->AddComponent<UI::MainUIManager>();
  parts.mainUi = ui;

  const Vector2 left{0, 0.5f}, right{1, 0.5f};
  UI::AppearingPanel* leftPanel = Panel("LeftPanel", hud, {-400, 0, 0}, {-30, 0, 0});
  ui->shopButton = HudButton("Shop", leftPanel->transform(), "Buttons/SHOP", {110, 320}, left);
  ui->collectionButton = HudButton("Collection", leftPanel->transform(), "Buttons/COLLECTION", {110, 160}, left);
  ui->spinButton = HudButton("Wheel", leftPanel->transform(), "Buttons/WHEEL", {110, 0}, left);
  ui->dailyRewardButton = HudButton("DailyReward", leftPanel->transform(), "Buttons/DAILY_REWARD", {110, -160}, left);
  ui->inviteButton = HudButton("Invite", leftPanel->transform(), "Buttons/INVITE", {110, -320}, left);
  // The fields must be assigned before this loop, since it reads the buttons back from them. Each
  // one becomes a separate appearing item.
  for (const auto& b : {ui->shopButton, ui->collectionButton, ui->spinButton, ui->dailyRewardButton, ui->inviteButton})
    Add(leftPanel, b.get());
  leftPanel->windowsToReact = {WindowsList::ShopWindow, WindowsList::Collection};
  // Usable in upgrade mode, so they stay on screen.
  leftPanel->ignoreUpgradeMode = {ui->spinButton->gameObject(), ui->dailyRewardButton->gameObject(),
                                  ui->inviteButton->gameObject()};
  parts.leftPanel = leftPanel;

  UI::AppearingPanel* rightPanel = Panel("RightPanel", hud, {400, 0, 0}, {30, 0, 0});
  ui->cardGameButton = HudButton("CardGame", rightPanel->transform(), "Buttons/CARD_GAME", {-110, 320}, right);
  ui->flirtGameButton = HudButton("FlirtGame", rightPanel->transform(), "Buttons/QUIZ_GAME", {-110, 160}, right);
  ui->slotSelectButton = HudButton("Casino", rightPanel->transform(), "Buttons/CASINO", {-110, 0}, right);
  ui->heartsInfoButton = HudButton("Hearts", rightPanel->transform(), "Buttons/HEARTS", {-110, -160}, right);
  ui->settingsButton = HudButton("Settings", rightPanel->transform(), "Buttons/SETTINGS", {-110, -320}, right);
  for (const auto& b : {ui->cardGameButton, ui->flirtGameButton, ui->slotSelectButton, ui->heartsInfoButton,
                        ui->settingsButton})
    Add(rightPanel, b.get());
  rightPanel->windowsToReact = {WindowsList::ShopWindow, WindowsList::Collection};
  // CardGame, FlirtGame and Settings are appearing items but not in this list, so they leave the
  // screen in upgrade mode.
  rightPanel->ignoreUpgradeMode = {ui->slotSelectButton->gameObject(), ui->heartsInfoButton->gameObject()};
  parts.rightPanel = rightPanel;

  UI::AppearingPanel* topPanel = Panel("TopPanel", hud, {0, 300, 0}, {0, 30, 0});
  ui->jewelsPurchaseButton =
      HudButton("Crystals", topPanel->transform(), "Buttons/CRYSTALS", {-150, -50}, {1, 1}, {260, 80});
  ui->inappTabIndex = 4;  // the shop's crystals page
  Add(topPanel, ui->jewelsPurchaseButton.get());
  topPanel->ignoreUpgradeMode = {ui->jewelsPurchaseButton->gameObject()};
  parts.topPanel = topPanel;

  // Upgrade mode and the location buttons stay on screen in upgrade mode.
  UI::AppearingPanel* bottomPanel = Panel("BottomPanel", hud, {0, -300, 0}, {0, -30, 0});
  engine::ui::Button* upgrade =
      IconButton("UpgradeMode", bottomPanel->transform(), {110, 70}, {180, 110}, {0, 0},
                 SpriteAt("Art/Hotel/Hud/UpgradeModeOff"));
  ui->upgradeModeButton = upgrade;
  // This is the icon child made by IconButton, so swapping its sprite between the on and off
  // pictures changes the button's look.
  ui->upgradeModeButtonImage = upgrade->image();
  ui->upgradeModeOnIcon = SpriteAt("Art/Hotel/Hud/UpgradeModeOn");
  ui->upgradeModeOffIcon = SpriteAt("Art/Hotel/Hud/UpgradeModeOff");
  Add(bottomPanel, upgrade);

  RectTransform* locationsRow = Rect("Locations", bottomPanel->transform(), {0, 60}, {700, 100}, {0.5f, 0});
  // The controller lives on the hotel's object, but it is created here because it also needs the
  // HUD's row of buttons.
  auto* locations = parts.hotel->gameObject()->AddComponent<Gameplay::Locations::LocationsController>();
  // Locations and sprites are added in the same order, so one index serves both: index 0 is the
  // first location and the sprite named Location1.
  for (const auto& location : parts.locationViews) locations->locations.push_back(location);
  for (int i = 1; i <= HotelScene::LocationsCount; ++i)
    locations->buttonSprites.emplace_back(SpriteAt("Art/Hotel/Locations/Location" + std::to_string(i)));
  locations->currentLocationIcon = ImageOn(Rect("Current", locationsRow, {0, 0}, {120, 90}), engine::Color::white());
  locations->currentLocationIcon->SetSprite(locations->buttonSprites[0].get());
  // Reads sprites 1 and 2 beside the current location's sprite 0, so LocationsCount must be at
  // least 3.
  locations->switchLocationButtons = {
      IconButton("Location", locationsRow, {-220, 0}, {200, 90}, {0.5f, 0.5f}, locations->buttonSprites[1].get()),
      IconButton("Location", locationsRow, {220, 0}, {200, 90}, {0.5f, 0.5f}, locations->buttonSprites[2].get())};
  locations->audioClip = ClipAt("Audio/Hotel/Curtains");
  // The whole row is one item, so the current icon and its two neighbours move together.
  bottomPanel->appearingItems.emplace_back(locationsRow->gameObject());
  bottomPanel->ignoreUpgradeMode = {upgrade->gameObject(), locationsRow->gameObject()};
  parts.bottomPanel = bottomPanel;
  parts.locations = locations;

  // The zoom toggle is placed on the screen over its pivot in the hotel.
  engine::GameObject* pivot = engine::GameObject::Create("ZoomPivot");
  // A point in the world and not on the HUD: x 810 is 150 short of the right edge of a hotel 1920
  // wide, and y -470 is 70 above its lower edge.
  pivot->transform()->SetPosition({810, -470, 0});
  zoom->zoomButtonPivot = pivot->transform();
  // The toggle shows what a tap does: zoomed, it zooms out.
  zoom->zoomInIcon = SpriteAt("Art/Hotel/Hud/ZoomOut");
  zoom->zoomOutIcon = SpriteAt("Art/Hotel/Hud/ZoomIn");
  // The view starts unzoomed, so the toggle begins with the picture for zooming in, which is held
  // in zoomOutIcon.
  zoom->zoomButton = IconButton("Zoom", hud, {0, 0}, {120, 120}, {0, 0}, zoom->zoomOutIcon.get());
  zoom->zoomButton->transform()->SetAsLastSibling();

  RectTransform* arrows = Stretched("DirectionControls", hud);
  zoom->directionControls = arrows->gameObject();
  zoom->goTopButton = WindowTemplate::CreateButtonWithText("Up", arrows, "\u25B2", {0, 0}, {120, 100}, {});
  zoom->goBottomButton = WindowTemplate::CreateButtonWithText("Down", arrows, "\u25BC", {0, 0}, {120, 100}, {});
  zoom->goLeftButton = WindowTemplate::CreateButtonWithText("Left", arrows, "\u25C0", {0, 0}, {100, 120}, {});
  zoom->goRightButton = WindowTemplate::CreateButtonWithText("Right", arrows, "\u25B6", {0, 0}, {100, 120}, {});
  // The arrows are made at zero and placed from this table, each on its own screen edge. Down sits
  // 180 up, not 70 like the others: it covers 130 to 230 and so clears the locations row, whose
  // top is at 110.
  const struct {
    engine::ui::Button* button;
    Vector2 anchor;
    Vector2 position;
  } placed[] = {{zoom->goTopButton.get(), {0.5f, 1}, {0, -70}},
                {zoom->goBottomButton.get(), {0.5f, 0}, {0, 180}},
                {zoom->goLeftButton.get(), {0, 0.5f}, {70, 0}},
                {zoom->goRightButton.get(), {1, 0.5f}, {-70, 0}}};
  for (const auto& arrow : placed) {
    auto* rect = static_cast<RectTransform*>(arrow.button->transform());
    rect->SetAnchors(arrow.anchor, arrow.anchor);
    rect->SetAnchoredPosition(arrow.position);
  }
  // Hiding the parent hides all four arrows at once, and the zoom controls hold that same parent
  // as directionControls.
  arrows->gameObject()->SetActive(false);

  // The hotel's surroundings, hidden while zoomed.
  engine::GameObject* environment = engine::GameObject::Create("Environment");
  // The hotel is at z 0, so 5 puts the facade behind it, while the curtains that Build makes at -1
  // lie in front.
  environment->transform()->SetPosition({0, 0, 5});
  environment->AddComponent<engine::SpriteRenderer>()->SetSprite(SpriteAt("Art/Hotel/Facade"));
  zoom->environment = environment;

  // The camera: its size for the screen's aspect, the zoom, the finger trail.
  GameCore::UI::OrthographicSizeController* sizes = nullptr;
  // Without a camera, sizes stays null and the zoom controller below receives null for both.
  if (camera) {
    sizes = camera->gameObject()->AddComponent<GameCore::UI::OrthographicSizeController>();
    sizes->keyAspectRatio = HotelScene::KeyAspectRatio;
    sizes->narrowSize = HotelScene::NarrowSize;
    sizes->wideSize = HotelScene::WideSize;
    sizes->mCamera = camera;
  }
  auto* cameraZoom = engine::GameObject::Create("CameraZoom")->AddComponent<Gameplay::CameraZoomController>();
  cameraZoom->zoomSize = HotelScene::ZoomSize;
  cameraZoom->zoomSpeed = 0.6f;
  cameraZoom->cam = camera;
  cameraZoom->orthographicSizeController = sizes;
  cameraZoom->controls = zoom;
  parts.cameraZoom = cameraZoom;

  engine::GameObject* trail = engine::GameObject::Create("SwipeTrail");
  // The renderer is added before the animator, so it is already on the object when the animator
  // arrives.
  trail->AddComponent<engine::TrailRenderer>();
  auto* swipeTrail = trail->AddComponent<UI::SwipeAnimator>();
  // The trail narrows from 12 units at the finger to nothing at its tail.
  swipeTrail->startWidth = 12;
  swipeTrail->endWidth = 0;
  swipeTrail->time = 0.25f;
  swipeTrail->cornerVertices = 4;
}

}  // namespace

int HotelScene::RoomIdAt(int location, int column, int floor) {
  // Ids start at 1 and run along a floor before going up. In location 0, floor 1 and column 2 give
  // 0 + 3 + 2 + 1 = 6. RoomsPerLocation must be at least 9, or the ids of neighbouring locations
  // would overlap.
  return location * RoomsPerLocation + floor * 3 + column + 1;
}

HotelScene::Parts HotelScene::Build(engine::ui::Camera* camera, engine::ui::RectTransform* overlay) {
  // Comes first, so that the templates are known before the stages below ask for any.
  HotelTemplates::Register();
  Parts parts;
  BuildLocations(parts);
  engine::GameObject* curtainsObject = engine::GameObject::Create("Curtains");
  curtainsObject->transform()->SetPosition({0, 0, -1});
  auto* curtains = curtainsObject->AddComponent<engine::SkeletonAnimation>();
  curtains->SetSkeletonData("Curtains");
  // Switched off until needed, as the curtains would otherwise cover the hotel from the start.
  curtainsObject->SetActive(false);
  // The overlay must already have its scene layers, as the HUD is built on one of them.
  BuildHud(parts, camera, GameCore::UI::SceneLayers::Of(overlay)->Get(GameCore::UI::SceneLayer::Hud));
  Tutorial::TutorialSceneParts::Attach(parts);
  HotelOverlays::Build(parts, overlay);
  // A second tutorial step, because the lift, watch and inspection buttons exist only once
  // HotelOverlays::Build has made them.
  Tutorial::TutorialSceneParts::AttachPictureButtons(parts);
  // The controller is created in BuildHud, so the curtains can be handed over only after that
  // call.
  parts.locations->curtains = curtains;
  return parts;
}

}  // namespace Hotel

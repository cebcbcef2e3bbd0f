/*
 * Builds the hotel's windows in code and registers a builder for each under its window path. A
 * builder creates the root with its window class, lets CreateFrame add the common bar, background
 * and panel, then adds labels and buttons and stores them in the window's fields for its class to
 * use. Labels created with an empty text are filled later, while term labels get a localization
 * key here. Parts that belong to a later stage of a window are built too, but start inactive.
 */
#include "hotel/windows/HotelWindowTemplates.h"

#include <string>

#include "economy/reset/ResetTemplates.h"
#include "economy/reset/ResetWindow.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/window/WindowBack.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/TemplateParts.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/tutorial/components/TutorialStepCompleteButton.h"
#include "hotel/windows/AdsRewardWindow.h"
#include "hotel/windows/HeartsWindow.h"
#include "hotel/windows/InspectionWindow.h"
#include "hotel/windows/NewGirlWindow.h"
#include "hotel/windows/WatchWindow.h"
#include "hotel/windows/WelcomeBackWindow.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"

namespace UI::Windows {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using GameCore::UI::WindowSystem::UIWindow;
using GameCore::UI::WindowSystem::WindowBack;
using GameCore::UI::WindowSystem::WindowsList;
using GameCore::UI::WindowSystem::WindowsManager;
using GameCore::UI::WindowSystem::WindowTemplate;

// Short names for the shared template helpers, since nearly every line below places a rectangle or
// a picture.
constexpr auto& Rect = GameCore::UI::WindowSystem::TemplateParts::CreateRect;

constexpr auto& ImageOn = GameCore::UI::WindowSystem::TemplateParts::AddImage;

constexpr auto& SpriteAt = GameCore::UI::WindowSystem::TemplateParts::Sprite;

// A window's bar, its background (the dimming backdrop, which the window
// fades in, and the panel's picture) and the panel that holds the labels
// and buttons, which itself catches no touch.
struct Frame {
  // Plain pointers into the window's object tree, filled by CreateFrame and used while a builder
  // runs.
  WindowBack* bar = nullptr;
  engine::GameObject* background = nullptr;
  engine::Transform* panel = nullptr;
};

// Every builder here that makes its own window calls this right after creating the root, because
// all other parts hang under the returned background or panel. The size is that of the picture and
// the panel; the bar and the backdrop stretch instead.
Frame CreateFrame(UIWindow* window, Vector2 size) {
  Frame frame;
  RectTransform* bar = RectTransform::Create("Back", window->transform());
  WindowTemplate::Stretch(bar);
  frame.bar = bar->gameObject()->AddComponent<WindowBack>();
  // The window and the builder share this one bar: the window through its `back` field, the
  // builder to set the title and bind closing.
  window->back = frame.bar;
  // Background and panel are siblings under the bar, so fading the background leaves the labels
  // and buttons alone.
  RectTransform* background = RectTransform::Create("Background", bar);
  WindowTemplate::Stretch(background);
  frame.background = background->gameObject();
  RectTransform* backdrop = RectTransform::Create("Backdrop", background);
  WindowTemplate::Stretch(backdrop);
  ImageOn(backdrop, WindowTemplate::BackdropColor, true);
  // The picture has the same centre and size as the panel, so positions given for the panel also
  // fit the picture.
  ImageOn(Rect("Picture", background, {0, 0}, size), WindowTemplate::PanelColor, true);
  frame.panel = Rect("Panel", bar, {0, 0}, size);
  return frame;
}

// Puts an 80 by 80 button in the panel's top right corner. Positions count from the centre, so a
// 1000 by 700 panel gives (450, 300), which leaves a margin of 10 on both sides.
engine::ui::Button* CloseButton(const Frame& frame, Vector2 size) {
  return WindowTemplate::CreateButtonWithText("Close", frame.panel, "X", {size.x / 2 - 50, size.y / 2 - 50}, {80, 80},
                                              engine::Bind<&WindowBack::OnCloseClick>(frame.bar));
}

// Makes a button for paying with crystals and hands its empty label back through `label`, which
// must not be null, so the window can write the price. The font follows the height: 110 * 0.38 is
// 41.8, cut to 41.
GameCore::UI::IAPRequestButton* CrystalButton(engine::Transform* parent, Vector2 position, Vector2 size,
                                              engine::ui::Text** label) {
  RectTransform* rect = Rect("Crystals", parent, position, size);
  // The picture is made first because the button needs it as its target graphic.
  engine::ui::Image* background = ImageOn(rect, WindowTemplate::ButtonColor, true);
  auto* button = rect->gameObject()->AddComponent<GameCore::UI::IAPRequestButton>();
  button->SetTargetGraphic(background);
  *label = WindowTemplate::CreateLabel("Label", rect, "", {0, 0}, size, static_cast<int>(size.y * 0.38f));
  return button;
}

// The callers pass the background as parent, so the figure fades in with it and stands beside the
// panel instead of among its labels.
engine::GameObject* Girl(engine::Transform* parent, Vector2 position) {
  RectTransform* rect = Rect("Girl", parent, position, {260, 520});
  auto* skeleton = rect->gameObject()->AddComponent<engine::SkeletonAnimation>();
  // Looping and the first animation are set before the skeleton data, so both are in place once
  // there is something to play.
  skeleton->SetLoop(true);
  skeleton->SetInitialAnimation("Idle");
  skeleton->SetSkeletonData("Girl");
  return rect->gameObject();
}

// Lays out several stages of the inspection on top of each other. At first the description and the
// two paid choices are active; the final text, timer, reward and OK button start hidden and are
// reachable through the window's fields.
engine::GameObject* BuildInspectionWindow() {
  const Vector2 size{1000, 700};
  auto* window = WindowTemplate::CreateRoot<InspectionWindow>(WindowsList::InspectionWindow);
  Frame frame = CreateFrame(window, size);
  window->background = frame.background;
  // At 260 wide and centred on -620 the figure reaches from -750 to -490, just over the panel's
  // left edge at -500.
  window->girl = Girl(frame.background->transform(), {-620, 0});
  window->title = WindowTemplate::CreateLabel("Title", frame.panel, "", {0, 280}, {860, 80}, 48);
  // The bar and the window point to the same label, so a title set through either one shows in the
  // same place.
  frame.bar->tittleLbl = window->title;
  window->description = WindowTemplate::CreateTermLabel("Text", frame.panel, "UIMetaTexts/INSPECT_INFO", {0, 120},
                                                        {880, 200}, 34);
  // This covers y 90 to 210, inside the description's 20 to 220, so the two texts are meant to
  // take turns.
  RectTransform* final = Rect("Final", frame.panel, {0, 150}, {880, 120});
  WindowTemplate::CreateTermLabel("Text", final, "UIMetaTexts/INSPECT_TAP", {0, 0}, {880, 120}, 34);
  final->gameObject()->SetActive(false);
  window->finalDescription = final->gameObject();
  window->timer = WindowTemplate::CreateLabel("Timer", frame.panel, "", {0, 20}, {200, 110}, 80);
  // The timer shows a bare number, so it gets a spoken label of its own.
  engine::ui::AccessibleLabel::On(window->timer->gameObject(), "Labels/SECONDS_LEFT");
  window->timer->gameObject()->SetActive(false);
  // The reward row has the same centre and height as the timer, so only one of them can be shown
  // at a time. Hiding the row hides its title and amount together.
  RectTransform* reward = Rect("Reward", frame.panel, {0, 20}, {880, 110});
  WindowTemplate::CreateTermLabel("Title", reward, "UIMetaTexts/INSPECT_REWARD", {-150, 0}, {500, 80}, 38);
  window->reward = WindowTemplate::CreateLabel("Amount", reward, "", {230, 0}, {300, 80}, 48);
  engine::ui::AccessibleLabel::On(window->reward->gameObject(), "Labels/COINS");
  reward->gameObject()->SetActive(false);
  window->rewardObject = reward->gameObject();
  // The empty action means that no click handler is bound here; the button is only stored for the
  // window.
  window->watchButton = WindowTemplate::CreateButton("Video", frame.panel, "Buttons/WATCH_VIDEO", {-220, -200},
                                                     {400, 110}, {});
  // CrystalButton writes a plain pointer, which is then stored in the window's own field.
  engine::ui::Text* price = nullptr;
  window->purchaseButton = CrystalButton(frame.panel, {220, -200}, {400, 110}, &price);
  window->purchaseText = price;
  // OK spans x -160 to 160 and would cover parts of both buttons beside it, so it starts hidden.
  window->okButton = WindowTemplate::CreateButton("OkButton", frame.panel, "Buttons/OK", {0, -200}, {320, 110}, {});
  window->okButton->gameObject()->SetActive(false);
  return window->gameObject();
}

// Offers a video or crystals side by side: centred on -220 and 220 and 400 wide, the buttons leave
// a gap of 40. The figure is only decoration here, so the window keeps no pointer to it.
engine::GameObject* BuildWatchWindow() {
  const Vector2 size{1000, 620};
  auto* window = WindowTemplate::CreateRoot<WatchWindow>(WindowsList::WatchWindow);
  Frame frame = CreateFrame(window, size);
  Girl(frame.background->transform(), {-620, 0});
  // This title is fixed, so only the bar gets the label.
  frame.bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", frame.panel, "UIMetaHeads/WATCH", {0, 240}, {860, 80}, 48);
  window->text = WindowTemplate::CreateLabel("Text", frame.panel, "", {0, 80}, {880, 200}, 34);
  window->adButton = WindowTemplate::CreateButton("Video", frame.panel, "Buttons/WATCH_VIDEO", {-220, -170}, {400, 110}, {});
  engine::ui::Text* price = nullptr;
  window->purchaseButton = CrystalButton(frame.panel, {220, -170}, {400, 110}, &price);
  window->purchaseText = price;
  CloseButton(frame, size);
  return window->gameObject();
}

// Splits the content in two: the texts and both offer buttons sit under one canvas group, while
// the coin, the amount and the close button hang directly on the panel.
engine::GameObject* BuildWelcomeBackWindow() {
  const Vector2 size{1000, 640};
  auto* window = WindowTemplate::CreateRoot<WelcomeBackWindow>(WindowsList::WelcomeBackWindow);
  Frame frame = CreateFrame(window, size);
  window->girl = Girl(frame.background->transform(), {-620, 0});
  RectTransform* texts = RectTransform::Create("Texts", frame.panel);
  WindowTemplate::Stretch(texts);
  // The group's alpha reaches everything under `texts` at once and leaves the coin and the amount
  // untouched.
  window->canvasGroup = texts->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  frame.bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", texts, "UIMetaHeads/WELCOME_BACK", {0, 250}, {860, 80}, 48);
  WindowTemplate::CreateTermLabel("Text", texts, "UIMetaTexts/WELCOME_BACK", {0, 130}, {880, 140}, 34);
  // The coin ends at x -120 and the amount's box starts at -100, so they read as one line.
  window->currencyIcon = ImageOn(Rect("Coin", frame.panel, {-160, 10}, {80, 80}), engine::Color::white(), false);
  window->currencyIcon->SetSprite(SpriteAt("Art/Hotel/Rooms/Coin"));
  window->rewardText = WindowTemplate::CreateLabel("Reward", frame.panel, "", {60, 10}, {320, 90}, 56);
  window->outlineMaterial = "UI/Outline";
  window->finalColor = engine::Color{1, 0.85f, 0.2f, 1};
  window->adButton = WindowTemplate::CreateButton("Video", texts, "Buttons/DOUBLE_VIDEO", {-220, -190}, {400, 110}, {});
  engine::ui::Text* price = nullptr;
  // The parent is `texts`, not the panel, so this button follows the group like the video button
  // does.
  window->purchaseButton = CrystalButton(texts, {220, -190}, {400, 110}, &price);
  window->priceText = price;
  CloseButton(frame, size);
  return window->gameObject();
}

// Builds the two stages that AdsRewardWindow switches between, each under its own stretched parent
// so that a single SetActive call shows or hides all of it.
engine::GameObject* BuildAdsRewardWindow() {
  const Vector2 size{900, 620};
  auto* window = WindowTemplate::CreateRoot<AdsRewardWindow>(WindowsList::AdsRewardWindow);
  Frame frame = CreateFrame(window, size);
  frame.bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", frame.panel, "UIMetaHeads/ADS_REWARD", {0, 240}, {800, 80}, 48);
  // The translation replaces the default "{0}/{1}" and is formatted with the rounds done and the
  // limit, so it needs both placeholders.
  window->counterTemplate = engine::LocalizationManager::GetTranslation("UIMetaTexts/ADS_COUNTER");
  RectTransform* counting = RectTransform::Create("Counting", frame.panel);
  WindowTemplate::Stretch(counting);
  window->adAnimationContent = counting->gameObject();
  window->counterText = WindowTemplate::CreateLabel("Progress", counting, "", {0, -150}, {800, 70}, 38);
  // The number stays empty until the first round's callback writes 1 into it. Its position here is
  // the one each round starts from.
  window->animatedCounter = WindowTemplate::CreateLabel("Number", counting, "", {0, 100}, {200, 120}, 90);
  // An invisible target: only its position is used, as the place where the number lands. It shares
  // its centre with the video icon, so the number drops onto the icon.
  RectTransform* end = Rect("End", counting, {0, 20}, {10, 10});
  window->endTransform = end;
  RectTransform* video = Rect("VideoIcon", counting, {0, 20}, {120, 90});
  ImageOn(video, WindowTemplate::ButtonColor, false);
  window->adVideoIcon = video;
  RectTransform* chest = RectTransform::Create("Chest", frame.panel);
  WindowTemplate::Stretch(chest);
  window->boosterAnimationContent = chest->gameObject();
  // ShowChest sets the box to its start scale before growing it, so its scale here does not
  // matter.
  RectTransform* box = Rect("Box", chest, {0, 40}, {220, 220});
  ImageOn(box, engine::Color::white(), false)->SetSprite(SpriteAt("Art/Minigames/Rewards/Chest0"));
  window->boxTransform = box;
  WindowTemplate::CreateTermLabel("Text", chest, "UIMetaTexts/ADS_CHEST", {0, -110}, {800, 70}, 36);
  // No action is given because ShowChest adds the listener itself; binding one here as well would
  // call OnContinue twice.
  window->continueButton =
      WindowTemplate::CreateButton("Continue", chest, "Buttons/CONTINUE", {0, -220}, {360, 100}, {});
  // Without this the chest would lie over the counting from the start.
  chest->gameObject()->SetActive(false);
  // The button hangs on the panel and not on a stage, so the window can be closed during the
  // counting as well.
  CloseButton(frame, size);
  return window->gameObject();
}

// Sets out two rows, each a fixed caption on the left and a value on the right that
// HeartsWindow::Init fills. The captions end at x 80 and the values start at 110.
engine::GameObject* BuildHeartsWindow() {
  const Vector2 size{900, 560};
  auto* window = WindowTemplate::CreateRoot<HeartsWindow>(WindowsList::HeartsInfoWindow);
  Frame frame = CreateFrame(window, size);
  frame.bar->tittleLbl = WindowTemplate::CreateTermLabel("Title", frame.panel, "UIMetaHeads/HEARTS", {0, 210}, {800, 80}, 48);
  WindowTemplate::CreateTermLabel("Text", frame.panel, "UIMetaTexts/HEARTS_INFO", {0, 90}, {820, 140}, 32);
  WindowTemplate::CreateTermLabel("PerHeart", frame.panel, "UIMetaTexts/HEARTS_PER_HEART", {-150, -30}, {460, 70}, 36);
  window->currentPercent = WindowTemplate::CreateLabel("Current", frame.panel, "", {230, -30}, {240, 70}, 40);
  WindowTemplate::CreateTermLabel("Total", frame.panel, "UIMetaTexts/HEARTS_TOTAL", {-150, -120}, {460, 70}, 36);
  window->totalPercent = WindowTemplate::CreateLabel("TotalValue", frame.panel, "", {230, -120}, {240, 70}, 40);
  // OK uses the same bar handler as the corner button of other windows, so this window closes the
  // ordinary way and needs no corner button.
  WindowTemplate::CreateButton("OkButton", frame.panel, "Buttons/OK", {0, -220}, {300, 90},
                               engine::Bind<&WindowBack::OnCloseClick>(frame.bar));
  return window->gameObject();
}

// The play button calls the window's own method, while the corner button closes through the bar.
// This panel is narrower, so the figure stands at -580, where its right edge meets the panel's
// edge at -450.
engine::GameObject* BuildNewGirlWindow() {
  const Vector2 size{900, 600};
  auto* window = WindowTemplate::CreateRoot<NewGirlWindow>(WindowsList::NewGirlWindow);
  Frame frame = CreateFrame(window, size);
  Girl(frame.background->transform(), {-580, 0});
  frame.bar->tittleLbl =
      WindowTemplate::CreateTermLabel("Title", frame.panel, "UIMetaHeads/NEW_GIRL", {0, 230}, {800, 80}, 48);
  WindowTemplate::CreateTermLabel("Text", frame.panel, "UIMetaTexts/NEW_GIRL", {0, 80}, {820, 180}, 34);
  window->girlId = 0;
  WindowTemplate::CreateButton("Play", frame.panel, "Buttons/PLAY_WITH_HER", {0, -180}, {420, 100},
                               engine::Bind<&NewGirlWindow::OnPlayClicked>(window));
  CloseButton(frame, size);
  return window->gameObject();
}

// The reset offer, whose three ways to reset complete the tutorial's "Reset" step.
engine::GameObject* BuildResetWindow() {
  // The window comes complete from the reset templates; only the tutorial components are added to
  // it here.
  engine::GameObject* root = Gameplay::Reset::ResetTemplates::BuildResetWindow();
  auto* window = root->GetComponent<Gameplay::Reset::ResetWindow>();
  // Any of these fields may be empty, so the loop checks each one before use.
  const engine::ui::Button* buttons[] = {window->callButton.get(), window->watchVideoButton.get(),
                                         window->startForDiamodsButton.get()};
  for (const engine::ui::Button* button : buttons)
    if (button) button->gameObject()->AddComponent<::Tutorial::TutorialStepCompleteButton>()->stepName = "Reset";
  return root;
}

// Turns the window's key into the path that WindowsManager uses, so keys and paths stay in step.
// The builder is handed over without being called.
void RegisterWindow(const char* key, engine::Prefab::Builder builder) {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath(key), std::move(builder));
}

}  // namespace

// Registers every window built here, and has to run before the first of them is opened. A new
// window needs both a builder above and a line here.
void HotelWindowTemplates::Register() {
  Gameplay::Reset::ResetTemplates::Register();
  // Comes after the reset templates' own registration, so the builder that adds the tutorial step
  // is the later one for this key.
  RegisterWindow(WindowsList::ResetWindow, &BuildResetWindow);
  RegisterWindow(WindowsList::InspectionWindow, &BuildInspectionWindow);
  RegisterWindow(WindowsList::WatchWindow, &BuildWatchWindow);
  RegisterWindow(WindowsList::WelcomeBackWindow, &BuildWelcomeBackWindow);
  RegisterWindow(WindowsList::AdsRewardWindow, &BuildAdsRewardWindow);
  RegisterWindow(WindowsList::HeartsInfoWindow, &BuildHeartsWindow);
  RegisterWindow(WindowsList::NewGirlWindow, &BuildNewGirlWindow);
}

}  // namespace UI::Windows

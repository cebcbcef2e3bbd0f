/*
 * Builds the start-up and main scenes in code and registers them, with the slot scene and the
 * templates they draw on, under names the scene manager can load. RegisterAll hands over only the
 * builder functions; a builder runs when its scene is loaded. Both builders share the camera,
 * canvas and window manager helpers. In the start-up scene the order of creation carries meaning,
 * because components look for services made before them; in the main scene the layers settle what
 * lies over what.
 */
#include "startup/Scenes.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceTemplates.h"
#include "framework/audio/BackgroundMusic.h"
#include "framework/pool/ScenePoolManager.h"
#include "framework/save/SaveManager.h"
#include "framework/signals/SignalTypeRegistry.h"
#include "framework/ui/layers/SceneLayers.h"
#include "framework/ui/settings/SettingsWindowTemplates.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/FrameworkWindowTemplates.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "online/notifications/PelluxNotifications.h"
#include "hotel/scene/HotelScene.h"
#include "minigames/SavedTypes.h"
#include "minigames/friends/FriendsTemplates.h"
#include "minigames/templates/MinigameTemplates.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/scene/SlotScene.h"
#include "slots/scene/SlotTemplates.h"
#include "slots/model/SlotLineRenderer.h"
#include "startup/GameEntry.h"
#include "startup/debug/CheatPanelButton.h"

namespace GameCore {
namespace {

using UI::WindowSystem::WindowTemplate;

// Gives both scenes the same layout: positions and sizes are written for a 1920 by 1080 screen and
// scaled to the real one.
engine::ui::RectTransform* CreateCanvas() {
  auto* canvas = engine::ui::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::ui::Canvas>();
  auto* scaler = canvas->gameObject()->AddComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  // Halfway between 0, width alone, and 1, height alone, so both dimensions count equally in the
  // scale.
  scaler->SetMatchWidthOrHeight(0.5f);
  return canvas;
}

void CreateCamera() {
  // BuildMainScene finds the camera by this object name, not by its tag, so the two strings must
  // stay equal.
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform()->SetLocalPosition({0, 0, -10});
  camera->AddComponent<engine::ui::Camera>();
}

// The window manager of a scene, on the object that holds its windows.
void CreateWindowsManager(engine::ui::RectTransform* holder) {
  holder->gameObject()->AddComponent<UI::WindowSystem::WindowsManager>();
}

// Creates the loading screen and the objects that serve the whole game. GameEntry's references to
// the bar and the label are filled in here, after the component has been added.
void BuildStartupScene() {
  // GameEntry first: it creates the signal bus when it wakes.
  auto* entry = engine::GameObject::Create("GameEntry")->AddComponent<GameEntry>();
  CreateCamera();
  engine::ui::RectTransform* canvas = CreateCanvas();
  engine::ui::AccessibleLabel::On(canvas->gameObject(), "Labels/GAME_START");

  auto* bar = engine::ui::RectTransform::Create("ProgressBar", canvas);
  bar->SetSizeDelta({900, 40});
  bar->SetAnchoredPosition({0, -300});
  auto* fill = bar->gameObject()->AddComponent<engine::ui::Image>();
  fill->SetType(engine::ui::Image::Type::Filled);
  // Empty at first; GameEntry::SetProgress fills it, beginning with 0.1.
  fill->SetFillAmount(0);
  entry->progressBar = fill;
  // The label is created without text. GameEntry::StartLoading writes the translated caption and
  // its dots.
  entry->loadingText = WindowTemplate::CreateLabel("LoadingText", canvas, "", {0, -220}, {900, 80}, 48);

  // The windows lie over the loading bar.
  auto* windows = engine::ui::RectTransform::Create("Windows", canvas);
  WindowTemplate::Stretch(windows);
  // GameEntry::Start opens the privacy policy through this manager, so the start-up scene needs
  // one of its own.
  CreateWindowsManager(windows);
  auto* audio = engine::GameObject::Create("AudioManager");
  audio->AddComponent<Audio::AudioManager>();
  auto* pool = engine::GameObject::Create("ScenePoolManager")->AddComponent<Pool::ScenePoolManager>();
  // The container has to be assigned before the minigame and win-line entries are appended to it
  // below.
  pool->prePoolContainer = Audio::AudioSourceTemplates::BuildPrePoolContainer();
  // Inside this loop "entry" is a pool entry and hides the GameEntry pointer of the same name.
  for (auto& entry : Minigames::MinigameTemplates::PrePoolObjects()) pool->prePoolContainer->prePoolObjects.push_back(entry);
  // The slot machine's win lines are pooled too.
  Gameplay::Slots::SlotLineRenderer::RegisterTemplate();
  // Loading by path relies on the registration just above, which makes the template available
  // under TemplatePath.
  pool->prePoolContainer->prePoolObjects.push_back(
      Pool::PrePoolObject{engine::Resources::Load<engine::Prefab>(Gameplay::Slots::SlotLineRenderer::TemplatePath), 0});
  Minigames::MinigameTemplates::CreatePersistentObjects();
}

// Builds the hotel scene on a new camera and canvas, with its own window manager in the Windows
// layer. GameEntry loads it under the name "Main".
void BuildMainScene() {
  CreateCamera();
  engine::ui::RectTransform* canvas = CreateCanvas();
  engine::ui::AccessibleLabel::On(canvas->gameObject(), "Labels/MENU");
  // The layers first: each part lands on its own, whatever order they are built in.
  UI::SceneLayers* layers = UI::SceneLayers::Of(canvas);
  engine::GameObject* camera = engine::GameObject::Find("Main Camera");
  // The lookup may find nothing; the scene is then built with a null camera instead of
  // dereferencing one.
  Hotel::HotelScene::Build(camera ? camera->GetComponent<engine::ui::Camera>() : nullptr, canvas);
  CreateWindowsManager(layers->Get(UI::SceneLayer::Windows));
  FriendInvite::FriendsTemplates::CreateConnectionUI(layers->Get(UI::SceneLayer::ConnectionRing));
  // The testers' button of the debug console; it removes itself for players.
  engine::ui::Button* cheats = WindowTemplate::CreateButtonWithText(
      "CheatPanelButton", layers->Get(UI::SceneLayer::Debug), "Debug", {-880, 500}, {140, 60}, {});
  // The button was created with an empty click action because this component adds its own listener
  // in Start.
  cheats->gameObject()->AddComponent<CheatPanelButton>();
  engine::GameObject::Create("SaveManager")->AddComponent<Managers::SaveManager>();
  engine::GameObject::Create("Notifications")->AddComponent<Notifications::PelluxNotifications>();
  engine::GameObject::Create("BackgroundMusic")->AddComponent<Audio::BackgroundMusic>();
  // The intro video plays over every layer.
  engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/UI/IntroVideo"), canvas);
}

}  // namespace

// Has to run before the first scene is loaded: the builders load prefabs and templates by name,
// and those names exist only after these calls.
void Scenes::RegisterAll() {
  MiniGames::RegisterSavedTypes();
  SignalTypeRegistry::RegisterCatalogue();
  UI::RegisterFrameworkWindowTemplates();
  ::UI::Windows::RegisterSettingsWindowTemplates();
  Audio::AudioSourceTemplates::Register();
  FriendInvite::FriendsTemplates::Register();
  Minigames::MinigameTemplates::Register();
  // Only the function's address is passed, so no object of the scene is created here.
  engine::SceneManager::RegisterScene(Startup, &BuildStartupScene);
  engine::SceneManager::RegisterScene(Main, &BuildMainScene);
  Gameplay::Slots::SlotTemplates::Register();
  engine::SceneManager::RegisterScene(Gameplay::Slots::SlotScene::SceneName, &Gameplay::Slots::SlotScene::Build);
}

}  // namespace GameCore

/*
 * Carries the game from its first frame to the hotel scene. Awake registers the signal bus; Start
 * loads the save, prepares the server connection and waits for the privacy policy if it is not yet
 * accepted. Loading then animates the text and starts Initialize, which registers the remaining
 * managers in dependency order and moves the progress from 0.1 to 1. The scene change comes last,
 * as the callback of the update check. Saves are held from Start until Initialize has registered
 * the saveable managers, and the connection outlives start-up so that a resume can use it.
 */
#include "startup/GameEntry.h"

#include <algorithm>

#include "economy/boosters/BoosterHolder.h"
#include "economy/boosters/RewardManager.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "online/ads/AdsRewardManager.h"
#include "online/ads/VideoAd.h"
#include "online/analytics/AnalyticsManager.h"
#include "online/analytics/AppsFlyerAnalyticSystem.h"
#include "online/analytics/DevToDevAnalyticSystem.h"
#include "online/analytics/FacebookAnalyticSystem.h"
#include "online/analytics/FirebaseAnalyticSystem.h"
#include "online/analytics/NakamaAnalyticsSystem.h"
#include "hotel/tutorial/TutorialController.h"
#include "online/analytics/SignalAnalytics.h"
#include "online/notifications/AndroidNotificationSystem.h"
#include "online/notifications/NotificationsManager.h"
#include "framework/save/SaveSystem.h"
#include "framework/server/UserRole.h"
#include "framework/settings/GameSettings.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/update/ApplicationUpdatesManager.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/DurableFile.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/Tweens.h"
#include "startup/debug/DebugOptions.h"

namespace GameCore {

// The factory lives in a function-local static and is handed out by reference, so it can be
// assigned before a GameEntry exists. ConnectToNakama reads it at each attempt.
GameEntry::ServerFactory& GameEntry::serverFactory() {
  static ServerFactory factory;
  return factory;
}

// Begins as DebugOptions::StartConsole. The connection looks it up when the console is due, so a
// replacement assigned before then takes effect, and an empty function means no console.
std::function<void()>& GameEntry::debugConsoleStarter() {
  static std::function<void()> starter = &DebugOptions::StartConsole;
  return starter;
}

void GameEntry::Awake() {
  // Kept across the load of "Main", so that a resume without a server can
  // still connect.
  engine::Object::DontDestroyOnLoad(gameObject());
  if (auto* text = loadingText.get()) text->gameObject()->SetActive(false);
  signalSystem = std::make_shared<SignalSystem>();
  ManagersHolder::AddManager(signalSystem);
}

void GameEntry::Start() {
  engine::Application::SetMultiTouchEnabled(false);
  // Temporaries of the save, the preferences or the configurations that a
  // write cut short left behind; the files they were replacing are whole.
  if (int stray = engine::DurableFile::RemoveStrayTemporaries(engine::Application::persistentDataPath()))
    engine::Log::Info("Removed " + std::to_string(stray) + " unfinished temporary file(s) from the data folder.");
  auto saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
  ManagersHolder::AddManager(saveSystem);
  // Held before loading and until ReleaseSaves in Initialize: a save made in between would be put
  // together while some saveable managers do not exist yet.
  saveSystem->HoldSaves();
  // Initialize uses this result to decide whether the player receives the starting crystals.
  _saveExists = saveSystem->Load();
  _dataStorage = Managers::DataStorage::Create(saveSystem.get());
  ManagersHolder::AddManager(_dataStorage);
  // Must be stored before the first connection attempt, which reads it to decide whether to start
  // the debug console.
  _dataStorage->PutData(IsDebugBuildKey, engine::Application::isDebugBuild());
  // The device id is read by each attempt, just before it connects.
  _connection = std::make_unique<ServerConnection>(
      [this](const std::string& deviceId) {
        // ConnectToNakama takes no argument and reads the id from this field, so it has to be set
        // first.
        _deviceUniqueIdentifier = deviceId;
        return ConnectToNakama();
      },
      [] { return engine::Application::deviceUniqueIdentifier(); },
      [] {
        if (debugConsoleStarter()) debugConsoleStarter()();
      },
      _dataStorage);
  int session = 0;
  _dataStorage->ReadData(CurrentSessionKey, session);
  // Counts this launch: a stored 4 becomes 5. It stands before the privacy check, so a launch that
  // ends at the policy window is counted too.
  _dataStorage->PutData(CurrentSessionKey, session + 1);
  // Once accepted, loading starts at once. Otherwise it waits for the window to call
  // OnPrivacyAccepted.
  if (_dataStorage->ReadData<bool>(PrivacyAcceptedKey, false)) {
    StartCoroutine(Loading());
    return;
  }
  if (auto* windows = _windowsManager.Value())
    windows->Open(UI::WindowSystem::WindowsList::PrivacyPolicyWindow,
                  {std::any(engine::Action<>(engine::Bind<&GameEntry::OnPrivacyAccepted>(this)))});
}

void GameEntry::OnPrivacyAccepted() {
  _dataStorage->PutData(PrivacyAcceptedKey, true);
  StartCoroutine(Loading());
}

// Runs as a coroutine, so frames go on during the one-second wait and the loading text is visible
// before the managers are built. Initialize is started but not awaited; it goes on as its own
// task.
engine::Routine GameEntry::Loading() {
  StartLoading();
  engine::Application::SetTargetFrameRate(TargetFps);
  co_await engine::WaitForSeconds(AwaitBeforeLoadingSeconds);
  Initialize();
}

void GameEntry::StartLoading() {
  engine::ui::Text* text = loadingText.get();
  if (!text) return;
  text->gameObject()->SetActive(true);
  const std::string loading = engine::LocalizationManager::GetTranslation(LoadingKey);
  // The callbacks hold a reference instead of the raw pointer and check it at each tick, because
  // the sequence can outlast the text object.
  engine::Ref<engine::ui::Text> label(text);
  auto show = [label, loading](const char* dots) {
    return engine::Action<>([label, loading, dots] {
      if (auto* t = label.get()) t->SetText(loading + dots);
    });
  };
  // One cycle shows one, two and three dots for 0.5 s each, 1.5 s in all. The loop count is the
  // largest int, so in practice it runs until Kill.
  _loadingSequence = engine::Tweens::NewSequence();
  _loadingSequence.SetTarget(text)
      .AppendCallback(show("."))
      .AppendInterval(LoadingTickDelay)
      .AppendCallback(show(".."))
      .AppendInterval(LoadingTickDelay)
      .AppendCallback(show("..."))
      .AppendInterval(LoadingTickDelay)
      .SetLoops(2147483647);
}

// Unlike the bare Kill calls at the end of start-up, this also hides the text.
void GameEntry::StopLoading() {
  _loadingSequence.Kill();
  if (auto* text = loadingText.get()) text->gameObject()->SetActive(false);
}

void GameEntry::SetProgress(float value) {
  // Stored before the event is raised, so a listener that calls progress() sees the new value. The
  // event is raised even without a bar.
  progress_ = value;
  if (auto* bar = progressBar.get()) bar->SetFillAmount(value);
  progressChanged.Invoke(value);
}

// The order matters: each manager is registered before the steps that look it up, and the two
// awaits, for the configurations and for the server, hold back everything below them.
engine::Task<> GameEntry::Initialize() {
  initializing_ = true;
  engine::Application::SetSleepTimeout(engine::Application::SleepTimeoutNeverSleep);
  _productName = engine::Application::productName();
  // Removes each space, so "My Game" becomes "MyGame" in the connection log.
  std::erase(_productName, ' ');

  ManagersHolder::AddManager(std::make_shared<Currency::Wallet>());
  // Only a player without a save gets the 180 crystals; a loaded balance is not overwritten. The
  // wallet has to be registered first, since _wallet finds it through the registry.
  if (!_saveExists)
    if (Currency::Wallet* wallet = _wallet.Value()) wallet->SetCurrency(DefaultCrystals, Currency::CurrencyType::C);
  SetProgress(0.1f);

  auto configs = std::make_shared<Managers::Configs::ConfigManager>(defaultConfigPath);
  ManagersHolder::AddManager(configs);
  SetProgress(0.3f);
  // The managers below are created only after the configurations have finished initializing.
  co_await configs->Init();
  SetProgress(0.6f);

  ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
  ManagersHolder::AddManager(std::make_shared<Managers::Upgrades::UpgradesManager>());
  auto* tempUpgrades = AddComponentManager<Managers::Upgrades::TempUpgradesManager>();
  ManagersHolder::AddManager(std::make_shared<Boosters::BoosterHolder>());
  ManagersHolder::AddManager(std::make_shared<Puzzle::PuzzleCollection>());
  ManagersHolder::AddManager(std::make_shared<Boosters::RewardManager>());
  AddComponentManager<Gameplay::Locations::Rooms::RoomsHolder>();
  // Restored only now, when the upgrades, boosters, puzzles, rewards and rooms are all registered.
  tempUpgrades->Restore(false, engine::TimeSpan::Zero());
  // Every saveable exists from here on.
  Managers::SaveSystem::SaveSystem* saves = nullptr;
  if (ManagersHolder::TryGetManager(saves)) saves->ReleaseSaves();
  SetProgress(0.8f);

  const GameSettings& settings = GameSettings::Current();
  auto videoAd = std::make_shared<Ads::VideoAd>();
  videoAd->Init(settings.adsSdkKey, settings.rewardedAdUnitId);
  ManagersHolder::AddManager(videoAd);
  ManagersHolder::AddManager(std::make_shared<Ads::AdsRewardManager>());

  _analyticsManager = std::make_shared<Analytics::AnalyticsManager>();
  ManagersHolder::AddManager(_analyticsManager);
  _analyticsManager->AddSystem(
      std::make_shared<Analytics::AppsFlyerAnalyticSystem>(settings.attributionDevKey, settings.storeAppId));
  _analyticsManager->AddSystem(std::make_shared<Analytics::FacebookAnalyticSystem>());
  _analyticsManager->AddSystem(std::make_shared<Analytics::FirebaseAnalyticSystem>());
  _analyticsManager->AddSystem(std::make_shared<Analytics::DevToDevAnalyticSystem>(
      settings.analyticsAppKey, settings.analyticsSecretKey, "", "", std::nullopt));

  // A failed attempt is logged inside the connection and leaves _server null, so start-up goes on
  // offline.
  co_await ConnectToServer();
  // This system is added only if the start-up step ended with a server.
  if (_server) _analyticsManager->AddSystem(std::make_shared<Analytics::NakamaAnalyticsSystem>());
  SetProgress(1.0f);

  _signalAnalytics = std::make_shared<Analytics::SignalAnalytics>(_analyticsManager, signalSystem);
  ManagersHolder::AddManager(std::make_shared<Tutorial::TutorialController>());
  ManagersHolder::AddManager(std::make_shared<Notifications::NotificationsManager>(
      std::make_shared<Notifications::AndroidNotificationSystem>(ChannelId, ChannelName, ChannelDescription,
                                                                 SmallIcon, LargeIcon)));

  // Stops the dots but leaves the text visible while the update check runs.
  _loadingSequence.Kill();
  // "Main" is loaded only from this callback, so the check decides when start-up is left.
  Managers::ApplicationUpdatesManager::CheckForUpdate(engine::Bind<&GameEntry::OnLoadingCompleted>(this));
  initializing_ = false;
}

void GameEntry::OnLoadingCompleted() {
  _loadingSequence.Kill();
  engine::SceneManager::LoadScene(SceneToLoad);
}

// Returns null without a factory; the connection treats that as a failed attempt.
engine::Task<std::shared_ptr<GameServer::IServer>> GameEntry::ConnectToNakama() {
  engine::Log::Info(engine::Format("Connect to game server. Game Id {0} isDebug {1}", _productName,
                                   GameSettings::Current().useDevelopmentHost));
  if (!serverFactory()) co_return nullptr;
  co_return co_await serverFactory()(_deviceUniqueIdentifier);
}

engine::Task<> GameEntry::ConnectToServer() {
  co_await _connection->ConnectAtStartup();
  // Copied after the await, as the attempt sets the server only when it succeeds.
  _server = _connection->Server();
}

void GameEntry::OnApplicationQuit() {
  // A save deferred by a start-up that never finished is dropped.
  Managers::SaveSystem::SaveSystem* saves = nullptr;
  if (ManagersHolder::TryGetManager(saves)) saves->DropDeferredSave();
}

void GameEntry::OnApplicationPause(bool paused) {
  // Only the return to the game matters. The connection is null until Start has created it, and a
  // resume before that is ignored.
  if (paused || !_connection) return;
  _connection->OnResume();
}

}  // namespace GameCore

#pragma once
// The one component of the start-up scene. It builds every service of the
// game in a fixed order and registers each, asks once for the privacy
// policy, shows the loading text and progress, connects to the game server
// when it can, runs the forced-update check and loads the hotel scene "Main".
#include <functional>
#include <memory>
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/server/IServer.h"
#include "framework/signals/SignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "startup/connection/ServerConnection.h"

namespace Currency {
class Wallet;
}
namespace Analytics {
class AnalyticsManager;
class SignalAnalytics;
}

namespace GameCore {

class GameEntry : public engine::Behaviour {
 public:
  static constexpr const char* SceneToLoad = "Main";
  static constexpr const char* LoadingKey = "Buttons/LOADING";
  static constexpr const char* CurrentSessionKey = "CurrentSession";
  static constexpr const char* PrivacyAcceptedKey = "privacyAccepted";
  static constexpr const char* IsDebugBuildKey = "isDebugBuild";
  static constexpr const char* PlayerRoleKey = "PlayerRole";
  static constexpr float LoadingTickDelay = 0.5f;
  static constexpr int TargetFps = 60;
  static constexpr float AwaitBeforeLoadingSeconds = 1.0f;
  static constexpr int DefaultCrystals = 180;
  static constexpr const char* ChannelId = "pellucia";
  static constexpr const char* ChannelName = "Pellucia Channel";
  static constexpr const char* ChannelDescription = "Pellucia notifications";
  static constexpr const char* SmallIcon = "icon_0";
  static constexpr const char* LargeIcon = "icon_1";

  // Makes the game-server connection: a connected server, or null. Unset, the
  // game runs offline.
  using ServerFactory = ServerConnection::Factory;
  static ServerFactory& serverFactory();
  // Starts the debug console; unset, there is none.
  static std::function<void()>& debugConsoleStarter();

  engine::Ref<engine::ui::Image> progressBar;
  engine::Ref<engine::ui::Text> loadingText;
  std::string defaultConfigPath = "DefaultConfigs/DefaultConfig";

  // A new scene object with a component of type T, registered.
  template <class T>
  T* AddComponentManager() {
    engine::GameObject* object = engine::GameObject::Create(engine::TypeName<T>());
    T* component = object->AddComponent<T>();
    ManagersHolder::AddManager(component);
    return component;
  }

  engine::Task<std::shared_ptr<GameServer::IServer>> ConnectToNakama();
  engine::Task<> ConnectToServer();
  void OnLoadingCompleted();
  void StartLoading();
  void StopLoading();

  float progress() const { return progress_; }
  // Raised with each new value of the progress bar.
  engine::Event<float> progressChanged;
  bool isInitializing() const { return initializing_; }
  const ServerConnection* connection() const { return _connection.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine Loading();
  engine::Task<> Initialize();
  void SetProgress(float value);
  void OnPrivacyAccepted();

  std::shared_ptr<SignalSystem> signalSystem;
  std::shared_ptr<Managers::DataStorage> _dataStorage;
  std::shared_ptr<GameServer::IServer> _server;
  std::shared_ptr<Analytics::AnalyticsManager> _analyticsManager;
  // Kept alive here; it is not registered.
  std::shared_ptr<Analytics::SignalAnalytics> _signalAnalytics;
  engine::Sequence _loadingSequence;
  GameManagerReference<UI::WindowSystem::IWindowManager> _windowsManager;
  GameManagerReference<Currency::Wallet> _wallet;
  std::string _productName;
  std::string _deviceUniqueIdentifier;
  bool _saveExists = false;
  float progress_ = 0;
  bool initializing_ = false;
  std::unique_ptr<ServerConnection> _connection;
};

}  // namespace GameCore

#pragma once
// The 27 hotel rooms (three locations of nine: ids 1-9, 10-18, 19-27). A
// scene component on an object of its own that survives scene loads: it
// builds the rooms from "LevelsConfig" and the save when it wakes, ticks them
// every frame, turns room taps into purchases and collections, recomputes
// them when a modifier changes, pays the time away at start and after a
// pause, runs the rooms' part of the reset and the time skips, and opens the
// welcome-back and new-girl windows once the scene "Main" is active.
#include <memory>
#include <string_view>
#include <vector>

#include "economy/rooms/Room.h"
#include "economy/upgrades/IRoomLevels.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/save/ISaveSystem.h"
#include "framework/save/ISaveable.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/serial/core/Object.h"

namespace Managers {
class DataStorage;
}
namespace Signals {
struct RoomClickedSignal;
struct UpgradeModeSignal;
struct UpgradePurchasedSignal;
struct WalletUpdatedSignal;
}  // namespace Signals
namespace UI::Windows {
struct InspectionSignal;
}

namespace Gameplay::Locations::Rooms {

class RoomsHolder : public engine::Behaviour,
                    public virtual GameCore::IGameManager,
                    public Managers::Upgrades::IRoomLevels,
                    public Managers::SaveSystem::ISaveable {
 public:
  class RoomsSaveContainer : public serial::Object {
   public:
    static constexpr std::string_view NetClassName = "Gameplay.Locations.Rooms.RoomsHolder+RoomsSaveContainer";

    std::vector<std::shared_ptr<Room>> rooms;

    template <class V>
    void Fields(V& v) {
      v("rooms", rooms);
    }
  };

  static constexpr int RoomsTotal = 27;
  static constexpr const char* MainSceneName = "Main";
  static constexpr const char* ResetCountKey = "ResetCount";
  static constexpr const char* CurrentSessionKey = "CurrentSession";
  static constexpr const char* NewGirlWindowShowedKey = "NewGirlWindowShowed";

  // Every room, in id order once initialised; shared by everything that asks.
  static const std::vector<std::shared_ptr<Room>>& Rooms();

  // True while the rooms are being set up (until their gift icons are given).
  bool IsLoading() const { return _isLoading; }
  // Called once when the set-up ends.
  engine::Event<> onInitialized;

  void OnRoomClicked(const Signals::RoomClickedSignal& signal);
  void OnUpgradeModeClicked(const Signals::UpgradeModeSignal& signal);
  void OnInspection(const UI::Windows::InspectionSignal& signal);
  void OnUpgradePurchased(const Signals::UpgradePurchasedSignal& signal);
  void OnWalletUpdated(const Signals::WalletUpdatedSignal& signal);
  // Recomputes every room.
  void UpdateConfigs();
  // The rooms' part of the prestige reset.
  void Reset();

  // The first room with that id, or null.
  std::shared_ptr<Room> GetRoom(int roomId) const;
  // Whether a room with startIndex <= RoomId < startIndex + count was ever opened.
  bool CheckForOpenedRoom(int startIndex, int count) const;
  // The rooms open now.
  int GetTotalRoomsOpened() const;
  // The rooms ever opened among the list positions startIndex to startIndex + count - 1.
  int GetRoomsOpened(int startIndex, int count) const;
  // Free levels for an open room; a closed or unknown room is left alone.
  void IncreaseRoomLevel(int roomId, int levels) override;
  bool IsRoomOpen(int roomId) const override;

  // The time skip: automatic rooms earn the span at once, manual rooms
  // finish their running cycle; then TimeSkipSignal.
  void GetIncomeForSeconds(int seconds);
  void GetIncomeForMinutes(int minutes);
  // Every room's income for that many seconds; changes nothing.
  bignum::BigInteger IncomeForSeconds(int seconds) const;

  bool TryShowWelcomeWindow(engine::TimeSpan away);
  bool ShowWelcomeWindow(engine::TimeSpan away);
  void ShowNewGirlWindow();
  void ActiveSceneChanged(engine::Scene previous, engine::Scene current);

  // Gives every room without an icon (every room when forced) a gift icon,
  // each run of as many rooms as there are icons a different one.
  engine::Task<> SetRandomIcons(bool forced);

  serial::ObjectRef GetSaveContainer() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Task<> Initialize();
  int ReadCount(const char* key) const;
  bool ShowsNewGirl() const;
  static bool IsMainSceneActive();
  static std::vector<std::shared_ptr<Room>>& LiveRooms();

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configsManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Managers::SaveSystem::ISaveSystem> _saveSystem;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;

  const engine::TimeSpan _welcomeWindowDelay = engine::TimeSpan::FromTicks(10 * engine::TimeSpan::TicksPerMinute);
  bool _isLoading = false;
  bool _upgradeMode = false;
  bool _inspection = false;
  engine::DateTime _pauseDate = engine::DateTime::MinValue();
  bool _showWelcomeWindow = false;
  bool _showNewGirlWindow = false;
  engine::TimeSpan _offlineTime;
  bool _subscribed = false;
};

}  // namespace Gameplay::Locations::Rooms

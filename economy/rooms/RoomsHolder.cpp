/*
 * Builds the shared list of rooms from configuration and save, then drives it from frame updates,
 * signals, pauses and saves. Awake resolves the managers, runs Initialize, subscribes the handlers
 * and registers for saving; OnDestroy undoes the subscriptions. The rooms do their own income
 * arithmetic, and the code here decides which of them to call, when and in what order. Time away
 * is paid into the rooms before the welcome-back window is considered, because that window shows
 * the sum of what waits in them. Windows due while another scene is active are remembered in flags
 * and handled by ActiveSceneChanged.
 */
#include "economy/rooms/RoomsHolder.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <random>
#include <utility>

#include "economy/currency/Wallet.h"
#include "economy/rooms/GiftIconsProvider.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/RoomsConfig.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scene/SceneManager.h"

namespace Gameplay::Locations::Rooms {

using bignum::BigInteger;
using GameCore::UI::WindowSystem::WindowsList;

namespace {
constexpr const char* LevelsConfigName = "LevelsConfig";
}

// The list is a function-local static, so it belongs to no single component and outlives the one
// that filled it. The initialiser runs on first use and registers the reset hook just once. The
// hook calls LiveRooms() itself, so it may run only after that initialiser has returned.
std::vector<std::shared_ptr<Room>>& RoomsHolder::LiveRooms() {
  static std::vector<std::shared_ptr<Room>> rooms = [] {
    engine::Engine::AddResetHook([] { LiveRooms().clear(); });
    return std::vector<std::shared_ptr<Room>>();
  }();
  return rooms;
}

// Callers get a reference to the live list and not a snapshot: Initialize clears and refills this
// same vector, so iterators into it must not be kept across a set-up.
const std::vector<std::shared_ptr<Room>>& RoomsHolder::Rooms() { return LiveRooms(); }

void RoomsHolder::Awake() {
  DontDestroyOnLoad(gameObject());
  _configsManager.Value();
  GameCore::ISignalSystem* signals = _signalSystem.Value();
  Managers::SaveSystem::ISaveSystem* saveSystem = _saveSystem.Value();
  // The task is not awaited, so nothing after this call may rely on the set-up having finished;
  // onInitialized tells when it has.
  Initialize();
  if (signals) {
    signals->Subscribe<Signals::RoomClickedSignal>(engine::Bind<&RoomsHolder::OnRoomClicked>(this));
    signals->Subscribe<Signals::UpgradeModeSignal>(engine::Bind<&RoomsHolder::OnUpgradeModeClicked>(this));
    signals->Subscribe<Signals::UpgradePurchasedSignal>(engine::Bind<&RoomsHolder::OnUpgradePurchased>(this));
    signals->Subscribe<Signals::GlobalUpgradePurchasedSignal>(engine::Bind<&RoomsHolder::UpdateConfigs>(this));
    signals->Subscribe<Signals::WatchSignal>(engine::Bind<&RoomsHolder::UpdateConfigs>(this));
    signals->Subscribe<Signals::RoomsUpdateSignal>(engine::Bind<&RoomsHolder::UpdateConfigs>(this));
    signals->Subscribe<Signals::ResetSignal>(engine::Bind<&RoomsHolder::Reset>(this));
    signals->Subscribe<UI::Windows::InspectionSignal>(engine::Bind<&RoomsHolder::OnInspection>(this));
    signals->Subscribe<Signals::WalletUpdatedSignal>(engine::Bind<&RoomsHolder::OnWalletUpdated>(this));
    _subscribed = true;
  }
  engine::SceneManager::activeSceneChanged() += engine::Bind<&RoomsHolder::ActiveSceneChanged>(this);
  if (saveSystem) saveSystem->AddSaveable(this);
}

// The list must mirror the one in Awake, with the same signal type and bound method in each pair.
// _subscribed keeps the signal bus from being looked up here when Awake never found one.
void RoomsHolder::OnDestroy() {
  engine::SceneManager::activeSceneChanged() -= engine::Bind<&RoomsHolder::ActiveSceneChanged>(this);
  GameCore::ISignalSystem* signals = _subscribed ? _signalSystem.Value() : nullptr;
  if (!signals) return;
  signals->Unsubscribe<Signals::RoomClickedSignal>(engine::Bind<&RoomsHolder::OnRoomClicked>(this));
  signals->Unsubscribe<Signals::UpgradeModeSignal>(engine::Bind<&RoomsHolder::OnUpgradeModeClicked>(this));
  signals->Unsubscribe<Signals::UpgradePurchasedSignal>(engine::Bind<&RoomsHolder::OnUpgradePurchased>(this));
  signals->Unsubscribe<Signals::GlobalUpgradePurchasedSignal>(engine::Bind<&RoomsHolder::UpdateConfigs>(this));
  signals->Unsubscribe<Signals::WatchSignal>(engine::Bind<&RoomsHolder::UpdateConfigs>(this));
  signals->Unsubscribe<Signals::RoomsUpdateSignal>(engine::Bind<&RoomsHolder::UpdateConfigs>(this));
  signals->Unsubscribe<Signals::ResetSignal>(engine::Bind<&RoomsHolder::Reset>(this));
  signals->Unsubscribe<UI::Windows::InspectionSignal>(engine::Bind<&RoomsHolder::OnInspection>(this));
  signals->Unsubscribe<Signals::WalletUpdatedSignal>(engine::Bind<&RoomsHolder::OnWalletUpdated>(this));
}

engine::Task<> RoomsHolder::Initialize() {
  _isLoading = true;
  Managers::Configs::ConfigManager* configs = _configsManager.Value();
  const auto config = configs ? configs->TryGetConfig<Managers::Configs::RoomsConfig>(LevelsConfigName) : nullptr;
  // Without room configurations there is nothing to build (and nothing to repeat).
  if (!config || config->roomConfigs.empty()) co_return;

  Managers::SaveSystem::ISaveSystem* saveSystem = _saveSystem.Value();
  const auto saved = saveSystem ? saveSystem->TryGetSave<RoomsSaveContainer>() : nullptr;
  std::vector<std::shared_ptr<Room>>& rooms = LiveRooms();
  rooms.clear();
  const size_t configCount = config->roomConfigs.size();
  for (int i = 0; i < RoomsTotal; ++i) {
    // Configurations repeat when there are fewer than rooms: with 9 of them, room 10 (i = 9) uses
    // entry 0 again. The check for an empty list above also keeps this from dividing by zero.
    const auto& roomConfig = config->roomConfigs[static_cast<size_t>(i) % configCount];
    std::shared_ptr<Room> room;
    if (saved) {
      // Saved rooms are matched by id and not by position, so their order in the save does not
      // matter. Null entries are skipped, and the first match wins. The saved object itself
      // becomes the live room, through the shared pointer.
      const auto found = std::find_if(saved->rooms.begin(), saved->rooms.end(),
                                      [&](const auto& r) { return r && r->RoomId() == i + 1; });
      if (found != saved->rooms.end()) room = *found;
    }
    if (room) {
      // The current configuration must be in place before Initialize pays the time away, or that
      // income would be worked out from the saved one.
      room->SetConfig(roomConfig, i + 1);
      room->Initialize(true, false);
    } else {
      room = std::make_shared<Room>(roomConfig, i + 1);
      room->UpdateConfig();
    }
    rooms.push_back(std::move(room));
  }

  if (saved) {
    const engine::TimeSpan away = engine::DateTime::Now() - saveSystem->GetSaveTime();
    // True means the welcome window was opened or put off until the main scene, and it brings the
    // new-girl window along when that is due. The new-girl window is therefore tried on its own
    // only after false, for instance after five minutes away.
    if (!TryShowWelcomeWindow(away)) {
      if (IsMainSceneActive()) ShowNewGirlWindow();
      else _showNewGirlWindow = true;
    }
  } else if (!IsMainSceneActive()) {
    _showNewGirlWindow = true;
  }

  // Without force only rooms still lacking an icon get one, so icons from the save stay. Loading
  // ends only after this wait.
  co_await SetRandomIcons(false);
  _isLoading = false;
  onInitialized.Invoke();
}

void RoomsHolder::Update() {
  for (const auto& room : LiveRooms()) room->Tick();
}

// Outside upgrade mode a tap opens a closed room and collects from an open one; in upgrade mode it
// buys a level for an open room. A swipe or a running inspection blocks the purchase and does not
// turn it into a collection, but neither blocks collecting.
void RoomsHolder::OnRoomClicked(const Signals::RoomClickedSignal& signal) {
  const std::shared_ptr<Room> room = GetRoom(signal.RoomId);
  if (!room) return;
  const bool buys = _upgradeMode ? !room->IsClosed() : room->IsClosed();
  if (buys) {
    if (!signal.Swipe && !_inspection) room->Upgrade(false, 1);
    return;
  }
  room->Collect();
}

void RoomsHolder::OnUpgradeModeClicked(const Signals::UpgradeModeSignal& signal) { _upgradeMode = signal.UpgradeMode; }

void RoomsHolder::OnInspection(const UI::Windows::InspectionSignal& signal) { _inspection = signal.Started; }

void RoomsHolder::OnUpgradePurchased(const Signals::UpgradePurchasedSignal& signal) {
  if (const auto room = GetRoom(signal.RoomId)) room->UpdateConfig();
}

void RoomsHolder::UpdateConfigs() {
  for (const auto& room : LiveRooms()) room->UpdateConfig();
}

void RoomsHolder::OnWalletUpdated(const Signals::WalletUpdatedSignal& signal) {
  // Other currencies are ignored, so a collection paid into currency A does not recompute the
  // whole list through this handler.
  if (signal.CurrencyType == Currency::CurrencyType::B) UpdateConfigs();
}

// The rooms are reset after the upgrades and the wallet, so whatever they read from those is
// already in its reset state. The reset count goes up first, and ShowsNewGirl depends on it. The
// icons are forced because a reset room keeps its old one. A manager that cannot be found is
// skipped.
void RoomsHolder::Reset() {
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(ResetCountKey, ReadCount(ResetCountKey) + 1);
  Managers::Upgrades::UpgradesManager* upgrades = nullptr;
  if (GameCore::ManagersHolder::TryGetManager(upgrades)) upgrades->Reset();
  Currency::Wallet* wallet = nullptr;
  if (GameCore::ManagersHolder::TryGetManager(wallet)) wallet->DoReset();
  for (const auto& room : LiveRooms()) room->Reset();
  SetRandomIcons(true);
}

std::shared_ptr<Room> RoomsHolder::GetRoom(int roomId) const {
  for (const auto& room : LiveRooms())
    if (room->RoomId() == roomId) return room;
  return nullptr;
}

// Counts by room id: start 10 and count 9 cover ids 10 to 18. The 64-bit end keeps a large start
// plus count from overflowing.
bool RoomsHolder::CheckForOpenedRoom(int startIndex, int count) const {
  const int64_t end = static_cast<int64_t>(startIndex) + count;
  return std::any_of(LiveRooms().begin(), LiveRooms().end(), [&](const auto& room) {
    return room->RoomId() >= startIndex && room->RoomId() < end && room->WasEverOpened();
  });
}

int RoomsHolder::GetTotalRoomsOpened() const {
  return static_cast<int>(
      std::count_if(LiveRooms().begin(), LiveRooms().end(), [](const auto& room) { return !room->IsClosed(); }));
}

// Counts by zero-based list position, unlike CheckForOpenedRoom: start 9 and count 9 cover the
// rooms with ids 10 to 18. The range is cut to the list, so start -2 and count 5 look at positions
// 0 to 2.
int RoomsHolder::GetRoomsOpened(int startIndex, int count) const {
  const auto& rooms = LiveRooms();
  const int64_t first = std::max(startIndex, 0);
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(startIndex) + count, static_cast<int64_t>(rooms.size()));
  int opened = 0;
  for (int64_t i = first; i < last; ++i)
    if (rooms[static_cast<size_t>(i)]->WasEverOpened()) ++opened;
  return opened;
}

bool RoomsHolder::IsRoomOpen(int roomId) const {
  const auto room = GetRoom(roomId);
  return room && !room->IsClosed();
}

void RoomsHolder::IncreaseRoomLevel(int roomId, int levels) {
  const auto room = GetRoom(roomId);
  if (room && !room->IsClosed()) room->Upgrade(true, levels);
}

void RoomsHolder::GetIncomeForSeconds(int seconds) {
  // A skip of nothing advances nothing: a manual room waiting for collection
  // would otherwise be paid its cycle again.
  seconds = std::max(seconds, 0);
  if (seconds > 0) {
    for (const auto& room : LiveRooms()) {
      if (room->IsClosed()) continue;
      if (room->IsAuto()) room->DoIncomeForSeconds(seconds);
      else if (static_cast<float>(seconds) > room->DeltaTime() - room->TickDelay())
        room->SetDeltaTime(room->DeltaTime() + static_cast<float>(seconds));
      else room->CompleteProgress();
    }
  }
  // Fired after the rooms have been advanced, and also for a skip of zero. Minutes are whole ones:
  // 90 seconds report 1, 59 report 0.
  if (GameCore::ISignalSystem* signals = _signalSystem.Value()) {
    Signals::TimeSkipSignal signal;
    signal.Minutes = seconds / 60;
    signals->Fire(signal);
  }
}

// The product is formed in 64 bits and then clamped: 40,000,000 minutes would be 2,400,000,000
// seconds, more than an int holds. A negative result becomes zero in GetIncomeForSeconds.
void RoomsHolder::GetIncomeForMinutes(int minutes) {
  const int64_t seconds = static_cast<int64_t>(minutes) * 60;
  GetIncomeForSeconds(static_cast<int>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX)));
}

BigInteger RoomsHolder::IncomeForSeconds(int seconds) const {
  BigInteger sum;
  for (const auto& room : LiveRooms()) sum += room->GetIncomeForSeconds(seconds);
  return sum;
}

// Ten minutes exactly is enough. Outside the main scene the result is true although nothing is
// open yet, and ActiveSceneChanged opens the window later if there is income to show.
bool RoomsHolder::TryShowWelcomeWindow(engine::TimeSpan away) {
  if (away < _welcomeWindowDelay) return false;
  if (IsMainSceneActive()) return ShowWelcomeWindow(away);
  _showWelcomeWindow = true;
  _offlineTime = away;
  return true;
}

// The sum is everything waiting in the rooms, including what was there before the player left, so
// the span is not needed. With nothing waiting it returns false, which lets Initialize fall back
// to the new-girl window. When both are due, a sequence puts the welcome window first.
bool RoomsHolder::ShowWelcomeWindow(engine::TimeSpan) {
  BigInteger sum;
  for (const auto& room : LiveRooms()) sum += room->CurrentValue();
  if (sum.IsZero()) return false;
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowsManager.Value();
  if (!windows) return false;
  if (ShowsNewGirl()) {
    const auto sequence = windows->CreateSequence();
    sequence->AddWindow(WindowsList::WelcomeBackWindow, {std::any(sum)}).AddWindow(WindowsList::NewGirlWindow, {});
    sequence->Start();
    if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(NewGirlWindowShowedKey, true);
  } else {
    windows->Open(WindowsList::WelcomeBackWindow, {std::any(sum)});
  }
  return true;
}

void RoomsHolder::ShowNewGirlWindow() {
  if (!ShowsNewGirl()) return;
  if (GameCore::UI::WindowSystem::IWindowManager* windows = _windowsManager.Value())
    windows->Open(WindowsList::NewGirlWindow, {});
}

// Each flag is cleared after one try, even if no window opened, so coming back to the main scene
// later does not repeat it.
void RoomsHolder::ActiveSceneChanged(engine::Scene, engine::Scene current) {
  if (current.name() != MainSceneName) return;
  if (_showWelcomeWindow) {
    ShowWelcomeWindow(_offlineTime);
    _showWelcomeWindow = false;
  }
  if (_showNewGirlWindow) {
    ShowNewGirlWindow();
    _showNewGirlWindow = false;
  }
}

// After a reset, every third start from the first.
bool RoomsHolder::ShowsNewGirl() const {
  const int resets = ReadCount(ResetCountKey);
  const int session = ReadCount(CurrentSessionKey);
  // Sessions 1, 4 and 7 give remainder 0 and qualify; session 2 gives 1. A count of 0 gives -1,
  // which does not qualify. Subtracting in 64 bits avoids overflow at the lowest int.
  return resets > 0 && (static_cast<int64_t>(session) - 1) % 3 == 0;
}

int RoomsHolder::ReadCount(const char* key) const {
  int value = 0;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->ReadData(key, value);
  return value;
}

bool RoomsHolder::IsMainSceneActive() { return engine::SceneManager::GetActiveScene().name() == MainSceneName; }

// The list is read only after the icon count has arrived, so the rooms handled are those present
// at that moment. Icons kept by other rooms are not taken out of the draw, so an unforced run can
// hand out one already in use.
engine::Task<> RoomsHolder::SetRandomIcons(bool forced) {
  const int count = co_await GiftIconsProvider::GetIconsCount();
  // Seeded from the clock; two shuffles within one tick still differ.
  static uint32_t shuffles = 0;
  const auto ticks = static_cast<uint64_t>(engine::DateTime::Now().Ticks());
  std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32), ++shuffles};
  std::mt19937 random(seed);
  std::vector<int> stack;
  for (const auto& room : LiveRooms()) {
    if (!forced && room->IconId() >= 0) continue;
    if (stack.empty()) {
      // An atlas without sprites has nothing to hand out: the rooms keep what they have.
      if (count <= 0) break;
      // Each id gets a random key, and sorting by key shuffles the ids; equal keys keep id order.
      // The stack is refilled only when empty: with 10 icons, 27 rooms use two full stacks and 7
      // of a third, and repeats occur only between stacks.
      std::vector<std::pair<uint32_t, int>> keyed;
      keyed.reserve(static_cast<size_t>(count));
      for (int id = 0; id < count; ++id) keyed.emplace_back(random(), id);
      std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [key, id] : keyed) stack.push_back(id);
    }
    room->SetIcon(stack.back());
    stack.pop_back();
  }
}

void RoomsHolder::OnApplicationPause(bool paused) {
  const engine::DateTime now = engine::DateTime::Now();
  if (paused) {
    _pauseDate = now;
    return;
  }
  engine::Log::Info("OmApplicationPause false initialize with restore!");
  // The live rooms are paid, whether or not the game saved since it started.
  if (LiveRooms().empty()) {
    engine::Log::Info("roomsSaveContainer is null ! nothing to restore");
    return;
  }
  // MinValue means no pause has been recorded, so there is no span to pay.
  if (_pauseDate == engine::DateTime::MinValue()) return;
  const engine::TimeSpan away = now - _pauseDate;
  // The rooms are paid the measured pause and not the time since the last save. This comes before
  // the window, which sums what they hold; a pause under ten minutes is paid without one.
  for (const auto& room : LiveRooms()) room->Initialize(true, true, away);
  TryShowWelcomeWindow(away);
}

// The list is copied but the rooms are shared, so the container refers to the live objects and
// later changes to a room show through it.
serial::ObjectRef RoomsHolder::GetSaveContainer() {
  auto container = std::make_shared<RoomsSaveContainer>();
  container->rooms = LiveRooms();
  return serial::ObjectRef(container);
}

}  // namespace Gameplay::Locations::Rooms

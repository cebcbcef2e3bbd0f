/*
 * Declares the listener that links the signal bus to the analytics manager through one member
 * function per event. Handlers that need parameters take the signal by const reference, while
 * those for events without data take nothing, which is why there are two connecting templates.
 * Both collaborators are held by shared pointer, so they live at least as long as the
 * subscriptions made on them. Handlers share the per-room upgrade counts as state, and sending
 * goes through a single private method.
 */
#pragma once
// The one place where game signals become analytics events: each handler
// sends a named event with its parameters to fixed back-ends. Created at
// start-up with the analytics manager and the signal bus; not registered.
#include <functional>
#include <memory>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "online/analytics/AnalyticsManager.h"
#include "platform/serial/core/Dictionary.h"

namespace Analytics {

class SignalAnalytics {
 public:
  static constexpr const char* ResetCountKey = "ResetCount";
  static constexpr const char* OpenedRooms = "OpenedRooms";

  // Subscribes one handler per mapped signal.
  SignalAnalytics(std::shared_ptr<AnalyticsManager> analyticsManager,
                  std::shared_ptr<GameCore::ISignalSystem> signalSystem);
  // Unsubscribes every handler.
  ~SignalAnalytics();
  // A copy would hold the same removal closures, and its destructor would cancel the subscriptions
  // of the original. Deleting the copy also suppresses the implicit moves, so the object keeps one
  // address for its handlers.
  SignalAnalytics(const SignalAnalytics&) = delete;
  SignalAnalytics& operator=(const SignalAnalytics&) = delete;

  void SessionStartedEvent();

  void OnUpgrade(const Signals::RoomUpgradeSignal& signal);
  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);
  void OnRoomUnlocked(const Signals::RoomOpenedSignal& signal);
  void OnShopItemPurchased(const Signals::ShopItemPurchasedSignal& signal);
  void OnInAppPurchased(const Signals::InAppPurchasedSignal& signal);
  void OnChestPurchasedSignal(const Signals::ChestPurchasedSignal& signal);
  void OnTutorialStepCompleted(const Gameplay::Tutorial::TutorialStepCompleteSignal& signal);
  void OnInspection(const UI::Windows::InspectionSignal& signal);
  void OnWatch();
  void OnReset();
  void OnAdStarted();
  void OnAdCompleted();
  void OnWalletUpdated(const Signals::WalletUpdatedSignal& signal);
  void OnGirlUnlockedSignal(const UI::Windows::MiniGames::GirlUnlockedSignal& signal);
  void OnCardGameStarted(const UI::Windows::CardGame::CardGameStartedSignal& signal);
  void OnCardGameContinue(const UI::Windows::CardGame::CardGameContinueSignal& signal);
  void OnCardGameLevelUp(const UI::Windows::CardGame::CardGameLevelUpSignal& signal);
  void OnCardGameLeave(const UI::Windows::CardGame::CardGameLeaveSignal& signal);
  void OnCardGameLose(const UI::Windows::CardGame::CardGameLoseSignal& signal);
  void OnCardGameWin(const UI::Windows::CardGame::CardGameWinSignal& signal);
  void OnQuizGameStarted(const UI::Windows::QuizGame::QuizGameStartedSignal& signal);
  void OnQuizGameContinue(const UI::Windows::QuizGame::QuizGameContinueSignal& signal);
  void OnQuizGameLevelUp(const UI::Windows::QuizGame::QuizGameLevelUpSignal& signal);
  void OnQuizGameLose(const UI::Windows::QuizGame::QuizGameLoseSignal& signal);
  void OnQuizGameWin(const UI::Windows::QuizGame::QuizGameWinSignal& signal);
  void OnSlotBuyCoins(const UI::Windows::SlotBuyCoinsSignal& signal);
  void OnSlotBuyBox(const UI::Windows::SlotBuyBoxSignal& signal);

  // Upgrades counted per room since upgrade mode was last entered.
  const serial::Dictionary<int, int>& roomUpgraded() const { return _roomUpgraded; }

 private:
  // Both template arguments must be spelled out, as the empty parameter list gives nothing to
  // deduce from, for instance Connect<Signals::RoomUpgradeSignal, &SignalAnalytics::OnUpgrade>().
  template <class T, auto Method>
  void Connect();
  // Serves handlers such as OnWatch and OnReset, which cannot be called with a signal; T then only
  // names the signal to listen for.
  template <class T, auto Method>
  void ConnectWithoutArgument();
  // Targets come with each call, so the choice of back-ends belongs to the event and is not state
  // of this object.
  void Send(const std::string& eventName, const EventParams& params, const AnalyticsManager::Targets& targets);

  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  std::shared_ptr<AnalyticsManager> _analyticsManager;
  std::shared_ptr<GameCore::ISignalSystem> _signalSystem;
  serial::Dictionary<int, int> _roomUpgraded;
  // Erasing the signal type lets one list hold removals for many kinds of signal.
  std::vector<std::function<void()>> _unsubscribers;
};

}  // namespace Analytics

/*
 * Translates game signals into analytics events. The constructor subscribes the handlers and
 * records how to undo each subscription; the destructor runs those records. Handlers build a
 * parameter list and pass it to Send, which does nothing without a manager. Room upgrades are
 * counted in memory and reported when upgrade mode is left, and room openings are checked against
 * a stored list so that a room already listed is not reported again.
 */
#include "online/analytics/SignalAnalytics.h"

#include <algorithm>
#include <string>

#include "online/ads/VideoAd.h"
#include "platform/engine/time/DateTime.h"
#include "platform/serial/core/Registry.h"

namespace Analytics {
namespace {

using Targets = AnalyticsManager::Targets;
// Targets for the DevToDev and AppsFlyer back-ends. The list is built on the first call and shared
// by reference after that.
const Targets& DA() {
  static const Targets targets{AnalyticSystemName::DevToDev, AnalyticSystemName::AppsFlyer};
  return targets;
}
// Targets for the game server's metrics alone, used here for the quiz win.
const Targets& C() {
  static const Targets targets{AnalyticSystemName::Custom};
  return targets;
}

// Numbers passed through this reach the back-ends as text: 7 becomes "7", not an integer
// parameter.
std::string Dec(int value) { return std::to_string(value); }

std::string ToString(Signals::ShopItemType type) {
  switch (type) {
    case Signals::ShopItemType::Upgrade: return "Upgrade";
    case Signals::ShopItemType::PremiumUpgrade: return "PremiumUpgrade";
  }
  // A value outside the named ones is reported as its number, so it still reaches the event.
  return std::to_string(static_cast<int>(type));
}

}  // namespace

template <class T, auto Method>
void SignalAnalytics::Connect() {
  engine::Action<const T&> handler = engine::Bind<Method>(this);
  _signalSystem->Subscribe<T>(handler);
  // The same handler value is captured, so that Unsubscribe is given what Subscribe was given. The
  // raw bus pointer stays valid because _signalSystem shares ownership of the bus.
  _unsubscribers.push_back([bus = _signalSystem.get(), handler] { bus->Unsubscribe<T>(handler); });
}

// For signals whose content is not needed: the handler takes no argument, and undoing works as in
// Connect.
template <class T, auto Method>
void SignalAnalytics::ConnectWithoutArgument() {
  engine::Action<> handler = engine::Bind<Method>(this);
  _signalSystem->Subscribe<T>(handler);
  _unsubscribers.push_back([bus = _signalSystem.get(), handler] { bus->Unsubscribe<T>(handler); });
}

SignalAnalytics::SignalAnalytics(std::shared_ptr<AnalyticsManager> analyticsManager,
                                 std::shared_ptr<GameCore::ISignalSystem> signalSystem)
    : _analyticsManager(std::move(analyticsManager)), _signalSystem(std::move(signalSystem)) {
  // Without a signal system nothing is subscribed and no undo calls are stored; direct calls such
  // as SessionStartedEvent still work.
  if (!_signalSystem) return;
  using namespace UI::Windows;
  Connect<Signals::RoomUpgradeSignal, &SignalAnalytics::OnUpgrade>();
  Connect<Signals::UpgradeModeSignal, &SignalAnalytics::OnUpgradeMode>();
  Connect<Signals::RoomOpenedSignal, &SignalAnalytics::OnRoomUnlocked>();
  Connect<Signals::ShopItemPurchasedSignal, &SignalAnalytics::OnShopItemPurchased>();
  Connect<Signals::InAppPurchasedSignal, &SignalAnalytics::OnInAppPurchased>();
  Connect<Signals::ChestPurchasedSignal, &SignalAnalytics::OnChestPurchasedSignal>();
  Connect<Gameplay::Tutorial::TutorialStepCompleteSignal, &SignalAnalytics::OnTutorialStepCompleted>();
  Connect<InspectionSignal, &SignalAnalytics::OnInspection>();
  ConnectWithoutArgument<Signals::WatchSignal, &SignalAnalytics::OnWatch>();
  ConnectWithoutArgument<Signals::ResetSignal, &SignalAnalytics::OnReset>();
  ConnectWithoutArgument<Ads::VideoAd::OnAdStarted, &SignalAnalytics::OnAdStarted>();
  ConnectWithoutArgument<Ads::VideoAd::OnAdCompleted, &SignalAnalytics::OnAdCompleted>();
  Connect<Signals::WalletUpdatedSignal, &SignalAnalytics::OnWalletUpdated>();
  Connect<MiniGames::GirlUnlockedSignal, &SignalAnalytics::OnGirlUnlockedSignal>();
  Connect<CardGame::CardGameStartedSignal, &SignalAnalytics::OnCardGameStarted>();
  Connect<CardGame::CardGameContinueSignal, &SignalAnalytics::OnCardGameContinue>();
  Connect<CardGame::CardGameLevelUpSignal, &SignalAnalytics::OnCardGameLevelUp>();
  Connect<CardGame::CardGameLeaveSignal, &SignalAnalytics::OnCardGameLeave>();
  Connect<CardGame::CardGameLoseSignal, &SignalAnalytics::OnCardGameLose>();
  Connect<CardGame::CardGameWinSignal, &SignalAnalytics::OnCardGameWin>();
  Connect<QuizGame::QuizGameStartedSignal, &SignalAnalytics::OnQuizGameStarted>();
  Connect<QuizGame::QuizGameContinueSignal, &SignalAnalytics::OnQuizGameContinue>();
  Connect<QuizGame::QuizGameLevelUpSignal, &SignalAnalytics::OnQuizGameLevelUp>();
  Connect<QuizGame::QuizGameLoseSignal, &SignalAnalytics::OnQuizGameLose>();
  Connect<QuizGame::QuizGameWinSignal, &SignalAnalytics::OnQuizGameWin>();
  Connect<SlotBuyCoinsSignal, &SignalAnalytics::OnSlotBuyCoins>();
  Connect<SlotBuyBoxSignal, &SignalAnalytics::OnSlotBuyBox>();
}

// The handlers are bound to this object's address, so they must leave the bus before the object
// goes; otherwise a later signal would call into a destroyed object.
SignalAnalytics::~SignalAnalytics() {
  for (const auto& unsubscribe : _unsubscribers) unsubscribe();
}

// The single gate for custom events: a null manager drops them here, so handlers need no check of
// their own.
void SignalAnalytics::Send(const std::string& eventName, const EventParams& params, const Targets& targets) {
  if (_analyticsManager) _analyticsManager->SendCustomEvent(eventName, params, targets);
}

void SignalAnalytics::SessionStartedEvent() {
  Send("sessionStarted", {{"time", engine::DateTime::Now().ToString()}}, DA());
}

// Only counts; the events go out from OnUpgradeMode when the mode is left. The first upgrade of a
// room adds it with 1, later ones raise the count.
void SignalAnalytics::OnUpgrade(const Signals::RoomUpgradeSignal& signal) {
  if (int* count = _roomUpgraded.Find(signal.RoomId))
    ++*count;
  else
    _roomUpgraded.Add(signal.RoomId, 1);
}

void SignalAnalytics::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) {
  if (signal.UpgradeMode) {
    Send("buttonClickEvent", {{"name", "Upgrades"}}, DA());
    // Opening the mode starts a new count, so upgrades counted before it are not reported with
    // this round.
    _roomUpgraded.Clear();
    return;
  }
  // Upgrading room 3 twice and room 5 once sends two events, with count "2" for room 3 and "1" for
  // room 5. The copy keeps the loop valid if the counts change during a send.
  const auto counts = _roomUpgraded;
  for (const auto& [roomId, count] : counts) Send("roomUpgrade", {{"roomId", Dec(roomId)}, {"count", Dec(count)}}, DA());
}

// Reports a room's opening unless the stored list already holds it. Without storage the list
// starts empty and the reset count is 0, so each signal is reported.
void SignalAnalytics::OnRoomUnlocked(const Signals::RoomOpenedSignal& signal) {
  using Rooms = serial::Boxed<std::vector<int>>;
  Managers::DataStorage* storage = _dataStorage.Value();
  int resetCount = 0;
  if (storage) storage->ReadData(ResetCountKey, resetCount);
  std::shared_ptr<Rooms> opened = storage ? storage->ReadData(OpenedRooms, std::make_shared<Rooms>()) : nullptr;
  if (!opened) opened = std::make_shared<Rooms>();
  if (std::find(opened->value.begin(), opened->value.end(), signal.RoomId) != opened->value.end()) return;
  // The room is part of the event's name: room 7 is sent as "roomOpen_7".
  Send("roomOpen_" + Dec(signal.RoomId), {{"resetCount", int32_t{resetCount}}}, DA());
  opened->value.push_back(signal.RoomId);
  // Stores the list with the new room added, so that a later signal for it can return early.
  if (storage) storage->PutData(OpenedRooms, serial::ObjectRef(opened));
}

void SignalAnalytics::OnShopItemPurchased(const Signals::ShopItemPurchasedSignal& signal) {
  Send("buyShopItem",
       {{"id", int32_t{signal.id}},
        {"type", ToString(signal.type)},
        {"price", signal.price.ToString()},
        {"currency", std::string(Currency::ToString(signal.currencyType))}},
       DA());
}

// One purchase gives two reports: a custom event with the signal's own fields, then a purchase
// event whose values the manager reads from the product. The second does not go through Send, so
// it checks the manager itself.
void SignalAnalytics::OnInAppPurchased(const Signals::InAppPurchasedSignal& signal) {
  Send("inAppPurchased",
       {{"isoCurrencyCode", signal.isoCurrencyCode},
        {"localizedPrice", signal.localizedPrice},
        {"storeSpecificId", signal.storeSpecificId},
        {"transactionId", signal.transactionId}},
       DA());
  if (_analyticsManager) _analyticsManager->SendPurchaseEvent(signal.product, DA());
}

void SignalAnalytics::OnChestPurchasedSignal(const Signals::ChestPurchasedSignal& signal) {
  Send("chestPurchased", {{"chestId", int32_t{signal.chestId}}, {"chestType", int32_t{signal.chestType}}}, DA());
}

void SignalAnalytics::OnTutorialStepCompleted(const Gameplay::Tutorial::TutorialStepCompleteSignal& signal) {
  Send("tutorialStepCompleted", {{"stepName", signal.value}}, DA());
}

void SignalAnalytics::OnInspection(const UI::Windows::InspectionSignal& signal) {
  // A signal with Started false sends nothing.
  if (signal.Started) Send("callGirl", {{"name", "police"}}, DA());
}

// This handler and OnReset share the event name with OnInspection; the name parameter tells the
// three apart.
void SignalAnalytics::OnWatch() { Send("callGirl", {{"name", "secretary"}}, DA()); }

void SignalAnalytics::OnReset() { Send("callGirl", {{"name", "boss"}}, DA()); }

void SignalAnalytics::OnAdStarted() { Send("rewardedAds", {{"type", "startShow"}}, DA()); }

void SignalAnalytics::OnAdCompleted() { Send("rewardedAds", {{"type", "rewarded"}}, DA()); }

void SignalAnalytics::OnWalletUpdated(const Signals::WalletUpdatedSignal& signal) {
  // Updates of other currencies are not reported.
  if (signal.CurrencyType != Currency::CurrencyType::C) return;
  Send("currencyChange",
       {{"type", "C"}, {"delta", signal.Delta.ToString()}, {"current", signal.CurrentValue.ToString()}}, DA());
}

void SignalAnalytics::OnGirlUnlockedSignal(const UI::Windows::MiniGames::GirlUnlockedSignal& signal) {
  Send("girlMiniGameUnlock",
       {{"girl", Dec(signal.Girl)}, {"miniGame", signal.MiniGameName}, {"crystalsCount", Dec(signal.Price)}}, DA());
}

void SignalAnalytics::OnCardGameStarted(const UI::Windows::CardGame::CardGameStartedSignal& signal) {
  // The card game handlers all use the event "cards" and tell the stages apart by state; start and
  // win carry no level.
  Send("cards", {{"state", "start"}, {"girl", Dec(signal.Girl)}}, DA());
}

void SignalAnalytics::OnCardGameContinue(const UI::Windows::CardGame::CardGameContinueSignal& signal) {
  Send("cards",
       {{"state", "continue"}, {"sum", Dec(signal.Sum)}, {"girl", Dec(signal.Girl)}, {"lvl", Dec(signal.Level)}},
       DA());
}

void SignalAnalytics::OnCardGameLevelUp(const UI::Windows::CardGame::CardGameLevelUpSignal& signal) {
  Send("cards", {{"state", "levelUp"}, {"girl", Dec(signal.Girl)}, {"lvl", Dec(signal.Level)}}, DA());
}

void SignalAnalytics::OnCardGameLeave(const UI::Windows::CardGame::CardGameLeaveSignal& signal) {
  Send("cards", {{"state", "leave"}, {"girl", Dec(signal.Girl)}, {"lvl", Dec(signal.Level)}}, DA());
}

void SignalAnalytics::OnCardGameLose(const UI::Windows::CardGame::CardGameLoseSignal& signal) {
  Send("cards", {{"state", "lose"}, {"girl", Dec(signal.Girl)}, {"lvl", Dec(signal.Level)}}, DA());
}

void SignalAnalytics::OnCardGameWin(const UI::Windows::CardGame::CardGameWinSignal& signal) {
  Send("cards", {{"state", "win"}, {"girl", Dec(signal.Girl)}}, DA());
}

void SignalAnalytics::OnQuizGameStarted(const UI::Windows::QuizGame::QuizGameStartedSignal& signal) {
  // Same scheme as the cards, under the event "quiz"; here the start also carries the sum.
  Send("quiz", {{"state", "start"}, {"girl", Dec(signal.Girl)}, {"sum", Dec(signal.Sum)}}, DA());
}

void SignalAnalytics::OnQuizGameContinue(const UI::Windows::QuizGame::QuizGameContinueSignal& signal) {
  Send("quiz",
       {{"state", "continue"}, {"sum", Dec(signal.Sum)}, {"girl", Dec(signal.Girl)}, {"lvl", Dec(signal.Level)}},
       DA());
}

void SignalAnalytics::OnQuizGameLevelUp(const UI::Windows::QuizGame::QuizGameLevelUpSignal& signal) {
  Send("quiz", {{"state", "levelUp"}, {"girl", Dec(signal.Girl)}, {"lvl", Dec(signal.Level)}}, DA());
}

void SignalAnalytics::OnQuizGameLose(const UI::Windows::QuizGame::QuizGameLoseSignal& signal) {
  Send("quiz", {{"state", "lose"}, {"girl", Dec(signal.Girl)}, {"lvl", Dec(signal.Level)}}, DA());
}

void SignalAnalytics::OnQuizGameWin(const UI::Windows::QuizGame::QuizGameWinSignal& signal) {
  Send("quiz", {{"state", "win"}, {"girl", Dec(signal.Girl)}}, C());
}

void SignalAnalytics::OnSlotBuyCoins(const UI::Windows::SlotBuyCoinsSignal& signal) {
  Send("slotBuyCoins", {{"spentCrystals", Dec(signal.SpentCrystals)}, {"coinsCount", Dec(signal.CoinsCount)}}, DA());
}

void SignalAnalytics::OnSlotBuyBox(const UI::Windows::SlotBuyBoxSignal& signal) {
  Send("slotBuyBox",
       {{"type", Dec(signal.Type)}, {"subType", Dec(signal.SubType)}, {"coinsCount", Dec(signal.CoinsCount)}}, DA());
}

}  // namespace Analytics

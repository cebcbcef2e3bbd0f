/*
 * Maps full names to factories, so that a signal can be built from a string and a list of boxed
 * arguments. RegisterCatalogue fills the one process-wide table, and Create looks a name up and
 * runs its factory. Nothing fills the table on demand, so RegisterCatalogue has to run before a
 * catalogue name is looked up.
 */
#include "framework/signals/SignalTypeRegistry.h"

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"

namespace GameCore {

// The table is a function-local static, built on the first call, so a registration made during
// static initialization still finds a constructed map. Access takes no lock, so registration must
// not overlap with lookups on other threads.
std::unordered_map<std::string, SignalTypeRegistry::Factory>& SignalTypeRegistry::Factories() {
  static std::unordered_map<std::string, Factory> factories;
  return factories;
}

// A second registration of a name replaces the first, so running RegisterCatalogue twice leaves
// the same names.
void SignalTypeRegistry::Add(const std::string& fullName, Factory factory) { Factories()[fullName] = std::move(factory); }

bool SignalTypeRegistry::Contains(const std::string& fullName) { return Factories().count(fullName) > 0; }

// An unknown name gives null, but a known name with unsuitable arguments makes the factory throw
// ArgumentException: "Signals.ResetSignal" with one argument throws.
std::unique_ptr<SignalBase> SignalTypeRegistry::Create(const std::string& fullName, const std::vector<std::any>& args) {
  auto it = Factories().find(fullName);
  if (it == Factories().end()) return nullptr;
  return it->second(args);
}

void SignalTypeRegistry::RegisterCatalogue() {
  using namespace Signals;
  // The using directive shortens only the C++ type; the string needs its full prefix, because
  // lookup is an exact, case-sensitive match.
  Register<WalletUpdatedSignal>("Signals.WalletUpdatedSignal");
  Register<RoomOpenedSignal>("Signals.RoomOpenedSignal");
  Register<RoomUpgradeSignal>("Signals.RoomUpgradeSignal");
  Register<RoomCollectedSignal>("Signals.RoomCollectedSignal");
  Register<RoomClickedSignal>("Signals.RoomClickedSignal");
  Register<RoomSpeedUpdatedSignal>("Signals.RoomSpeedUpdatedSignal");
  Register<RoomIncomeUpdatedSignal>("Signals.RoomIncomeUpdatedSignal");
  Register<RoomsUpdateSignal>("Signals.RoomsUpdateSignal");
  Register<UpgradeModeSignal>("Signals.UpgradeModeSignal");
  Register<UpgradePurchasedSignal>("Signals.UpgradePurchasedSignal");
  Register<GlobalUpgradePurchasedSignal>("Signals.GlobalUpgradePurchasedSignal");
  Register<UpgradeSignal>("Signals.UpgradeSignal");
  Register<ShopItemPurchasedSignal>("Signals.ShopItemPurchasedSignal");
  Register<TimeSkipSignal>("Signals.TimeSkipSignal");
  Register<ResetSignal>("Signals.ResetSignal");
  Register<WatchSignal>("Signals.WatchSignal");
  Register<ZoomClickedSignal>("Signals.ZoomClickedSignal");
  Register<FlyToWalletSignal>("Signals.FlyToWalletSignal");
  Register<ChestOpenedSignal>("Signals.ChestOpenedSignal");
  Register<ChestPurchasedSignal>("Signals.ChestPurchasedSignal");
  Register<BonusReceivedSignal>("Signals.BonusReceivedSignal");
  Register<QuizGameSignal>("Signals.QuizGameSignal");
  Register<IapStartedSignal>("Signals.IapStartedSignal");
  Register<IapEndedSignal>("Signals.IapEndedSignal");
  Register<OnAdWatchedSignal>("Signals.OnAdWatchedSignal");

  // Inside namespace GameCore a plain UI means GameCore::UI. The types below that belong to the
  // global UI namespace therefore need their leading colons.
  Register<UI::WindowSystem::WindowOpenedSignal>("GameCore.UI.WindowSystem.WindowOpenedSignal");
  Register<UI::WindowSystem::WindowClosedSignal>("GameCore.UI.WindowSystem.WindowClosedSignal");
  // The argument must be held as exactly bool; an int 1 is refused, not converted. The
  // constructor's second parameter cannot be given by name creation, so Passing stays false and
  // the mute counts as the player's own choice.
  RegisterWithValue<Audio::MuteFxMusicSignal, bool>("GameCore.Audio.MuteFxMusicSignal");
  RegisterWithValue<Audio::MuteBackgroundMusicSignal, bool>("GameCore.Audio.MuteBackgroundMusicSignal");
  Register<::SwitchLocationSignal>("SwitchLocationSignal");
  Register<::ResetChooseRewardStartedSignal>("ResetChooseRewardStartedSignal");
  Register<::ResetChooseRewardCompletedSignal>("ResetChooseRewardCompletedSignal");
  Register<::UI::Windows::InspectionSignal>("UI.Windows.InspectionSignal");
  Register<::UI::Windows::SlotBuyCoinsSignal>("UI.Windows.SlotBuyCoinsSignal");
  Register<::UI::Windows::SlotBuyBoxSignal>("UI.Windows.SlotBuyBoxSignal");
  Register<::Puzzle::PuzzleUpdatedSignal>("Puzzle.PuzzleUpdatedSignal");
  Register<::Currency::RemoteCurrencyUpdatedSignal>("Currency.RemoteCurrencyUpdatedSignal");
  Register<::Currency::RemoteCurrencyFailedSignal>("Currency.RemoteCurrencyFailedSignal");
  // The plus sign joins a nested class to its outer one, as in .NET type names, although the C++
  // structs sit directly in namespace Boosters.
  Register<::Boosters::RewardSignal>("Boosters.BoosterHolder+RewardSignal");
  Register<::Boosters::GetPowerUpSignal>("Boosters.BoosterHolder+GetPowerUpSignal");
  Register<::Boosters::GetPuzzleTileSignal>("Boosters.BoosterHolder+GetPuzzleTileSignal");
  // The argument must hold a std::string; a string literal placed in std::any is stored as const
  // char* and is refused.
  RegisterWithValue<::Gameplay::Tutorial::TutorialStepCompleteSignal, std::string>(
      "Gameplay.Tutorial.TutorialStepCompleteSignal");
  // Create returns such a signal with default fields, here Girl 0, an empty MiniGameName and Price
  // 0. The payload has to be set afterwards through a cast to the concrete type.
  Register<::UI::Windows::MiniGames::GirlUnlockedSignal>("UI.Windows.MiniGames.GirlUnlockedSignal");
  Register<::UI::Windows::QuizGame::QuizGameStartedSignal>("UI.Windows.QuizGame.QuizGameStartedSignal");
  Register<::UI::Windows::QuizGame::QuizGameContinueSignal>("UI.Windows.QuizGame.QuizGameContinueSignal");
  Register<::UI::Windows::QuizGame::QuizGameLevelUpSignal>("UI.Windows.QuizGame.QuizGameLevelUpSignal");
  Register<::UI::Windows::QuizGame::QuizGameLoseSignal>("UI.Windows.QuizGame.QuizGameLoseSignal");
  Register<::UI::Windows::QuizGame::QuizGameWinSignal>("UI.Windows.QuizGame.QuizGameWinSignal");
  Register<::UI::Windows::CardGame::CardGameSignal>("UI.Windows.CardGame.CardGameSignal");
  Register<::UI::Windows::CardGame::CardGameStartedSignal>("UI.Windows.CardGame.CardGameStartedSignal");
  Register<::UI::Windows::CardGame::CardGameContinueSignal>("UI.Windows.CardGame.CardGameContinueSignal");
  Register<::UI::Windows::CardGame::CardGameLevelUpSignal>("UI.Windows.CardGame.CardGameLevelUpSignal");
  Register<::UI::Windows::CardGame::CardGameLeaveSignal>("UI.Windows.CardGame.CardGameLeaveSignal");
  Register<::UI::Windows::CardGame::CardGameLoseSignal>("UI.Windows.CardGame.CardGameLoseSignal");
  Register<::UI::Windows::CardGame::CardGameWinSignal>("UI.Windows.CardGame.CardGameWinSignal");
}

}  // namespace GameCore

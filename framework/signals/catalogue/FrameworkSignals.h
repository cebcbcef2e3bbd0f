#pragma once
// Shared signals outside namespace Signals, each in the namespace of its owner.
#include <string>

#include "framework/shared/BoosterTypes.h"
#include "framework/shared/CurrencyType.h"
#include "framework/shared/TileGlobalId.h"
#include "framework/signals/Signal.h"
#include "platform/bignum/BigInteger.h"

namespace GameCore::UI::WindowSystem {

struct WindowOpenedSignal : SignalBase {
  std::string WindowKey;
};

struct WindowClosedSignal : SignalBase {
  std::string WindowKey;
};

}  // namespace GameCore::UI::WindowSystem

namespace GameCore::Audio {

// true mutes. A passing mute (a video's) is not the player's choice and is
// not stored.
struct MuteFxMusicSignal : Signal<bool> {
  explicit MuteFxMusicSignal(bool mute, bool passing = false) : Signal<bool>(mute), Passing(passing) {}
  bool Passing = false;
};

struct MuteBackgroundMusicSignal : Signal<bool> {
  explicit MuteBackgroundMusicSignal(bool mute, bool passing = false) : Signal<bool>(mute), Passing(passing) {}
  bool Passing = false;
};

}  // namespace GameCore::Audio

// Fired with Close true when a location switch begins and with Close false when it has finished.
struct SwitchLocationSignal : GameCore::SignalBase {
  bool Close = false;
  int Location = 0;
};

struct ResetChooseRewardStartedSignal : GameCore::SignalBase {};
struct ResetChooseRewardCompletedSignal : GameCore::SignalBase {};

namespace UI::Windows {

struct InspectionSignal : GameCore::SignalBase {
  bool Started = false;
};

struct SlotBuyCoinsSignal : GameCore::SignalBase {
  int SpentCrystals = 0;
  int CoinsCount = 0;
};

struct SlotBuyBoxSignal : GameCore::SignalBase {
  int Type = 0;
  int SubType = 0;
  int CoinsCount = 0;
};

}  // namespace UI::Windows

namespace Puzzle {

struct PuzzleUpdatedSignal : GameCore::SignalBase {
  TileGlobalId tiledId;
};

}  // namespace Puzzle

namespace Currency {

struct RemoteCurrencyUpdatedSignal : GameCore::SignalBase {
  RemoteCurrencyType CurrencyType = RemoteCurrencyType::D;
};

struct RemoteCurrencyFailedSignal : GameCore::SignalBase {
  RemoteCurrencyType CurrencyType = RemoteCurrencyType::D;
};

}  // namespace Currency

// The chest-reward signals of the booster holder; BoosterHolder names them as
// its nested RewardSignal, GetPowerUpSignal and GetPuzzleTileSignal.
namespace Boosters {

// Only a base: receivers subscribe to the two derived signals.
struct RewardSignal : GameCore::SignalBase {
  RewardType Type = RewardType::PowerUp;
};

struct GetPowerUpSignal : RewardSignal {
  PowerUpType PowerUp = PowerUpType::Currency;
  bignum::BigInteger Amount;
  int Bonus = 0;
};

struct GetPuzzleTileSignal : RewardSignal {
  Puzzle::TileGlobalId GlobalId;
  int DefaultGemsReward = 0;
  bool IsGuaranteed = false;
};

}  // namespace Boosters

namespace Gameplay::Tutorial {

// The completed step's name.
struct TutorialStepCompleteSignal : GameCore::Signal<std::string> {
  explicit TutorialStepCompleteSignal(std::string step) : GameCore::Signal<std::string>(std::move(step)) {}
};

}  // namespace Gameplay::Tutorial

namespace UI::Windows::MiniGames {

struct GirlUnlockedSignal : GameCore::SignalBase {
  int Girl = 0;
  std::string MiniGameName;
  int Price = 0;
};

}  // namespace UI::Windows::MiniGames

namespace UI::Windows::QuizGame {

struct QuizGameStartedSignal : GameCore::SignalBase {
  int Girl = 0;
  int Sum = 0;
};
struct QuizGameContinueSignal : GameCore::SignalBase {
  int Sum = 0;
  int Girl = 0;
  int Level = 0;
};
struct QuizGameLevelUpSignal : GameCore::SignalBase {
  int Girl = 0;
  int Level = 0;
};
struct QuizGameLoseSignal : GameCore::SignalBase {
  int Girl = 0;
  int Level = 0;
};
struct QuizGameWinSignal : GameCore::SignalBase {
  int Girl = 0;
};

}  // namespace UI::Windows::QuizGame

namespace UI::Windows::CardGame {

struct CardGameSignal : GameCore::SignalBase {
  bool Started = false;
};
struct CardGameStartedSignal : GameCore::SignalBase {
  int Girl = 0;
};
struct CardGameContinueSignal : GameCore::SignalBase {
  int Sum = 0;
  int Girl = 0;
  int Level = 0;
};
struct CardGameLevelUpSignal : GameCore::SignalBase {
  int Girl = 0;
  int Level = 0;
};
struct CardGameLeaveSignal : GameCore::SignalBase {
  int Girl = 0;
  int Level = 0;
};
struct CardGameLoseSignal : GameCore::SignalBase {
  int Girl = 0;
  int Level = 0;
};
struct CardGameWinSignal : GameCore::SignalBase {
  int Girl = 0;
};

}  // namespace UI::Windows::CardGame

#pragma once
// The signals of the slot machine, fired on the main thread over the shared
// bus. The chips-purchase signals of the lobby (SlotBuyCoinsSignal,
// SlotBuyBoxSignal) are in the framework's catalogue.
#include <memory>
#include <vector>

#include "framework/signals/Signal.h"
#include "platform/engine/core/Delegate.h"
#include "slots/model/BonusGameResult.h"
#include "slots/model/SlotNotificationBundle.h"
#include "slots/model/SlotNotificationType.h"
#include "slots/model/WinLineInfo.h"

namespace Tavrin::MiniGames::Slots {

// A spin started; the balance after the bet was taken.
struct SlotSpinStartedSignal : GameCore::SignalBase {
  int Balance = 0;
};

// The reels of a spin have stopped.
struct SlotSpinCompletedSignal : GameCore::SignalBase {};

// The bet per line and the configured lines.
struct SlotBetChangedSignal : GameCore::SignalBase {
  int CurrentBet = 0;
  int Lines = 0;
};

// An answer with won lines; the answer's win class.
struct SlotWinSignal : GameCore::SignalBase {
  int winRate = 0;
};

// A match error or a bet time-out.
struct SlotErrorSignal : GameCore::SignalBase {};

// The win-line display is to stop.
struct SlotInterruptShowLinesSignal : GameCore::SignalBase {};

struct SlotShowWinLinesSignal : GameCore::SignalBase {
  std::vector<Data::WinLineInfo> lines;
  static SlotShowWinLinesSignal Create(std::vector<Data::WinLineInfo> lines) {
    SlotShowWinLinesSignal signal;
    signal.lines = std::move(lines);
    return signal;
  }
};

// A notice to show; answered by SlotNotificationCompletedSignal.
struct SlotCreateNotificationSignal : GameCore::SignalBase {
  Data::SlotNotificationType type = Data::SlotNotificationType::Nope;
  std::shared_ptr<Data::SlotNotificationBundle> bundle = std::make_shared<Data::SlotNotificationBundle>();
  static SlotCreateNotificationSignal Create(Data::SlotNotificationType type,
                                             std::shared_ptr<Data::SlotNotificationBundle> bundle) {
    SlotCreateNotificationSignal signal;
    signal.type = type;
    signal.bundle = std::move(bundle);
    return signal;
  }
};

// The notice shown last has ended (it does not say which).
struct SlotNotificationCompletedSignal : GameCore::SignalBase {};

// The bonus game is to start; `resultcallback` receives the chips won.
struct SlotActivateBonusGameSignal : GameCore::SignalBase {
  std::shared_ptr<Data::BonusGameResult> bonusResult;
  engine::Action<int> resultcallback;
  static SlotActivateBonusGameSignal Create(std::shared_ptr<Data::BonusGameResult> result,
                                            engine::Action<int> resultCallback) {
    SlotActivateBonusGameSignal signal;
    signal.bonusResult = std::move(result);
    signal.resultcallback = std::move(resultCallback);
    return signal;
  }
};

// The bonus game has ended; the chips it won (0 when none ran).
struct SlotBonusGameCompletedSignal : GameCore::SignalBase {
  int WinAmount = 0;
};

// The bonus game is to hide after `delay` seconds.
struct SlotHideBonusGameSignal : GameCore::SignalBase {
  float delay = 0;
  static SlotHideBonusGameSignal Create(float delay) {
    SlotHideBonusGameSignal signal;
    signal.delay = delay;
    return signal;
  }
};

// The bonus game is hidden.
struct SlotBonusGameHidedSignal : GameCore::SignalBase {};

// The player leaves the slot scene.
struct SendStandUpSignal : GameCore::SignalBase {};

// A reel came to rest.
struct ReelStoppedSignal : GameCore::SignalBase {};

// A reel started its intrigue.
struct SlotSpinEffectStartedSignal : GameCore::SignalBase {};

// Declared signals that nothing fires or hears.
struct SlotSpinEffectCompletedSignal : GameCore::SignalBase {};
struct SlotTryUpdateBalanceSignal : GameCore::SignalBase {
  int Balance = 0;
  static SlotTryUpdateBalanceSignal Create(int balance) {
    SlotTryUpdateBalanceSignal signal;
    signal.Balance = balance;
    return signal;
  }
};

}  // namespace Tavrin::MiniGames::Slots

namespace Tavrin::MiniGames::Slots::Notifications {

// Shown notices, for the slot sounds.
struct BonusGameNotificationSignal : GameCore::SignalBase {};
struct BonusGameCompletedNotificationSignal : GameCore::SignalBase {};
struct FreeSpinNotificationSignal : GameCore::SignalBase {};

}  // namespace Tavrin::MiniGames::Slots::Notifications

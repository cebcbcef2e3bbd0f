/*
 * Runs a slot machine from the bet to the end of the win display. Spin checks the balance,
 * BeginSpin takes the bet and queues the reel tasks, and CheckSpinWin builds the win chain that
 * leads back to Idle. Reports from the match are recorded in an inbox and applied by Update, which
 * puts the answer into _result for the tasks and win steps to read. Stop and CancelSpin interrupt
 * the running chain and put a stop task in its place. Initialize must come first, since Update and
 * Spin return at once without it.
 */
#include "slots/controller/Slot5x3Controller.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "slots/presentation/SlotWinPresentation.h"
#include "slots/model/IconsInfo.h"
#include "slots/tasks/QueueTasksGroup.h"
#include "slots/tasks/ScopeTasksGroup.h"
#include "slots/tasks/generic/PushSpecialTaskTask.h"
#include "slots/tasks/spin/WaitBonusGameHideTask.h"
#include "slots/tasks/spin/WaitBonusGameTask.h"
#include "slots/tasks/spin/WaitSlotNotification.h"
#include "slots/tasks/spin/SlotSpinTask.h"
#include "slots/tasks/spin/SlotStopByStepWithIntrigueTask.h"
#include "slots/tasks/spin/SlotStopTask.h"
#include "slots/tasks/spin/WaitSlotResultTask.h"
#include "slots/windows/ChipsPurchaseLedger.h"

namespace Tavrin::MiniGames::Slots {
namespace {

// Chip sums are taken in 64 bits and kept to the protocol's 32.
int ClampChips(int64_t value) {
  // A sum of 3,000,000,000 becomes 2,147,483,647 here; a plain cast could turn it into a negative
  // balance.
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

using Common::Controllers::TasksController;
using Common::Controllers::Data::ITask;
using Common::Controllers::Data::PushSpecialTaskTask;
using Common::Controllers::Data::QueueTasksGroup;
using Common::Controllers::Data::ScopeTasksGroup;
using Data::SlotNotificationBundle;
using Data::SlotNotificationType;
using Data::IconsInfo;

// ---- the match inbox ----

void Slot5x3Controller::MatchInbox::Record(Apply apply) {
  std::lock_guard<std::mutex> lock(_mutex);
  _pending.push_back(std::move(apply));
}

std::vector<Slot5x3Controller::MatchInbox::Apply> Slot5x3Controller::MatchInbox::Take() {
  std::lock_guard<std::mutex> lock(_mutex);
  // The whole list is moved out under the lock and applied after it is released. A report that
  // arrives while the list is being applied waits for the next Take.
  return std::exchange(_pending, {});
}

// ---- set-up and tear-down ----

void Slot5x3Controller::Initialize(SlotsType slotType) {
  if (Managers::Configs::ConfigManager* configs = _configManager.Value())
    _config = configs->TryGetConfig<SlotsConfig>(SlotsConfig::ConfigName);
  // Without a config the bet limits keep their initial values, ChangeBet and SetMaxBet do nothing,
  // and BeginSpin refuses to spin.
  if (_config) {
    _minBet = _config->minBet;
    _maxBet = _config->maxBet;
  }
  _currentBet = _minBet;

  m_slotsModel = std::make_unique<Models::SlotsModel>();
  m_tasksCtrl = std::make_unique<TasksController>();
  m_slotType = slotType;
  m_slotsModel->slotIcons = m_iconsLibrary;
  _state = Slot5x3State::Idle;
  _initialized = true;

  // A theme without a bonus game never shows its icon, not even on turning reels.
  std::vector<int> fillers;
  if (!Data::HasBonusGame(slotType))
    for (int id = 0; id < static_cast<int>(m_iconsLibrary.size()); ++id)
      if (id != IconsInfo::BonusId) fillers.push_back(id);
  for (ReelController* reel : m_reels) {
    reel->SetFillerIcons(fillers);
    reel->Initialize(m_iconsLibrary, m_blurIconsLibrary);
  }

  const std::string slotName = Data::ToString(slotType);
  _slotsMatchMaking = m_matchMakingFactory ? m_matchMakingFactory(slotName)
                                           : std::make_shared<SlotsMatchMaking>(slotName);
  if (_slotsMatchMaking && !m_iconsLibrary.empty())
    _slotsMatchMaking->SetIconCount(static_cast<int>(m_iconsLibrary.size()));
  // The handlers are attached before the match is initialized, so a report raised during its
  // start-up is already recorded.
  SubscribeMatch();
  if (_slotsMatchMaking) _slotsMatchMaking->Initialize();

  SubscribeSignals();

  if (m_spineIconTemplate && m_rootOfSpecialIcons) {
    _spineIcons.clear();
    for (int i = 0; i < MAX_SPINE_ICONS; ++i)
      if (IconSpineAnimationGroup* icon = m_spineIconTemplate(m_rootOfSpecialIcons)) _spineIcons.push_back(icon);
  }
}

void Slot5x3Controller::SubscribeMatch() {
  // The flag makes a repeated call harmless; a second set of handlers would record each report
  // twice, and a balance or error would then be announced twice. The handlers hold the inbox by
  // shared pointer and not the controller, so a late report from the receive thread still has
  // somewhere to go after the machine is destroyed.
  if (!_slotsMatchMaking || _matchSubscribed) return;
  // The match may report on the receive thread: the handlers only record.
  std::shared_ptr<MatchInbox> inbox = _inbox;
  _matchHandlers.gameStarted = [inbox](const SlotsMatchMaking::Player& player) {
    inbox->Record([player](Slot5x3Controller& slot) { slot.ApplyGameStarted(player); });
  };
  _matchHandlers.spinResponse = [inbox](const AnswerSlotSpin& answer) {
    // The answer is copied once into a shared constant object, because the reference passed in
    // need not outlive the handler. The same object later becomes _result.
    auto received = std::make_shared<const AnswerSlotSpin>(answer);
    inbox->Record([received](Slot5x3Controller& slot) { slot.ApplySpinResponse(received); });
  };
  _matchHandlers.disconnected = [inbox] {
    inbox->Record([](Slot5x3Controller& slot) { slot.OnDisconnected.Invoke(); });
  };
  _matchHandlers.reconnected = [inbox] {
    inbox->Record([](Slot5x3Controller& slot) { slot.OnReconnected.Invoke(); });
  };
  _matchHandlers.matchError = [inbox] {
    inbox->Record([](Slot5x3Controller& slot) { slot.ReportMatchError(); });
  };
  _matchHandlers.lowBalance = [inbox] {
    inbox->Record([](Slot5x3Controller& slot) { slot.ApplyLowBalance(); });
  };
  _matchHandlers.balanceUpdated = [inbox](int balance) {
    inbox->Record([balance](Slot5x3Controller& slot) {
      slot._balance = balance;
      // Despite its name, this flag means that the server has given a balance since the spin
      // began. ApplyLowBalance then leaves that figure alone instead of adding the taken bet to
      // it, which would count the bet twice.
      slot._lowBalanceReported = true;
      slot.OnBalanceChanged.Invoke(balance);
    });
  };
  _matchHandlers.purchaseAnswered = [inbox](bool credited, int balance) {
    inbox->Record([credited, balance](Slot5x3Controller& slot) { slot.OnPurchaseAnswered.Invoke(credited, balance); });
  };
  _matchHandlers.betSent = [inbox] {
    inbox->Record([](Slot5x3Controller& slot) {
      // From here the timeout in Update runs, starting at zero for each bet; the bet response
      // below switches it off.
      slot._betRequestTimer = 0;
      slot._betSent = true;
    });
  };
  _matchHandlers.betResponse = [inbox] {
    inbox->Record([](Slot5x3Controller& slot) {
      slot._betRequestTimer = 0;
      slot._betSent = false;
    });
  };
  SlotsMatchMaking& match = *_slotsMatchMaking;
  match.OnGameStarted += _matchHandlers.gameStarted;
  match.OnSpinResponse += _matchHandlers.spinResponse;
  match.OnMatchDisconnected += _matchHandlers.disconnected;
  match.OnMatchReconnected += _matchHandlers.reconnected;
  match.OnMatchError += _matchHandlers.matchError;
  match.OnLowBalance += _matchHandlers.lowBalance;
  match.OnBalanceUpdated += _matchHandlers.balanceUpdated;
  match.OnBetSent += _matchHandlers.betSent;
  match.OnBetResponse += _matchHandlers.betResponse;
  match.OnPurchaseAnswered += _matchHandlers.purchaseAnswered;
  _matchSubscribed = true;
}

void Slot5x3Controller::UnsubscribeMatch() {
  // The stored handlers are the ones that SubscribeMatch added, so _matchHandlers must not be
  // refilled while _matchSubscribed is true.
  if (!_slotsMatchMaking || !_matchSubscribed) return;
  SlotsMatchMaking& match = *_slotsMatchMaking;
  match.OnGameStarted -= _matchHandlers.gameStarted;
  match.OnSpinResponse -= _matchHandlers.spinResponse;
  match.OnMatchDisconnected -= _matchHandlers.disconnected;
  match.OnMatchReconnected -= _matchHandlers.reconnected;
  match.OnMatchError -= _matchHandlers.matchError;
  match.OnLowBalance -= _matchHandlers.lowBalance;
  match.OnBalanceUpdated -= _matchHandlers.balanceUpdated;
  match.OnBetSent -= _matchHandlers.betSent;
  match.OnBetResponse -= _matchHandlers.betResponse;
  match.OnPurchaseAnswered -= _matchHandlers.purchaseAnswered;
  _matchSubscribed = false;
}

void Slot5x3Controller::SubscribeSignals() {
  GameCore::ISignalSystem* bus = Signals();
  if (!bus || _signalsSubscribed) return;
  bus->Subscribe<SendStandUpSignal>(engine::Bind<&Slot5x3Controller::OnStandUp>(this));
  bus->Subscribe<SlotActivateBonusGameSignal>(engine::Bind<&Slot5x3Controller::OnSlotActivateBonusGame>(this));
  bus->Subscribe<SlotHideBonusGameSignal>(engine::Bind<&Slot5x3Controller::OnHideBonusGame>(this));
  _signalsSubscribed = true;
}

void Slot5x3Controller::UnsubscribeSignals() {
  if (!_signalsSubscribed) return;
  // Cleared before the bus is looked up, so the machine counts as unsubscribed even when the bus
  // has already gone.
  _signalsSubscribed = false;
  GameCore::ISignalSystem* bus = Signals();
  if (!bus) return;
  bus->Unsubscribe<SendStandUpSignal>(engine::Bind<&Slot5x3Controller::OnStandUp>(this));
  bus->Unsubscribe<SlotActivateBonusGameSignal>(engine::Bind<&Slot5x3Controller::OnSlotActivateBonusGame>(this));
  bus->Unsubscribe<SlotHideBonusGameSignal>(engine::Bind<&Slot5x3Controller::OnHideBonusGame>(this));
}

void Slot5x3Controller::OnStandUp() {
  // Handlers come off before the match is told to leave, so what it reports while leaving is not
  // recorded. Reports already in the inbox are still applied by the next Update.
  UnsubscribeSignals();
  UnsubscribeMatch();
  if (_slotsMatchMaking) _slotsMatchMaking->Leave();
}

void Slot5x3Controller::Dispose() {
  if (m_slotsModel) {
    m_slotsModel->slotIcons.clear();
    m_slotsModel->slotConfiguration = nullptr;
  }
  if (m_tasksCtrl) {
    // The cycling win lines run in a lane of their own, which has its own interrupt call.
    m_tasksCtrl->InterruptAll(SlotSpecialTasks);
    m_tasksCtrl->InterruptAll();
  }
  for (ReelController* reel : m_reels) reel->Dispose();
  _spineIcons.clear();
}

void Slot5x3Controller::OnDestroy() {
  // Tasks still running on the scene's routine host end with the machine.
  if (m_tasksCtrl) {
    m_tasksCtrl->InterruptAll(SlotSpecialTasks);
    m_tasksCtrl->InterruptAll();
  }
  UnsubscribeSignals();
  UnsubscribeMatch();
}

GameCore::ISignalSystem* Slot5x3Controller::Signals() { return _signalSystem.Value(); }

ISlotWinPresentation& Slot5x3Controller::Presentation() {
  if (m_presentation) return *m_presentation;
  // A machine whose template gave no presentation gets a SlotWinPresentation, made on first use
  // and kept, in spite of the field's name.
  if (!_instantPresentation) _instantPresentation = std::make_unique<SlotWinPresentation>();
  return *_instantPresentation;
}

void Slot5x3Controller::SetState(Slot5x3State state) {
  _state = state;
  SlotStateChangedEvent.Invoke(state);
}

bool Slot5x3Controller::IsSpecialIcon(int id) {
  return std::find(m_specialIconsId.begin(), m_specialIconsId.end(), id) != m_specialIconsId.end();
}

// ---- bets ----

int Slot5x3Controller::Lines() const { return _config ? _config->lines : BetLines; }

int Slot5x3Controller::GetTotalBet() const { return _currentBet * Lines(); }

void Slot5x3Controller::FireBetChanged() {
  if (GameCore::ISignalSystem* bus = Signals()) {
    SlotBetChangedSignal signal;
    signal.CurrentBet = _currentBet;
    signal.Lines = Lines();
    bus->Fire(signal);
  }
}

void Slot5x3Controller::ChangeBet(bool increase) {
  if (!_config) return;
  // A free-spin run is played at the bet that won it.
  if (_isFreeSpin) {
    FireBetChanged();
    return;
  }
  const int lines = _config->lines;
  if (increase) {
    // The balance must cover the raised bet on all lines: going from 4 to 5 with 10 lines needs 50
    // chips. The product is taken in 64 bits so that it cannot overflow. Lowering the bet is
    // checked against the minimum alone.
    const int candidate = _currentBet + 1;
    if (candidate <= _maxBet && static_cast<long long>(_balance) >= static_cast<long long>(candidate) * lines)
      _currentBet = candidate;
  } else {
    const int candidate = _currentBet - 1;
    if (candidate >= _minBet) _currentBet = candidate;
  }
  FireBetChanged();
}

void Slot5x3Controller::SetMaxBet() {
  if (!_config) return;
  if (_isFreeSpin) {
    FireBetChanged();
    return;
  }
  const long long lines = _config->lines;
  if (_balance >= _maxBet * lines) {
    _currentBet = _maxBet;
  } else {
    // Takes the highest bet the balance covers, searching downwards: with 10 lines and 37 chips, 4
    // needs 40 and fails, 3 needs 30 and is taken. When no bet fits, the minimum set here stays.
    _currentBet = _minBet;
    for (int bet = _maxBet; bet >= 1; --bet)
      if (_balance >= bet * lines) {
        _currentBet = bet;
        break;
      }
  }
  FireBetChanged();
}

void Slot5x3Controller::AddBalance(int value) {
  // _balance is not touched here; it changes when the match reports a new balance through the
  // inbox.
  if (_slotsMatchMaking) _slotsMatchMaking->AddBalance(value);
}

bool Slot5x3Controller::IsPurchaseAwaited() const {
  return _slotsMatchMaking && _slotsMatchMaking->Awaits(SlotsMatchMaking::AddBalanceCommand);
}

// ---- the spin ----

void Slot5x3Controller::Spin() {
  // A spin starts from Idle alone, so OnWinChainCompleted has to set that state before it calls
  // this for the next auto-spin.
  if (!_initialized || _state != Slot5x3State::Idle) return;
  // A second tap while the balance is being read would take a second bet.
  if (_spinRequested) return;
  // The purchase's answer settles the balance first.
  if (IsPurchaseAwaited()) {
    engine::Log::Info("[Slot5x3Controller] A chips purchase awaits its answer: the spin waits");
    return;
  }
  if (IsClaimAwaited()) {
    engine::Log::Info("[Slot5x3Controller] A bonus claim awaits its answer: the spin waits");
    return;
  }
  SpinAsync();
}

engine::Task<> Slot5x3Controller::SpinAsync() {
  _spinRequested = true;
  // The wallet is read when the local balance is zero or below, as chips may have come in from
  // elsewhere; a positive balance goes straight on to BeginSpin.
  if (_balance <= 0) {
    Currency::Wallet* wallet = _wallet.Value();
    if (!wallet) {
      _spinRequested = false;
      co_return;
    }
    int balance = 0;
    // A read that fails is a connection error, not a low balance.
    // (A named action: GCC 12 destroys a capturing temporary of a co_await twice.)
    auto failed = std::make_shared<bool>(false);
    engine::Action<> onFailure = [failed] { *failed = true; };
    try {
      engine::Task<int> read = wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D, onFailure);
      balance = co_await read;
    } catch (const engine::TaskCanceledException&) {
      throw;  // the machine is gone
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[Slot5x3Controller] Reading the chips failed: ") + e.what());
      *failed = true;
    }
    if (*failed) {
      engine::Log::Warning("[Slot5x3Controller] The chips could not be read: the spin is refused");
      _spinRequested = false;
      OnError.Invoke(0);
      co_return;
    }
    _balance = balance;
  }
  _spinRequested = false;
  // The state is checked again because the machine may have left Idle while the read was pending.
  if (_state == Slot5x3State::Idle) BeginSpin();
}

void Slot5x3Controller::BeginSpin() {
  if (!_config) {
    engine::Log::Warning("[Slot5x3Controller] No SlotsConfig: the spin is refused");
    return;
  }
  const int lines = _config->lines;
  // The lowest bet must be affordable even in a free-spin run; the check of the chosen bet further
  // down is for paid spins.
  if (static_cast<long long>(_balance) < static_cast<long long>(_minBet) * lines) {
    OnError.Invoke(1);
    return;
  }
  // The bet of a paid spin must be covered: the balance never goes below 0.
  if (!_isFreeSpin && static_cast<long long>(_balance) < static_cast<long long>(_currentBet) * lines) {
    OnError.Invoke(1);
    return;
  }
  // The bet of this spin is fixed here. _currentBet can still change while the reels turn, so the
  // free-spin run and the bonus game take _spinBet.
  _spinBet = _isFreeSpin ? _runBet : _currentBet;
  // The amount taken is remembered for a refund: with a bet of 5 on 10 lines, 120 chips become 70,
  // and ApplyLowBalance can add the 50 back. A free spin takes 0.
  _takenBet = _isFreeSpin ? 0 : ClampChips(static_cast<int64_t>(_currentBet) * lines);
  _balance = ClampChips(static_cast<int64_t>(_balance) - _takenBet);
  _lowBalanceReported = false;
  _cancelSpin = false;
  // The icons now on show are saved so that a cancelled spin can come to rest on the same field.
  _fieldBeforeSpin.clear();
  for (ReelController* reel : m_reels) _fieldBeforeSpin.push_back(reel->ShownResult());
  if (_slotsMatchMaking) _slotsMatchMaking->Bet(_currentBet, BetLines);
  // Ends the cycling lines of the previous win, which go on while the machine is Idle.
  m_tasksCtrl->InterruptAll(SlotSpecialTasks);
  if (GameCore::ISignalSystem* bus = Signals()) {
    SlotSpinStartedSignal started;
    started.Balance = _balance;
    bus->Fire(started);
  }
  m_isNeedStop = false;
  // Dropping the old answer makes Stop return false until the answer to this spin has arrived.
  _result = nullptr;
  // The counter shows this spin as used at once, so 8 left is shown as 7. The model keeps 8 until
  // CheckFreeSpin stores the count from the server.
  if (_isFreeSpin && m_slotsModel->amountFreeSpins >= 1)
    AmountFreeSpinUpdatedEvent.Invoke(m_slotsModel->amountFreeSpins - 1, false);

  auto chain = std::make_shared<QueueTasksGroup>();
  chain->PushTask(std::make_shared<Tasks::SlotSpinTask>(*this));
  chain->PushTask(std::make_shared<Tasks::WaitSlotResultTask>(*this));
  chain->PushTask(std::make_shared<Tasks::SlotStopByStepWithIntrigueTask>(*this));
  // The win check hangs on completion of this chain. When Stop interrupts it, the stop task
  // carries the same handler instead.
  chain->TaskCompletedEvent() += engine::Bind<&Slot5x3Controller::CheckSpinWin>(this);
  m_tasksCtrl->PushTask(chain);
}

bool Slot5x3Controller::Stop() {
  // False means that there is no answer to stop on yet. With an answer the result is true, even
  // when the press changes nothing.
  if (!_result) return false;
  // First case, reels still moving: the step-by-step stop is replaced by a quick one. m_isNeedStop
  // keeps a second press from starting another stop task, and auto-spin is switched off.
  if (!m_isNeedStop && (_state == Slot5x3State::Spinning || _state == Slot5x3State::Stopping)) {
    _isAutoSpin = false;
    m_isNeedStop = true;
    m_tasksCtrl->InterruptAll();
    auto stop = std::make_shared<Tasks::SlotStopTask>(*this);
    stop->TaskCompletedEvent() += engine::Bind<&Slot5x3Controller::CheckSpinWin>(this);
    m_tasksCtrl->PushTask(stop);
    return true;
  }
  // Second case, wins on show: they can be cut short unless a bonus game, a newly won run or a
  // rate notice is part of the display. The interrupted chain returns the machine to Idle through
  // OnWinChainInterrupted.
  if (_state == Slot5x3State::Winning && !_result->bonusGameStages && !_isActivateFreeSpin &&
      m_slotsModel->winRate < 0) {
    _isAutoSpin = false;
    if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(SlotInterruptShowLinesSignal{});
    m_tasksCtrl->InterruptAll();
    return true;
  }
  return true;
}

engine::Routine Slot5x3Controller::WaitReelState(engine::Action<> callback, std::vector<ReelState> waitStates) {
  // Runs on the scene's routine host: it ends when the machine is gone.
  engine::Ref<Slot5x3Controller> self(this);
  for (;;) {
    if (!self) co_return;
    bool passed = true;
    for (ReelController* reel : self->m_reels)
      if (std::find(waitStates.begin(), waitStates.end(), reel->GetReelState()) == waitStates.end()) {
        passed = false;
        break;
      }
    // The wait comes before the result is used, so the callback runs one frame after all reels
    // were seen in an accepted state.
    co_await engine::NextFrame{};
    if (passed) {
      callback.InvokeIfAlive();
      co_return;
    }
  }
}

// ---- what the match reported ----

void Slot5x3Controller::ApplyReceived() {
  for (auto& apply : _inbox->Take()) apply(*this);
}

bool Slot5x3Controller::IsWellFormed(const AnswerSlotSpin& answer) const {
  if (!answer.HasFullField()) return false;
  // Without an icon library there is no upper limit to compare the ids with, so a full field is
  // enough.
  if (m_iconsLibrary.empty()) return true;
  const int icons = static_cast<int>(m_iconsLibrary.size());
  return std::all_of(answer.combination.begin(), answer.combination.end(), [icons](int id) { return id < icons; });
}

void Slot5x3Controller::ApplySpinResponse(const std::shared_ptr<const AnswerSlotSpin>& answer) {
  // Raised before the field is checked, and by CancelSpin as well, so it tells listeners that the
  // wait is over and not that _result is set.
  SpinResultReceived.Invoke();
  if (!IsWellFormed(*answer)) {
    engine::Log::Error("[Slot5x3Controller] A spin answer without a valid field of " +
                       std::to_string(AnswerSlotSpin::FieldSize) + " icons");
    ReportMatchError();
    return;
  }
  _result = answer;
  _bonusGameResult = answer->GetBonusGameResult();
  // This field of the answer holds the player's whole balance after the spin, not the gain; the
  // gain is in slotWinAmount. A negative value marks a failed spin.
  _balance = answer->winAmount;
  const long long lines = Lines();
  // While a run goes on the server plays it at its own bet: the bet stays.
  if (answer->freeSpinsCount == 0 && answer->winAmount < _currentBet * lines) {
    for (int bet = _maxBet; bet >= 1; --bet)
      if (static_cast<long long>(bet) * lines <= answer->winAmount) {
        _currentBet = bet;
        _betChanged = true;
        break;
      }
  }
  const std::vector<int>& icons = answer->combination;
  if (_balance >= 0) {
    for (size_t i = 0; i < m_reels.size() && i < static_cast<size_t>(AnswerSlotSpin::Reels); ++i)
      m_reels[i]->SetResult({icons[3 * i + 2], icons[3 * i + 1], icons[3 * i]});
  } else {
    for (ReelController* reel : m_reels) reel->SetResult({IconsInfo::WildId, IconsInfo::WildId, IconsInfo::WildId});
    SetState(Slot5x3State::Error);
    // The machine stays in Error: the player is told, so that they can leave.
    engine::Log::Warning("[Slot5x3Controller] The server marked the spin as failed");
    ReportMatchError();
  }
}

void Slot5x3Controller::ReportMatchError() {
  OnError.Invoke(0);
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(SlotErrorSignal{});
}

void Slot5x3Controller::ApplyGameStarted(const SlotsMatchMaking::Player& player) {
  _balance = player.balance;
  Models::SlotsModel& model = *m_slotsModel;
  if (player.freeSpinsCount > 0 && player.freeSpinBet > 0) {
    // The server plays a run on: no bet is taken and the bet is the run's.
    _runBet = player.freeSpinBet;
    model.amountFreeSpins = player.freeSpinsCount;
    // The totals are set up when the machine was not yet in a run. A reconnection in mid-run
    // therefore keeps the winnings added up so far and refreshes just the count and the bet.
    if (!_isFreeSpin) {
      engine::Log::Info("[Slot5x3Controller] A run of " + std::to_string(player.freeSpinsCount) +
                        " free spins at a bet of " + std::to_string(_runBet) + " goes on");
      _isFreeSpin = true;
      _isActivateFreeSpin = false;
      model.amountFreeSpinsReserv = player.freeSpinsCount;
      model.amountOfWinForFreeSpins = 0;
      FreeSpinStateEvent.Invoke(true);
      AmountFreeSpinUpdatedEvent.Invoke(model.amountFreeSpins, false);
    }
    if (_currentBet != _runBet) {
      _currentBet = _runBet;
      FireBetChanged();
    }
  } else if (_isFreeSpin && _state == Slot5x3State::Idle) {
    engine::Log::Info("[Slot5x3Controller] The server has no free-spin run: the run ends");
    _isFreeSpin = false;
    _isActivateFreeSpin = false;
    FreeSpinStateEvent.Invoke(false);
  }
  // A purchase of an earlier visit or run is settled by the balance of the join.
  ::UI::Windows::ChipsPurchaseLedger::SettleOrphan(_balance, true);
}

void Slot5x3Controller::ApplyLowBalance() {
  _betSent = false;
  // In these states without an answer, the bet is still open, so the report belongs to the present
  // spin. In other cases the player just gets the error event.
  const bool awaitingAnswer = (_state == Slot5x3State::Starting || _state == Slot5x3State::Spinning) && !_result;
  if (awaitingAnswer) {
    // Nothing was taken: without a balance from the server, the bet comes back.
    if (!_lowBalanceReported) {
      _balance = ClampChips(static_cast<int64_t>(_balance) + _takenBet);
      OnBalanceChanged.Invoke(_balance);
    }
    // Zeroed so that a second report during the same spin cannot refund the bet again. Update
    // cancels the spin once the state is Spinning.
    _takenBet = 0;
    _cancelSpin = true;
  }
  OnError.Invoke(1);
}

void Slot5x3Controller::CancelSpin() {
  _cancelSpin = false;
  SpinResultReceived.Invoke();
  // Removes the chain that waits for an answer, then stops the reels on the saved field. The stop
  // task leads to OnSpinCancelled and not to CheckSpinWin, so no win is evaluated for a spin that
  // was not played.
  m_tasksCtrl->InterruptAll();
  for (size_t i = 0; i < m_reels.size() && i < _fieldBeforeSpin.size(); ++i) m_reels[i]->SetResult(_fieldBeforeSpin[i]);
  auto stop = std::make_shared<Tasks::SlotStopTask>(*this);
  stop->TaskCompletedEvent() += engine::Bind<&Slot5x3Controller::OnSpinCancelled>(this);
  m_tasksCtrl->PushTask(stop);
}

void Slot5x3Controller::OnSpinCancelled() {
  SetState(Slot5x3State::Idle);
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(SlotSpinCompletedSignal{});
}

void Slot5x3Controller::Update() {
  if (!_initialized) return;
  // Reports are applied first, so a bet response already in the inbox switches the timeout off
  // before this frame's time is added.
  ApplyReceived();
  if (_betSent) {
    _betRequestTimer += engine::Time::deltaTime();
    if (_betRequestTimer >= BetRequestTimeout) {
      // Cleared before reporting, so one unanswered bet gives one error and not one per frame.
      _betSent = false;
      ReportMatchError();
    }
  }
  if (_betChanged) {
    _betChanged = false;
    FireBetChanged();
  }
  // Once every reel is up to speed, so that none starts after the stop.
  if (_cancelSpin && _state == Slot5x3State::Spinning) CancelSpin();
  switch (_state) {
    case Slot5x3State::Starting:
    case Slot5x3State::Spinning:
    case Slot5x3State::Stopping:
    case Slot5x3State::Winning:
      for (ReelController* reel : m_reels) reel->Tick();
      break;
    case Slot5x3State::Idle:
      // An answer that arrives while the machine is Idle is dropped in the same frame, and the win
      // steps of a finished spin lose their data here.
      _result = nullptr;
      break;
    case Slot5x3State::Error:
      break;
  }
}

// ---- win evaluation ----

namespace {

std::shared_ptr<Tasks::WaitSlotNotification> Notice(SlotNotificationType type,
                                                    std::shared_ptr<SlotNotificationBundle> bundle) {
  return std::make_shared<Tasks::WaitSlotNotification>(SlotCreateNotificationSignal::Create(type, std::move(bundle)));
}

}  // namespace

void Slot5x3Controller::CheckSpinWin() {
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(SlotSpinCompletedSignal{});
  auto chain = std::make_shared<QueueTasksGroup>();
  // The steps are worked out while the chain is being built, not when they play. CheckFreeSpin has
  // to be called before the test below, since it sets _isActivateFreeSpin. A step with nothing to
  // show is null.
  chain->PushTask(ShowAllWinLinesTask());
  chain->PushTask(CheckFreeSpin());
  if ((_result && _result->bonusGameStages) || _isActivateFreeSpin) {
    chain->PushTask(SlotFreeSpinTask());
    chain->PushTask(SlotBonusGameTask());
  }
  // The cycling display goes to its own lane so that it does not hold up this chain: the machine
  // becomes Idle while the lines still cycle. Auto-spin leaves it out because the next spin
  // follows at once.
  if (!_isAutoSpin)
    chain->PushTask(std::make_shared<PushSpecialTaskTask>(*m_tasksCtrl, Presentation().ShowWinLines(*this),
                                                          SlotSpecialTasks));
  chain->TaskCompletedEvent() += engine::Bind<&Slot5x3Controller::OnWinChainCompleted>(this);
  chain->TaskInterruptedEvent() += engine::Bind<&Slot5x3Controller::OnWinChainInterrupted>(this);
  m_tasksCtrl->PushTask(chain);
}

void Slot5x3Controller::OnWinChainCompleted() {
  SetState(Slot5x3State::Idle);
  if (_isAutoSpin) {
    NextAutoSpinEvent.Invoke();
    Spin();
  }
}

// An interrupted display also ends in Idle, but does not start the next auto-spin.
void Slot5x3Controller::OnWinChainInterrupted() { SetState(Slot5x3State::Idle); }

std::shared_ptr<ITask> Slot5x3Controller::ShowAllWinLinesTask() {
  if (!_result || _result->won.empty()) return nullptr;
  auto scope = std::make_shared<ScopeTasksGroup>();
  scope->PushTask(Presentation().ShowAllWinLines(*this));
  // The win signal goes out while the chain is built, before the lines are drawn.
  if (GameCore::ISignalSystem* bus = Signals()) {
    SlotWinSignal win;
    win.winRate = _result->winRate;
    bus->Fire(win);
  }
  // The model holds the rate less one: an answer of 3 is stored and shown as 2, and 0 becomes -1,
  // which means no notice. Stop reads this value and refuses to cut the display while it is 0 or
  // more, so it is put back to -1 when the scope completes.
  m_slotsModel->winRate = _result->winRate - 1;
  if (m_slotsModel->winRate >= 0) {
    auto bundle = std::make_shared<SlotNotificationBundle>();
    bundle->Add("Rate", m_slotsModel->winRate);
    bundle->Add("RateWin", _result->slotWinAmount);
    scope->PushTask(Notice(SlotNotificationType::RateNotification, bundle));
    scope->TaskCompletedEvent() += engine::Action<>::Owned(this, [this] { m_slotsModel->winRate = -1; });
  }
  return scope;
}

std::shared_ptr<ITask> Slot5x3Controller::CheckFreeSpin() {
  if (!_result) return nullptr;
  Models::SlotsModel& model = *m_slotsModel;
  // A spin inside a run takes the remaining count from the server and adds its win. For a run of 3
  // with wins of 20, 0 and 50 the count goes 2, 1, 0; the last spin ends the run with a notice of
  // 3 spins and 70 chips. amountFreeSpinsReserv keeps the 3 while the other count falls.
  if (_isFreeSpin) {
    _isActivateFreeSpin = false;
    model.amountFreeSpins = _result->freeSpinsCount;
    AmountFreeSpinUpdatedEvent.Invoke(model.amountFreeSpins, true);
    model.amountOfWinForFreeSpins =
        ClampChips(static_cast<int64_t>(model.amountOfWinForFreeSpins) + _result->slotWinAmount);
    if (_result->freeSpinsCount != 0) return nullptr;
    _isFreeSpin = false;
    FreeSpinStateEvent.Invoke(false);
    auto bundle = std::make_shared<SlotNotificationBundle>();
    bundle->Add("FreeSpins", model.amountFreeSpinsReserv);
    bundle->Add("FreeSpinsWin", model.amountOfWinForFreeSpins);
    return Notice(SlotNotificationType::FreeSpinCompleted, bundle);
  }
  // A paid spin has won a run. The flags and totals are set now, but listeners are told later,
  // when the presentation's free-spin step calls SendFreeSpinEvent(true).
  if (_result->freeSpinsCount >= 1) {
    _isActivateFreeSpin = true;
    _isFreeSpin = true;
    _runBet = _spinBet > 0 ? _spinBet : _currentBet;
    model.amountFreeSpins = _result->freeSpinsCount;
    model.amountFreeSpinsReserv = _result->freeSpinsCount;
    model.amountOfWinForFreeSpins = 0;
  }
  return nullptr;
}

void Slot5x3Controller::SendFreeSpinEvent(bool state) {
  FreeSpinStateEvent.Invoke(state);
  if (state) AmountFreeSpinUpdatedEvent.Invoke(m_slotsModel->amountFreeSpins, false);
}

std::shared_ptr<ITask> Slot5x3Controller::SlotFreeSpinTask() {
  if (!_isActivateFreeSpin) return nullptr;
  auto scope = std::make_shared<ScopeTasksGroup>();
  scope->PushTask(Presentation().ShowFreeSpin(*this));
  auto bundle = std::make_shared<SlotNotificationBundle>();
  bundle->Add("FreeSpins", m_slotsModel->amountFreeSpinsReserv);
  scope->PushTask(Notice(SlotNotificationType::FreeSpinStart, bundle));
  return scope;
}

std::shared_ptr<ITask> Slot5x3Controller::SlotBonusGameTask() {
  if (!_result || !_result->bonusGameStages) return nullptr;
  auto startBundle = std::make_shared<SlotNotificationBundle>();
  startBundle->Add("BonusGameIcon", m_slotBonusIcon.get());
  auto startNotice = std::make_shared<SlotCreateNotificationSignal>(
      SlotCreateNotificationSignal::Create(SlotNotificationType::BonusGameStart, startBundle));
  // The end notice and the hide task are created before the outcome is known. The result callback
  // shares both and fills them in while the bonus game step runs, ahead of the end group that
  // plays them.
  auto endNotice = std::make_shared<SlotCreateNotificationSignal>();
  auto hideTask = std::make_shared<Tasks::WaitBonusGameHideTask>(BonusGameHideDelay);

  engine::Ref<Slot5x3Controller> self(this);
  auto start = std::make_shared<ScopeTasksGroup>();
  // The condition is tested when the step starts, not here, because _result may have been cleared
  // by then.
  start->PushTask(Presentation().ShowAnimIcon(*this, IconsInfo::BonusId, [self] {
    return self && self->_result && self->_result->bonusGameStages.has_value();
  }));
  start->PushTask(std::make_shared<Tasks::WaitSlotNotification>(startNotice));

  engine::Action<int> resultCallback = engine::Action<int>::Owned(this, [this, endNotice, hideTask](int win) {
    // A win of 500 is claimed from the match and shown in the end notice, and the game is hidden
    // after the usual delay. A loss sends nothing, leaves the notice without a type or amount set
    // here, and hides the game at once.
    if (win != 0) {
      if (_slotsMatchMaking) _slotsMatchMaking->BonusGameReward(win);
      endNotice->type = SlotNotificationType::BonusGameCompleted;
      endNotice->bundle->Add("BonusGameWin", win);
    } else {
      hideTask->SetDelay(0);
    }
  });

  auto end = std::make_shared<ScopeTasksGroup>();
  end->PushTask(std::make_shared<Tasks::WaitSlotNotification>(endNotice));
  end->PushTask(hideTask);

  auto bonus = std::make_shared<QueueTasksGroup>();
  bonus->PushTask(start);
  bonus->PushTask(std::make_shared<Tasks::WaitBonusGameTask>(_bonusGameResult, resultCallback));
  bonus->PushTask(end);
  return bonus;
}

// ---- bonus hand-off ----

void Slot5x3Controller::OnSlotActivateBonusGame(const SlotActivateBonusGameSignal& signal) {
  BonusGames::BaseSlotBonusGame* game = m_slotBonusGame.get();
  // Without a game object or an active result the completed signal is fired straight away, so that
  // the win chain does not wait for a game that will not start.
  if (game && signal.bonusResult && signal.bonusResult->isActiveGame) {
    game->SetBonusGameResult(signal.bonusResult);
    // Both handlers and the result callback are in place before the start, so a game that ends
    // very early is still heard. Each handler removes itself when it runs; otherwise the next
    // bonus game would be reported twice.
    game->BonusGameCompletedEvent += engine::Bind<&Slot5x3Controller::OnBonusGameCompleted>(this);
    game->BonusGameHidedEvent += engine::Bind<&Slot5x3Controller::OnBonusGameHided>(this);
    game->ResultCallback = signal.resultcallback;
    // At the bet the server pays the game for: the bet of the spin that won it.
    game->StartBonusGame(_spinBet > 0 ? _spinBet : _currentBet);
    return;
  }
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(SlotBonusGameCompletedSignal{});
}

void Slot5x3Controller::OnBonusGameCompleted(int winAmount) {
  if (BonusGames::BaseSlotBonusGame* game = m_slotBonusGame.get())
    game->BonusGameCompletedEvent -= engine::Bind<&Slot5x3Controller::OnBonusGameCompleted>(this);
  if (GameCore::ISignalSystem* bus = Signals()) {
    SlotBonusGameCompletedSignal completed;
    completed.WinAmount = winAmount;
    bus->Fire(completed);
  }
}

void Slot5x3Controller::OnHideBonusGame(const SlotHideBonusGameSignal& signal) {
  if (BonusGames::BaseSlotBonusGame* game = m_slotBonusGame.get()) {
    game->HideBonusGame(signal.delay);
    return;
  }
  // With no game to fade out, the hidden signal is sent at once in its place.
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(SlotBonusGameHidedSignal{});
}

void Slot5x3Controller::OnBonusGameHided() {
  // Unsubscribes first, then passes the game's own event on to the bus.
  if (BonusGames::BaseSlotBonusGame* game = m_slotBonusGame.get())
    game->BonusGameHidedEvent -= engine::Bind<&Slot5x3Controller::OnBonusGameHided>(this);
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(SlotBonusGameHidedSignal{});
}

}  // namespace Tavrin::MiniGames::Slots

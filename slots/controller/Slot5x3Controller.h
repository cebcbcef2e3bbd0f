#pragma once
// One slot machine of five reels and three rows. The game server decides
// every spin inside a realtime match; the controller keeps the player's bet
// and a local copy of the chips balance, starts a spin (checks and takes the
// bet, sends it, queues the spin-cycle tasks), takes the server's answers and
// errors, advances the reels every frame, enforces the bet time-out, serves
// the player's stop and, once the reels rest, queues the win presentation,
// free spins and the bonus game.
//
// The match's events are recorded as they arrive and applied at the start of
// the next per-frame update, on the main thread, where the controller also
// raises its own events and fires every slot signal.
//
// The scene and the HUD use (stable): SetBonusGame, Initialize, Spin, Stop,
// SetAutoSpin, ChangeBet, SetMaxBet, GetTotalBet, AddBalance, Dispose; the
// state and Result (the current answer) with HasSpinResult, BonusGameResult,
// IsAutoSpin, IsFreeSpin, IsActivateFreeSpin, CurrentBet, Balance, Lines;
// the nine events below; GetReels, SpineIcons and the template's assets.
// A bonus game is any BaseSlotBonusGame (its contract is in its header).
//
// Mended here: a second Spin while the balance is read sends nothing more;
// a failed spin (negative balance) is reported as a match error; without
// "SlotsConfig" a spin is refused with a log line; chip sums are taken in
// 64 bits and clamped to 32; a spin whose total bet the balance does not
// cover is refused (OnError(1)), so the balance shown never goes below 0;
// the server's low-balance answer ends the spin it answers (nothing is
// taken: the balance comes back, the reels stop on the field they showed);
// no spin starts while a chips purchase awaits its answer.
//
// Free-spin runs: the server keeps a run across visits and plays it at the
// bet that won it. A run the server reports on joining is taken up (no bet
// is taken, the bet shown is the run's); during a run the bet does not
// change; a bonus game is played at the bet of the spin that won it.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/anim/render/Material.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/controller/BaseSlotBonusGame.h"
#include "slots/controller/ISlotWinPresentation.h"
#include "slots/model/BonusGameResult.h"
#include "slots/model/Slot5x3State.h"
#include "slots/model/SlotSignals.h"
#include "slots/model/SlotsModel.h"
#include "slots/model/SlotsType.h"
#include "slots/protocol/SlotsMatchMaking.h"
#include "slots/reels/ReelController.h"
#include "slots/reels/ReelState.h"
#include "slots/tasks/TasksController.h"

namespace Tavrin::MiniGames::Slots::Anims {
class IconSpineAnimationGroup;
}

namespace Tavrin::MiniGames::Slots {

class Slot5x3Controller : public engine::Behaviour {
 public:
  using Slot5x3State = Data::Slot5x3State;
  using ReelState = Data::ReelState;
  using SlotsType = Data::SlotsType;
  using SlotsMatchMaking = Gameplay::Slots::Server::SlotsMatchMaking;
  using AnswerSlotSpin = SlotsMatchMaking::AnswerSlotSpin;
  using SlotsConfig = Gameplay::Slots::Server::SlotsConfig;
  using IconSpineAnimationGroup = Anims::IconSpineAnimationGroup;
  using ATask = Common::Controllers::Data::ATask;
  // Builds one copy of the skeletal win-animation template under `parent`,
  // keeping the template's local placement.
  using SpineIconFactory = std::function<IconSpineAnimationGroup*(engine::Transform* parent)>;
  using MatchMakingFactory = std::function<std::shared_ptr<SlotsMatchMaking>(const std::string& slotType)>;

  static constexpr int MAX_SPINE_ICONS = 15;
  static constexpr float BetRequestTimeout = 4.0f;
  static constexpr const char* SlotSpecialTasks = "Slot5x3Tasks";
  static constexpr std::array<int, 7> m_specialIconsId{0, 1, 2, 3, 9, 10, 11};
  // The bet message always carries this many lines; the total bet counts the
  // configured lines, or as many without a configuration.
  static constexpr int BetLines = 40;
  static constexpr int DefaultMinBet = 1;
  static constexpr int DefaultMaxBet = 2;
  static constexpr float BonusGameHideDelay = 4.0f;

  // Set in the machine template (the theme's own sprites and clips).
  engine::Ref<engine::Sprite> m_slotBonusIcon;
  engine::Material m_lineMaterial;
  std::vector<ReelController*> m_reels;
  std::vector<engine::Sprite*> m_iconsLibrary;
  std::vector<engine::Sprite*> m_blurIconsLibrary;
  SpineIconFactory m_spineIconTemplate;
  engine::Transform* m_rootOfSpecialIcons = nullptr;
  engine::Ref<engine::Sprite> titleImage;
  engine::Ref<engine::AudioClip> backgroundClip;
  engine::Ref<engine::AudioClip> spinClip;
  // The steps of the win presentation; none: the presentation tasks on this
  // machine's reels (SlotWinPresentation). InstantWinPresentation finishes
  // every step at once.
  std::shared_ptr<ISlotWinPresentation> m_presentation;
  // Opens the slot match of a visit; the default is the game server's.
  MatchMakingFactory m_matchMakingFactory;

  // At every state change except the initial Idle.
  engine::Event<Slot5x3State> SlotStateChangedEvent;
  // True when the start of a free-spin run is shown, false when a run ends.
  engine::Event<bool> FreeSpinStateEvent;
  // Free spins left, and whether the count is the answer's own.
  engine::Event<int, bool> AmountFreeSpinUpdatedEvent;
  engine::Event<> NextAutoSpinEvent;
  engine::Event<> SpinResultReceived;
  engine::Event<> OnDisconnected;
  engine::Event<> OnReconnected;
  // 0: match error or bet time-out; 1: balance too low.
  engine::Event<int> OnError;
  // The server reported a new balance outside a spin.
  engine::Event<int> OnBalanceChanged;
  // The server's answer to a chips purchase (AddBalance): true with the
  // balance after it, false when it refused the purchase.
  engine::Event<bool, int> OnPurchaseAnswered;

  // Set-up, once: the configuration, the reels, the match and the signals.
  void Initialize(SlotsType slotType);
  void SetBonusGame(BonusGames::BaseSlotBonusGame* bonusGame) { m_slotBonusGame = bonusGame; }

  // Starts a spin when the machine is idle and no spin request is under way.
  void Spin();
  // The player's stop; false while no answer is held.
  bool Stop();
  void SetAutoSpin(bool state) { _isAutoSpin = state; }
  void ChangeBet(bool increase);
  void SetMaxBet();
  int GetTotalBet() const;
  // Asks the server to add purchased chips; the balance comes back through OnBalanceChanged.
  void AddBalance(int value);
  bool HasSpinResult() const { return _result != nullptr; }
  // The server has confirmed play in the match and it has not been lost
  // since (OnReconnected is raised at every such confirmation).
  bool IsMatchJoined() const { return _slotsMatchMaking && _slotsMatchMaking->IsJoined(); }
  // A chips purchase was sent and its answer has not arrived.
  bool IsPurchaseAwaited() const;
  // A bonus claim has not been answered (sent or waiting for the match): the
  // balance does not hold its win yet, and a spin now could take the server's
  // repeat of a paid claim for a claim of the next bonus game.
  bool IsClaimAwaited() const { return _slotsMatchMaking && _slotsMatchMaking->PendingClaims() > 0; }

  const std::vector<ReelController*>& GetReels() const { return m_reels; }
  const engine::Material& GetLineMaterial() const { return m_lineMaterial; }
  engine::Sprite* GetTitleImage() const { return titleImage.get(); }
  engine::AudioClip* GetBackgroundClip() const { return backgroundClip.get(); }
  engine::AudioClip* GetSpinClip() const { return spinClip.get(); }
  SlotsType GetSlotsType() const { return m_slotType; }
  static bool IsSpecialIcon(int id);

  // A routine, resumed every frame, that calls `callback` one frame after all
  // reels were first seen in one of `waitStates`.
  engine::Routine WaitReelState(engine::Action<> callback, std::vector<ReelState> waitStates);
  // The win evaluation, once the reels have stopped.
  void CheckSpinWin();
  void SendFreeSpinEvent(bool state);
  void Dispose();

  Slot5x3State State() const { return _state; }
  // Sets the state and raises SlotStateChangedEvent.
  void SetState(Slot5x3State state);
  const std::shared_ptr<const AnswerSlotSpin>& Result() const { return _result; }
  const std::shared_ptr<Data::BonusGameResult>& BonusGameResult() const { return _bonusGameResult; }
  const std::vector<IconSpineAnimationGroup*>& SpineIcons() const { return _spineIcons; }
  bool IsAutoSpin() const { return _isAutoSpin; }
  bool IsActivateFreeSpin() const { return _isActivateFreeSpin; }
  bool IsFreeSpin() const { return _isFreeSpin; }
  Models::SlotsModel& Model() { return *m_slotsModel; }
  Common::Controllers::TasksController& TasksCtrl() { return *m_tasksCtrl; }
  const std::shared_ptr<SlotsMatchMaking>& MatchMaking() const { return _slotsMatchMaking; }
  const std::shared_ptr<SlotsConfig>& Config() const { return _config; }
  int CurrentBet() const { return _currentBet; }
  int Balance() const { return _balance; }
  int MinBet() const { return _minBet; }
  int MaxBet() const { return _maxBet; }
  // The configured lines, or BetLines without a configuration.
  int Lines() const;
  // The signal bus (null when none is registered).
  GameCore::ISignalSystem* SignalBus() { return Signals(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // What the match reported, waiting for the next per-frame update.
  class MatchInbox {
   public:
    using Apply = std::function<void(Slot5x3Controller&)>;
    void Record(Apply apply);
    std::vector<Apply> Take();

   private:
    std::mutex _mutex;
    std::vector<Apply> _pending;
  };

  engine::Task<> SpinAsync();
  void BeginSpin();
  void ApplyReceived();
  void ApplySpinResponse(const std::shared_ptr<const AnswerSlotSpin>& answer);
  void ApplyGameStarted(const SlotsMatchMaking::Player& player);
  void ApplyLowBalance();
  // Ends the spin the low-balance answer refused, once the reels are up to speed.
  void CancelSpin();
  void OnSpinCancelled();
  bool IsWellFormed(const AnswerSlotSpin& answer) const;
  void ReportMatchError();
  void FireBetChanged();
  GameCore::ISignalSystem* Signals();
  ISlotWinPresentation& Presentation();

  void SubscribeMatch();
  void UnsubscribeMatch();
  void SubscribeSignals();
  void UnsubscribeSignals();
  void OnStandUp();

  // Win evaluation and its chain.
  std::shared_ptr<Common::Controllers::Data::ITask> ShowAllWinLinesTask();
  std::shared_ptr<Common::Controllers::Data::ITask> CheckFreeSpin();
  std::shared_ptr<Common::Controllers::Data::ITask> SlotFreeSpinTask();
  std::shared_ptr<Common::Controllers::Data::ITask> SlotBonusGameTask();
  void OnWinChainCompleted();
  void OnWinChainInterrupted();

  // Bonus hand-off.
  void OnSlotActivateBonusGame(const SlotActivateBonusGameSignal& signal);
  void OnHideBonusGame(const SlotHideBonusGameSignal& signal);
  void OnBonusGameCompleted(int winAmount);
  void OnBonusGameHided();

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;

  std::unique_ptr<Common::Controllers::TasksController> m_tasksCtrl;
  std::unique_ptr<Models::SlotsModel> m_slotsModel;
  engine::Ref<BonusGames::BaseSlotBonusGame> m_slotBonusGame;
  Slot5x3State _state = Slot5x3State::Idle;
  std::vector<IconSpineAnimationGroup*> _spineIcons;
  std::shared_ptr<const AnswerSlotSpin> _result;
  std::shared_ptr<Data::BonusGameResult> _bonusGameResult;
  bool _isAutoSpin = false;
  bool _isActivateFreeSpin = false;
  bool _isFreeSpin = false;
  std::shared_ptr<SlotsMatchMaking> _slotsMatchMaking;
  std::shared_ptr<SlotsConfig> _config;
  bool m_isNeedStop = false;
  int _minBet = DefaultMinBet;
  int _maxBet = DefaultMaxBet;
  int _currentBet = DefaultMinBet;
  SlotsType m_slotType = SlotsType::Nope;
  bool _betChanged = false;
  bool _betSent = false;
  float _betRequestTimer = 0;
  int _balance = 0;
  // The bet per line of the spin under way (the run's during a free-spin
  // run), and the chips taken for it.
  int _spinBet = 0;
  int _takenBet = 0;
  // The bet per line of the free-spin run.
  int _runBet = 0;
  // The field shown before the spin, as each reel's result.
  std::vector<std::vector<int>> _fieldBeforeSpin;
  // The low-balance answer refused the spin; it ends when the reels are up to speed.
  bool _cancelSpin = false;
  // The server reported a balance since the bet was sent (one comes with a low-balance answer).
  bool _lowBalanceReported = false;
  // A spin request is under way (the balance read before the bet is taken).
  bool _spinRequested = false;
  bool _initialized = false;
  bool _signalsSubscribed = false;
  std::unique_ptr<ISlotWinPresentation> _instantPresentation;  // the default presentation

  std::shared_ptr<MatchInbox> _inbox = std::make_shared<MatchInbox>();
  struct MatchHandlers {
    engine::Action<const SlotsMatchMaking::Player&> gameStarted;
    engine::Action<const AnswerSlotSpin&> spinResponse;
    engine::Action<> disconnected;
    engine::Action<> reconnected;
    engine::Action<> matchError;
    engine::Action<> lowBalance;
    engine::Action<int> balanceUpdated;
    engine::Action<bool, int> purchaseAnswered;
    engine::Action<> betSent;
    engine::Action<> betResponse;
  } _matchHandlers;
  bool _matchSubscribed = false;
};

}  // namespace Tavrin::MiniGames::Slots

/*
 * Opens a stack of chests one click at a time and shows each chest's rewards as cards that fly in
 * one after another. A click takes a chest off the stack, asks the booster holder for its rewards
 * and applies the first. The holder answers by a signal, whose handler starts a coroutine that
 * builds the card and registers its animation sequence. A callback inside that sequence calls
 * OnRewardReceived, which applies the next reward. The reward index, the stack count and the list
 * of running sequences are shared by all these steps, and a click during the animations only
 * speeds them up.
 */
#include "hotel/chest/BoosterPopup.h"

#include <algorithm>
#include <any>

#include "economy/boosters/BoosterHolder.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "framework/audio/AudioManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/Signals.h"
#include "hotel/chest/CurrencyReward.h"
#include "hotel/chest/FlyThrough.h"
#include "hotel/chest/RewardView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/Tweens.h"

namespace UI::Windows {

namespace {

using GameCore::UI::WindowSystem::ArgAt;
using GameCore::UI::WindowSystem::WindowArgs;

// Lists the types of the arguments for the log, not their values, with "null" for an empty one.
std::string Describe(const WindowArgs& args) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += args[i].has_value() ? args[i].type().name() : "null";
  }
  return "[" + out + "]";
}

}  // namespace

// Expects the container type, the stack count, then optionally a subtype and a close action. A
// subtype left out becomes -1, but one that is present with the wrong type is an error, which is
// why the argument count is looked at as well as the pointer.
void BoosterPopup::Init(GameCore::UI::WindowSystem::IWindowManager* winManager, const WindowArgs& args) {
  _wManager = winManager;
  const int* type = ArgAt<int>(args, 0);
  const int* count = ArgAt<int>(args, 1);
  const bool hasSubtype = args.size() > 2;
  const int* subtype = ArgAt<int>(args, 2);
  // The close action is honoured even when the rest is wrong: it may be a
  // reward the opener still owes.
  if (const auto* action = ArgAt<engine::Action<>>(args, 3); action && *action) OnCloseWindow += *action;
  if (!type || !count || (hasSubtype && !subtype)) {
    engine::Log::Error("BoosterPopup: wrong arguments " + Describe(args) + "; the popup closes");
    _valid = false;
    // Clicks are ignored from here on. The base class's Close is named outright because this
    // class's own Close only acts as a click on the chest.
    _closing = true;
    UIWindow::Close();
    return;
  }
  _valid = true;
  _currentSelectedContainter = *type;
  _stackCount = *count;
  _containterSubtype = subtype ? *subtype : -1;

  _openingSequence.clear();
  _wasFastForwarded = false;
  if (skeletonGraphic && !chestColor.empty()) {
    // Clamps the type to the colour list: with four colours, type -1 takes index 0 and type 7
    // takes index 3. The check for an empty list above keeps size() - 1 from wrapping round.
    const size_t index = std::min<size_t>(static_cast<size_t>(std::max(0, _currentSelectedContainter)), chestColor.size() - 1);
    skeletonGraphic->SetColor(chestColor[index]);
  }
  ShowStackCount();
  Subscribe();
  if (onChestClicked) onChestClicked->onClick().AddListener(engine::Bind<&BoosterPopup::OnChestClick>(this));
  if (skeletonGraphic) skeletonGraphic->state().SetAnimation(0, animationShowKey, false);
}

// The subscriptions must be in place before the first chest opens, since the rewards reach the
// popup only through these two signals. The flag is set only when there was a bus, so Unsubscribe
// undoes just what was done.
void BoosterPopup::Subscribe() {
  if (_subscribed) return;
  if (GameCore::SignalSystem* bus = _signals.Value()) {
    bus->Subscribe<Boosters::GetPuzzleTileSignal>(engine::Bind<&BoosterPopup::OnPuzzleReceived>(this));
    bus->Subscribe<Boosters::GetPowerUpSignal>(engine::Bind<&BoosterPopup::OnCurrencyReceived>(this));
    _subscribed = true;
  }
}

void BoosterPopup::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (GameCore::SignalSystem* bus = _signals.Value()) {
    bus->Unsubscribe<Boosters::GetPuzzleTileSignal>(engine::Bind<&BoosterPopup::OnPuzzleReceived>(this));
    bus->Unsubscribe<Boosters::GetPowerUpSignal>(engine::Bind<&BoosterPopup::OnCurrencyReceived>(this));
  }
}

void BoosterPopup::OnDestroy() {
  Unsubscribe();
  for (auto& [id, sequence] : _openingSequence) sequence.Kill();
  _openingSequence.clear();
}

// A request to close counts as a click on the chest, so the window cannot be left while chests
// remain in the stack.
void BoosterPopup::Close() { OnChestClick(); }

void BoosterPopup::Back() { OnChestClick(); }

// With a stack of 2, the first click opens a chest and leaves 1, the second opens the last and
// leaves 0, and the third closes the popup. Clicks made while animations run come on top of these.
void BoosterPopup::OnChestClick() {
  if (!_valid || _closing) return;
  if (AnimationsRunning()) {
    for (auto& [id, sequence] : _openingSequence) sequence.SetTimeScale(SequenceSpeedUp);
    // Remembered for the sequences of this chest that do not exist yet; Register gives them the
    // same speed.
    _wasFastForwarded = true;
    return;
  }
  // The cards of the previous chest are only hidden, not destroyed.
  if (engine::Transform* strip = rewardTransform.get())
    for (engine::Transform* child : strip->children()) child->gameObject()->SetActive(false);
  if (_stackCount <= 0) {
    _closing = true;
    StartCoroutine(WaitAndClose());
    return;
  }
  _stackCount -= 1;
  ShowStackCount();
  SetChestOpen();
  _wasFastForwarded = false;
  Boosters::BoosterHolder* holder = _boosterHolder.Value();
  if (!holder) {
    engine::Log::Warning("BoosterPopup: no booster holder; the chest is empty");
    _currentRewards = {};
    return;
  }
  _currentRewards = holder->GetRewards(_currentSelectedContainter);
  _currentRewardIdx = 0;
  ApplyCurrentReward();
}

// Applies rewards until one is signalled, then returns; the card's sequence resumes the chain
// later through OnRewardReceived. The handlers set _rewardSignalled while ApplyReward is still
// running, so a flag left false means that no card will come. If reward 1 of 0 to 2 grants
// nothing, the first call stops at 0, and the next one passes over 1 and stops at 2.
void BoosterPopup::ApplyCurrentReward() {
  Boosters::BoosterHolder* holder = _boosterHolder.Value();
  const int count = static_cast<int>(_currentRewards.rewards.size());
  while (holder && _currentRewardIdx < count) {
    _rewardSignalled = false;
    holder->ApplyReward(_currentRewards.rewards[_currentRewardIdx], _containterSubtype);
    if (_rewardSignalled) return;
    engine::Log::Info("BoosterPopup: reward " + std::to_string(_currentRewardIdx) + " granted nothing; next reward");
    ++_currentRewardIdx;
  }
}

// _closing is already set by the caller, so a click during the frame of waiting does nothing.
engine::Routine BoosterPopup::WaitAndClose() {
  co_await engine::NextFrame{};
  UIWindow::Close();
}

// The badge counts the chests still unopened and shows only from 2 upwards; below that the text
// keeps its old value behind the hidden background.
void BoosterPopup::ShowStackCount() {
  if (_stackCount >= 2) {
    if (stackCount) stackCount->SetText(std::to_string(_stackCount));
    if (stackBG) stackBG->SetActive(true);
  } else if (stackBG) {
    stackBG->SetActive(false);
  }
}

void BoosterPopup::SetChestOpen() {
  // Fired once for the whole popup, not for each chest of the stack.
  if (!_openSignalFired) {
    _openSignalFired = true;
    if (GameCore::SignalSystem* bus = _signals.Value()) bus->Fire(Signals::ChestOpenedSignal{});
  }
  PlaySound(chestAudioClip.get());
  if (!skeletonGraphic) return;
  _openEntry = skeletonGraphic->state().SetAnimation(0, animationOpenKey, false);
  if (_openEntry) _openEntry->Complete += engine::Bind<&BoosterPopup::SetChestOpenIdle>(this);
}

void BoosterPopup::SetChestOpenIdle(engine::TrackEntry* entry) {
  // The handler takes itself off the entry, so the switch to the looping idle animation happens
  // once for each opening.
  if (entry) entry->Complete -= engine::Bind<&BoosterPopup::SetChestOpenIdle>(this);
  if (skeletonGraphic) skeletonGraphic->state().SetAnimation(0, animationOpenIdleKey, true);
}

void BoosterPopup::SetChestShow() {
  if (skeletonGraphic) skeletonGraphic->state().SetAnimation(0, animationShowKey, false);
}

void BoosterPopup::OnRewardReceived() {
  _currentRewardIdx += 1;
  ApplyCurrentReward();
}

engine::GameObject* BoosterPopup::CreateCard(const std::string& path) {
  const engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>(path);
  if (!prefab) {
    engine::Log::Error("BoosterPopup: no card template " + path);
    return nullptr;
  }
  return engine::Instantiate(prefab, transform());
}

// From its uses here, anchor 0 receives the kiss sprite and anchor 1 the diamond. An index without
// an anchor gives null.
engine::Transform* BoosterPopup::WalletAnchor(size_t index) const {
  return index < walletAnchors.size() ? walletAnchors[index].get() : nullptr;
}

// The sequence is moved into the list, so its completion handler finds it again by number. The
// handler holds a Ref because the popup may be gone by then.
void BoosterPopup::Register(engine::Sequence sequence) {
  const int id = ++_nextSequenceId;
  engine::Ref<BoosterPopup> self(this);
  sequence.OnComplete([self, id] {
    if (!self) return;
    self->PlaySound(self->rewardAudioClip.get());
    auto& list = self->_openingSequence;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
               list.end());
  });
  if (_wasFastForwarded) sequence.SetTimeScale(SequenceSpeedUp);
  _openingSequence.emplace_back(id, std::move(sequence));
}

// These range checks also protect PuzzleRoutine, which indexes the same lists without checking
// again.
void BoosterPopup::OnPuzzleReceived(const Boosters::GetPuzzleTileSignal& signal) {
  const Puzzle::PuzzleCollection* puzzles = _puzzles.Value();
  const Puzzle::TileGlobalId& tile = signal.GlobalId;
  std::shared_ptr<Puzzle::PuzzleHolder> holder;
  if (puzzles && tile.puzzleId >= 0 && tile.puzzleId < static_cast<int>(puzzles->puzzles.size()))
    holder = puzzles->puzzles[tile.puzzleId];
  if (!holder || tile.puzzleLevel < 0 || tile.puzzleLevel >= static_cast<int>(holder->puzzles.size()) ||
      !holder->puzzles[tile.puzzleLevel]) {
    // Not signalled: the chain goes on with the next reward.
    engine::Log::Warning("BoosterPopup: unknown tile of girl " + std::to_string(tile.puzzleId) + " level " +
                         std::to_string(tile.puzzleLevel));
    return;
  }
  _rewardSignalled = true;
  StartCoroutine(PuzzleRoutine(signal));
}

// Takes the signal by value, because the coroutine goes on a frame after the sender's signal may
// have ended.
engine::Routine BoosterPopup::PuzzleRoutine(Boosters::GetPuzzleTileSignal signal) {
  const Puzzle::TileGlobalId tile = signal.GlobalId;
  Puzzle::PuzzleCollection* puzzles = _puzzles.Value();
  const std::shared_ptr<Puzzle::Puzzle> picture = puzzles->puzzles[tile.puzzleId]->puzzles[tile.puzzleLevel];
  // A copy made before the new tile is added, so the card first shows the picture without it. It
  // is shared because the callback that adds the tile runs after this coroutine has ended.
  auto collected = std::make_shared<std::vector<int>>(picture->collectedPuzzles);
  engine::GameObject* object = CreateCard(rewardAsset);
  UI::Puzzles::RewardView* card = object ? object->GetComponent<UI::Puzzles::RewardView>() : nullptr;
  if (!card) {
    OnRewardReceived();
    co_return;
  }
  // Marks the card as under way during the frame in which it has no sequence in the list yet.
  ++_inFlight;
  card->SetPuzzleActive(tile.puzzleId, *collected, picture->puzzleLevel);
  card->SetRewardType(signal.IsGuaranteed);
  if (card->puzzleCanvas) card->puzzleCanvas->SetAlpha(0);
  UI::Puzzles::RewardTween* tween = card->rewardTween.get();
  if (tween && tween->layoutTarget && rewardTransform) tween->layoutTarget->SetParent(rewardTransform.get(), false);
  if (tween) tween->Init();
  // A gem reward other than 0 marks a tile the player already has.
  const bool duplicate = signal.DefaultGemsReward != 0;
  card->SetDuplicateActive(duplicate);
  // Kept to notice whether another chest was opened while this coroutine waited.
  const int stack = _stackCount;
  engine::Ref<UI::Puzzles::RewardView> cardRef(card);
  co_await engine::NextFrame{};

  --_inFlight;
  if (!cardRef) co_return;
  engine::ui::Image* activeTile = card->GetPuzzle(tile.puzzleLevel, tile.tileId);
  // An owned tile is not added again, only announced as updated. This stands before the stack
  // check, so a new tile is recorded even if its card is then hidden.
  if (duplicate) {
    if (GameCore::SignalSystem* bus = _signals.Value()) {
      Puzzle::PuzzleUpdatedSignal updated;
      updated.tiledId = tile;
      bus->Fire(updated);
    }
  } else if ((puzzles = _puzzles.Value())) {
    puzzles->AddPuzzle(tile);
  }
  // The card belongs to a chest already passed. It registers no sequence and leaves the chain to
  // the newer chest.
  if (_stackCount != stack) {
    card->gameObject()->SetActive(false);
    co_return;
  }
  engine::Transform* place = tween && tween->layoutTarget ? tween->layoutTarget.get() : card->transform();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (tween) sequence.Append(tween->FlyToParent());
  if (flyThrough) sequence.Append(flyThrough->FlyPuzzle(tileStartPosition, place, normalTileSprite.get()));
  const int level = picture->puzzleLevel;
  // Runs when the flying tile has landed, and only then does the card show it in place. The search
  // keeps a duplicate from being listed twice.
  sequence.AppendCallback([cardRef, collected, tile, level] {
    if (std::find(collected->begin(), collected->end(), tile.tileId) == collected->end())
      collected->push_back(tile.tileId);
    if (cardRef) cardRef->SetPuzzleActive(tile.puzzleId, *collected, level);
  });
  // Both sequences start together, and exactly one of them moves the chain on: this one for a
  // duplicate, the highlight for a new tile. If both did, a reward would be skipped; if neither
  // did, the chain would stop.
  sequence.Append(FlyDefaultReward(duplicate, place));
  sequence.Join(Highlight(activeTile, duplicate, card));
  Register(std::move(sequence));
}

engine::Sequence BoosterPopup::FlyDefaultReward(bool isRewarded, engine::Transform* target) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (!isRewarded) return sequence;
  if (flyThrough && target)
    sequence.Append(flyThrough->FlyPuzzle(target->position(), WalletAnchor(1), diamond.get()));
  engine::Ref<BoosterPopup> self(this);
  // Placed after the flight, so the next reward waits until the gems have reached the wallet.
  sequence.AppendCallback([self] {
    if (self) self->OnRewardReceived();
  });
  return sequence;
}

engine::Sequence BoosterPopup::Highlight(engine::ui::Image* activeTile, bool isDuplicate, UI::Puzzles::RewardView* card) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  engine::Ref<BoosterPopup> self(this);
  // Comes before the highlight, so the next reward is already applied while the new tile is still
  // being highlighted.
  if (!isDuplicate)
    sequence.AppendCallback([self] {
      if (self) self->OnRewardReceived();
    });
  if (card) sequence.Append(card->HighlightTile(activeTile));
  return sequence;
}

void BoosterPopup::OnCurrencyReceived(const Boosters::GetPowerUpSignal& signal) {
  // Set before the coroutine starts, as ApplyCurrentReward reads it as soon as ApplyReward
  // returns.
  _rewardSignalled = true;
  StartCoroutine(CurrencyRoutine(signal));
}

engine::Routine BoosterPopup::CurrencyRoutine(Boosters::GetPowerUpSignal signal) {
  engine::GameObject* object = CreateCard(currencyReward);
  UI::Puzzles::CurrencyReward* card = object ? object->GetComponent<UI::Puzzles::CurrencyReward>() : nullptr;
  if (!card) {
    OnRewardReceived();
    co_return;
  }
  ++_inFlight;
  switch (signal.PowerUp) {
    case Boosters::PowerUpType::Timer:
      card->SetTime(signal.Amount);
      break;
    case Boosters::PowerUpType::BCurrencyBonus:
      card->SetBCurrencyBonus(signal.Amount);
      break;
    default:
      card->SetCurrency(signal.Amount, signal.PowerUp);
      break;
  }
  UI::Puzzles::RewardTween* tween = card->rewardTween.get();
  if (tween && tween->layoutTarget && rewardTransform) tween->layoutTarget->SetParent(rewardTransform.get(), false);
  if (tween) tween->Init();
  engine::Ref<UI::Puzzles::CurrencyReward> cardRef(card);
  co_await engine::NextFrame{};

  --_inFlight;
  if (!cardRef) co_return;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (tween) sequence.Append(tween->FlyToParent());
  sequence.Append(FlyCurrencyPuzzle(signal, card));
  engine::Ref<BoosterPopup> self(this);
  // The last step of the sequence, so the next reward comes after the card and its currency have
  // finished flying.
  sequence.AppendCallback([self] {
    if (self) self->OnRewardReceived();
  });
  Register(std::move(sequence));
}

engine::Sequence BoosterPopup::FlyCurrencyPuzzle(const Boosters::GetPowerUpSignal& signal,
                                                 UI::Puzzles::CurrencyReward* card) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // These two have no flight to the wallet; the empty sequence lets the chain go on as soon as the
  // card is in place.
  if (signal.PowerUp == Boosters::PowerUpType::Timer || signal.PowerUp == Boosters::PowerUpType::BCurrencyBonus)
    return sequence;
  // Anything else that is not a crystal goes to the kiss anchor with the kiss sprite.
  const bool crystals = signal.PowerUp == Boosters::PowerUpType::Crystal;
  engine::Transform* from = card->rewardTween && card->rewardTween->layoutTarget
                                ? static_cast<engine::Transform*>(card->rewardTween->layoutTarget.get())
                                : card->transform();
  if (flyThrough)
    sequence.Append(flyThrough->FlyPuzzle(from->position(), WalletAnchor(crystals ? 1 : 0),
                                          crystals ? diamond.get() : kiss.get()));
  return sequence;
}

// Without an audio manager nothing plays and no stop handler is added; a later call tries again.
void BoosterPopup::PlaySound(const engine::AudioClip* clip) {
  GameCore::Audio::AudioManager* audio = nullptr;
  GameCore::ManagersHolder::TryGetManager<GameCore::Audio::AudioManager>(audio, GameCore::GetManagerFilter::AnyAssignable);
  if (!audio) return;
  if (clip) audio->PlayOneShot(clip, GameCore::Audio::ClipType::Fx);
  if (!_stopSoundsOnClose) {
    // Stopping twice does no harm; one handler is enough.
    _stopSoundsOnClose = true;
    OnCloseWindow += engine::Bind<&BoosterPopup::StopSounds>(this);
  }
}

// Looks the audio manager up afresh, as it may no longer be there when the window closes.
void BoosterPopup::StopSounds() {
  GameCore::Audio::AudioManager* audio = nullptr;
  GameCore::ManagersHolder::TryGetManager<GameCore::Audio::AudioManager>(audio, GameCore::GetManagerFilter::AnyAssignable);
  if (audio) audio->PlayPause(GameCore::Audio::ClipType::Fx);
}

}  // namespace UI::Windows

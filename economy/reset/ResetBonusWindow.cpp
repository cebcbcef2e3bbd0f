/*
 * Runs the reset bonus as a chain of steps, each started when the one before it ends: the curtains
 * close, cards are turned and paid, the cards fade, chests open, the final text shows, the
 * curtains open and the window closes. Where the curtains, the final text or a window manager is
 * absent, the chain goes straight to the next step. Picks and payments have separate counters,
 * because a pick counts at the click while its payment waits for the flip.
 */
#include "economy/reset/ResetBonusWindow.h"

#include <algorithm>
#include <any>
#include <climits>
#include <memory>

#include "economy/numbers/Extensions.h"
#include "framework/storage/DataStorage.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/ui/window/IWindowSequence.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace Gameplay::Reset {

using GameCore::UI::WindowSystem::WindowArgs;
using GameCore::UI::WindowSystem::WindowsList;

namespace {
constexpr int ChestContainer = 4;
constexpr int FirstResetContainer = 5;
constexpr int FirstResetSubtype = 14;
constexpr float FinalTextHold = 0.5f;
}  // namespace

void ResetBonusWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager, const WindowArgs& args) {
  _wManager = winManager;
  // A missing or empty argument means no payout and passes silently; only a value of another type
  // is logged. Either way the reward text is left untouched.
  if (!args.empty() && args[0].has_value()) {
    if (const auto* payout = GameCore::UI::WindowSystem::ArgAt<bignum::BigInteger>(args, 0)) {
      if (engine::ui::Text* text = rewardText.get()) text->SetText(Extensions::ToReadableString(*payout));
    } else {
      engine::Log::Warning("[ResetBonusWindow] the payout argument is not a big integer; shown as absent");
    }
  }
  // Only cards with a config at the same index get the handler: with 6 items and 5 configs, the
  // sixth is not subscribed.
  for (size_t i = 0; i < items.size() && i < configs.size(); ++i)
    if (ResetBonusItem* item = items[i].get()) item->OnClicked += engine::Bind<&ResetBonusWindow::OnItemClicked>(this);
  engine::SkeletonAnimation* skeleton = curtains.get();
  // The next step hangs on the animation's Complete event. Without a usable skeleton that event
  // would never come, so the choice starts directly.
  if (skeleton && skeleton->valid()) {
    auto entry = skeleton->state().SetAnimation(CurtainsTrack, CURTAINS_CLOSE_ANIM, false);
    entry->Complete += engine::Action<engine::TrackEntry*>::Owned(this, [this](engine::TrackEntry*) { OnCurtainsClosed(); });
  } else {
    OnCurtainsClosed();
  }
}

void ResetBonusWindow::OnCurtainsClosed() {
  // OnItemClicked refuses clicks until this is set, so no card can be turned while the curtains
  // are still closing.
  _choosing = true;
  if (engine::GameObject* g = girl.get()) g->SetActive(true);
  if (engine::ui::CanvasGroup* group = canvasGroup.get())
    engine::ui::UITweens::Fade(group, 1, FADE_DURATION).SetTarget(this);
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(ResetChooseRewardStartedSignal{});
}

int ResetBonusWindow::FindInPool(ResetBonusType type, bool other) const {
  // Comparing the match with `other` inverts the search when it is true. In a pool of Hearts,
  // Chest, asking for Chest gives 1, and asking for anything but Chest gives 0.
  for (size_t i = 0; i < _itemsConfigsPool.size(); ++i)
    if ((_itemsConfigsPool[i].Type == type) != other) return static_cast<int>(i);
  return -1;
}

void ResetBonusWindow::OnItemClicked(ResetBonusItem* item) {
  // The counter rises at the click, so a fourth card is refused even while the third is still
  // turning.
  if (!_choosing || !item || item->IsOpened() || _bonusCounter > MAX_BONUSES - 1) return;
  if (_bonusCounter == 0) {
    // Shuffled: each card gets a fresh random key.
    std::vector<std::pair<int, size_t>> keys;
    // The pool is filled only at the first pick, since later picks draw from what is left. Indexes
    // are sorted by their random keys, leaving configs in its own order.
    for (size_t i = 0; i < configs.size(); ++i) keys.emplace_back(engine::Random::Range(0, INT_MAX), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _itemsConfigsPool.clear();
    for (const auto& [key, index] : keys) _itemsConfigsPool.push_back(configs[index]);
  }
  int picked = -1;
  if (_bonusCounter == 0) {
    picked = FindInPool(ResetBonusType::Chest, false);
  } else if (_bonusCounter == 1) {
    // A roll of 0 to 29 asks for another chest; otherwise the negation below asks for the first
    // card of a different kind.
    const bool chest = engine::Random::Range(0, 100) < 30;
    picked = FindInPool(ResetBonusType::Chest, !chest);
  } else if (!_itemsConfigsPool.empty()) {
    picked = 0;
    if (_itemsConfigsPool[0].Type == ResetBonusType::Chest) {
      // The reverse search finds the last Diamonds entry of configs. It is copied over the leading
      // chest whether or not that entry is still in the pool.
      auto diamonds = std::find_if(configs.rbegin(), configs.rend(),
                                   [](const ResetBonusItemConfig& c) { return c.Type == ResetBonusType::Diamonds; });
      if (diamonds != configs.rend()) _itemsConfigsPool[0] = *diamonds;
    }
  }
  if (picked < 0) {
    // The card list lacks a card of the kind this pick needs: take the first one left.
    engine::Log::Warning("[ResetBonusWindow] no card fits pick " + std::to_string(_bonusCounter + 1) +
                         "; the card list needs two chests and another card");
    if (_itemsConfigsPool.empty()) return;
    picked = 0;
  }
  // Copied before the erase, which would invalidate a reference into the pool, and captured by
  // value below because the payment runs only after the flip.
  const ResetBonusItemConfig config = _itemsConfigsPool[static_cast<size_t>(picked)];
  _itemsConfigsPool.erase(_itemsConfigsPool.begin() + picked);
  item->SetIcon(config.Image.get());
  item->SetText(GetItemText(config));
  ++_bonusCounter;
  item->DoFlip(engine::Action<>::Owned(this, [this, config] { Pay(config); }), FlipTime, FADE_DURATION);
}

bignum::BigInteger ResetBonusWindow::HeartsReward(const ResetBonusItemConfig& config) const {
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet) return bignum::BigInteger(0);
  // The division comes first and truncates: a balance of 1250 with Value 10 gives 12 * 10 = 120.
  // Pay credits a different currency from the one read here, so paying one hearts card does not
  // change the worth of the next.
  return wallet->GetCurrency(Currency::CurrencyType::B) / bignum::BigInteger(100) * bignum::BigInteger(config.Value);
}

std::string ResetBonusWindow::GetItemText(const ResetBonusItemConfig& config) const {
  if (config.Type == ResetBonusType::Hearts) return Extensions::ToReadableString(HeartsReward(config));
  return config.Text;
}

void ResetBonusWindow::Pay(const ResetBonusItemConfig& config) {
  Currency::Wallet* wallet = _wallet.Value();
  switch (config.Type) {
    case ResetBonusType::Diamonds:
      if (wallet) wallet->Increase(bignum::BigInteger(config.Value), Currency::CurrencyType::C);
      break;
    case ResetBonusType::Hearts:
      if (wallet) wallet->Increase(HeartsReward(config), Currency::CurrencyType::A);
      break;
    case ResetBonusType::Chest:
      // A chest is only counted here; OpenChests opens the won ones together after the cards have
      // faded.
      ++_chestsToOpen;
      break;
  }
  // The end waits for the third card's payment, however quickly the cards were turned.
  if (++_paidCount >= MAX_BONUSES) OnAllBonusesCollected();
}

void ResetBonusWindow::OnAllBonusesCollected() {
  // Keeps the closing sequence from being started twice.
  if (_closed) return;
  _closed = true;
  engine::Sequence fade = engine::Tweens::NewSequence();
  fade.SetTarget(this);
  fade.AppendInterval(COMPLETE_DELAY);
  // The girl disappears at the moment the cards begin to fade. With the constants of this window
  // that is after 1 second, and the chests follow at 2.
  fade.AppendCallback(engine::Action<>::Owned(this, [this] {
    if (engine::GameObject* g = girl.get()) g->SetActive(false);
  }));
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) fade.Append(engine::ui::UITweens::Fade(group, 0, FADE_DURATION));
  else fade.AppendInterval(FADE_DURATION);
  fade.AppendCallback(engine::Action<>::Owned(this, [this] { OpenChests(); }));
}

void ResetBonusWindow::OpenChests() {
  engine::Action<> final = engine::Action<>::Owned(this, [this] { DoFinalSequence(); });
  if (_chestsToOpen <= 0) {
    DoFinalSequence();
    return;
  }
  int resetCount = 0;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->ReadData("ResetCount", resetCount);
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowManager.Value();
  // Falls back to the manager handed to Init when the registry gives none.
  if (!windows) windows = _wManager;
  if (!windows) {
    DoFinalSequence();
    return;
  }
  // The count stays 0 without a storage. Counts of 0 and 1 take the first reset's route, while 2
  // or more opens all won chests in one popup.
  if (resetCount > 1) {
    windows->Open(WindowsList::BoosterPopup, {ChestContainer, _chestsToOpen, -1, final});
    return;
  }
  OpenFirstResetChest(final);
}

void ResetBonusWindow::OpenFirstResetChest(engine::Action<> onChestOpened) {
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowManager.Value();
  if (!windows) windows = _wManager;
  std::shared_ptr<GameCore::UI::WindowSystem::IWindowSequence> sequence = windows ? windows->CreateSequence() : nullptr;
  if (!sequence) {
    engine::Log::Warning("[ResetBonusWindow] no window sequence for the first reset's chests");
    onChestOpened.InvokeIfAlive();
    return;
  }
  // One won chest is spent on the first reset's special popup, and the rest share a second one.
  // With two won, the sequence holds two popups of one chest each; with one won, only the first.
  sequence->AddWindow(WindowsList::BoosterPopup, {FirstResetContainer, 1, FirstResetSubtype});
  --_chestsToOpen;
  if (_chestsToOpen > 0) sequence->AddWindow(WindowsList::BoosterPopup, {ChestContainer, _chestsToOpen, -1});
  // Attached before Start, so that a sequence completing at once would still lead to the final
  // step.
  sequence->OnSequenceCompleted += onChestOpened;
  sequence->Start();
}

void ResetBonusWindow::DoFinalSequence() {
  // Several routes lead here, directly or through a popup's callback, and only the first to arrive
  // may fire the signal and play the ending.
  if (_finalStarted) return;
  _finalStarted = true;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(ResetChooseRewardCompletedSignal{});
  engine::Sequence final = engine::Tweens::NewSequence();
  final.SetTarget(this);
  if (engine::ui::Text* text = finalText.get()) {
    // The object must be active before the fade, or the text would not be drawn.
    text->gameObject()->SetActive(true);
    final.Append(engine::ui::UITweens::Fade(text, 1, FADE_DURATION));
    final.AppendInterval(FinalTextHold);
    final.Append(engine::ui::UITweens::Fade(text, 0, FADE_DURATION));
  }
  // Without a final text this callback is the sequence's only step, so the curtains open with no
  // hold.
  final.AppendCallback(engine::Action<>::Owned(this, [this] { OpenCurtains(); }));
}

void ResetBonusWindow::OpenCurtains() {
  engine::SkeletonAnimation* skeleton = curtains.get();
  // As at the start, a missing skeleton would raise no Complete event, so the window closes
  // directly.
  if (skeleton && skeleton->valid()) {
    auto entry = skeleton->state().SetAnimation(CurtainsTrack, CURTAINS_OPEN_ANIM, false);
    entry->Complete += engine::Action<engine::TrackEntry*>::Owned(this, [this](engine::TrackEntry*) { Close(); });
  } else {
    Close();
  }
}

}  // namespace Gameplay::Reset

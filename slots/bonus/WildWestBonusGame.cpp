/*
 * Runs a shooting game in which each accepted click on a bottle spends a shot, draws hit or miss,
 * and may pay a prize and undress a girl. StartBonusGame picks the prize table for the bet and
 * starts an endless conveyor of stripes; OnBottleClicked settles the shot at once, then
 * OnBottleAnimCompleted decides whether the game is won, out of shots or goes on. m_isBusy blocks
 * clicks during the opening fade, a bottle's animation, the popup and after the end. The win lives
 * here, but the base class limits it and pays it out.
 */
#include "slots/bonus/WildWestBonusGame.h"

#include <algorithm>

#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"
#include "slots/bonus/BonusGameRules.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

using GameCore::UI::WindowSystem::WindowArgs;
using GameCore::UI::WindowSystem::WindowsList;

// Walks the running sum of the probabilities and returns the item of the first range that holds p.
// With probabilities 50, 30, 20 and items 0, 10, 50, a p of 79 passes 50, falls below 80 and gives
// 10, while 80 gives 50. A draw beyond the total gives 0.
int WildWestBonusGame::PrizeFor(const BetConfig* table, int p) {
  if (!table) return 0;
  int sum = 0;
  // The lists may differ in length; the shorter one sets the end so that neither is read past its
  // last entry.
  const size_t count = std::min(table->probabilities.size(), table->winItems.size());
  for (size_t i = 0; i < count; ++i) {
    sum += table->probabilities[i];
    if (p < sum) return table->winItems[i];
  }
  return 0;
}

int WildWestBonusGame::LargestAmount() const {
  // An empty list must leave here, because max_element would return the end iterator, which can't
  // be dereferenced.
  if (!_betConfig || _betConfig->winItems.empty()) return 0;
  return *std::max_element(_betConfig->winItems.begin(), _betConfig->winItems.end());
}

void WildWestBonusGame::Awake() {
  if (Managers::Configs::ConfigManager* configs = _configManager.Value())
    _config = configs->TryGetConfig<WildWestBonusGameConfig>(WildWestBonusGameConfig::ConfigName);
  if (!_config) {
    engine::Log::Error("[WildWestBonusGame] No configuration WildWestBonusGameConfig");
    // An empty configuration keeps the game running without prizes: no bet finds a table, so each
    // draw gives 0.
    _config = std::make_shared<WildWestBonusGameConfig>();
  }
  Initialize(nullptr);
}

void WildWestBonusGame::Initialize(engine::ui::RectTransform*) {
  girl1ClothesPos.clear();
  girl2ClothesPos.clear();
  // These are the places HideBonusGame puts the pieces back to, so they must be recorded before
  // any piece flies off. A missing image still adds an entry, which keeps both lists on the same
  // index.
  for (auto& piece : girl1Clothes) girl1ClothesPos.push_back(piece ? piece->transform()->position() : engine::Vector3());
  for (auto& piece : girl2Clothes) girl2ClothesPos.push_back(piece ? piece->transform()->position() : engine::Vector3());
  if (engine::ui::Button* take = takeAndExitButton.get()) {
    take->onClick().RemoveAllListeners();
    take->onClick().AddListener(engine::Bind<&WildWestBonusGame::TakeAndExit>(this));
    take->transform()->SetLocalScale({0, 0, 0});
    take->gameObject()->SetActive(false);
  }
  if (engine::ui::Image* badge = winImage.get()) badge->transform()->SetLocalScale({0, 0, 0});
  _stripeHandlers.clear();
  for (auto& stripe : m_stripes)
    if (WildWestStripeController* controller = stripe.get()) {
      controller->Initialize();
      controller->ResetState();
      engine::Action<WildWestBottleView*> handler = engine::Bind<&WildWestBonusGame::OnBottleClicked>(this);
      controller->BottleClickedEvent += handler;
      _stripeHandlers.push_back(handler);
    }
  float w = 0;
  if (!m_stripes.empty())
    if (WildWestStripeController* first = m_stripes.front().get())
      if (engine::ui::RectTransform* rect = first->GetRectTr()) w = rect->rect().width;
  // Neighbouring stripes stand 98% of a width apart, so they overlap slightly. For a width of 1000
  // the offsets are -980 and 980, and the scroll travels the same 980 in one pass.
  m_minOffsetX = -(w * 0.98f);
  m_maxOffsetX = w * 0.98f;
  UpdateLabels();
}

void WildWestBonusGame::OnDestroy() {
  ClothesBonusGame::OnDestroy();
  // The conveyor tween is not in the list the base class kills, so it needs its own Kill here and
  // in StartBonusGame.
  if (m_stripeTween) m_stripeTween.Kill();
  if (engine::ui::Button* take = takeAndExitButton.get()) take->onClick().RemoveAllListeners();
  for (size_t i = 0; i < m_stripes.size(); ++i)
    if (WildWestStripeController* controller = m_stripes[i].get()) {
      if (i < _stripeHandlers.size()) controller->BottleClickedEvent -= _stripeHandlers[i];
      controller->Dispose();
    }
}

// With 8 shots and no win the labels read "x8" and "$0". The text state is refreshed along with
// them.
void WildWestBonusGame::UpdateLabels() {
  if (engine::ui::Text* label = m_bulletLabel.get()) label->SetText(engine::Format(BULLET_MASK, m_amountPatrons));
  if (engine::ui::Text* label = m_winLabel.get()) label->SetText(engine::Format(RESULT_MASK, m_amountWin));
  RefreshState();
}

void WildWestBonusGame::StartBonusGame(int bet) {
  BeginGame(bet);
  _betConfig = nullptr;
  // The first entry with exactly this bet is used. The pointer refers into _config, so it is valid
  // only while that list stays unchanged.
  if (_config)
    for (const BetConfig& entry : _config->betConfigs)
      if (entry.bet == bet) {
        _betConfig = &entry;
        break;
      }
  if (!_betConfig) engine::Log::Error("[WildWestBonusGame] No prize table for the bet " + std::to_string(bet));
  if (WildWestHandController* hand = m_handCtrl.get()) hand->StartMotion();
  m_amountWin = 0;
  m_amountPatrons = DEF_BULLET;
  UpdateLabels();
  // Clicks stay blocked until the panel has faded in; without a canvas group they open at once.
  m_isBusy = true;
  if (engine::ui::Canvas* input = m_raycaster.get()) input->SetEnabled(true);
  m_indexClicked = 0;
  if (engine::ui::CanvasGroup* group = m_canvasGroup.get()) {
    engine::Tween fade = engine::ui::UITweens::Fade(group, 1, 1.0f);
    fade.OnComplete(engine::Action<>::Owned(this, [this] {
      // The game may have ended during the fade, and then the block set by OnClose must stay.
      if (!_closed) m_isBusy = false;
    }));
    Keep(fade);
  } else {
    m_isBusy = false;
  }
  for (auto& stripe : m_stripes)
    if (WildWestStripeController* controller = stripe.get()) controller->ResetState();
  m_lastIndexStripe = 0;
  m_indexStripe = 1;
  PlaceStripes(0);
  if (m_stripeTween) m_stripeTween.Kill();
  if (engine::ui::RectTransform* scroll = m_stripeScroll.get()) {
    // The scroll starts from 0 so that the first pass covers one full stripe step, as later passes
    // do.
    scroll->SetAnchoredPosition({0, scroll->anchoredPosition().y});
    m_stripeTween = engine::ui::UITweens::AnchorPosX(scroll, m_minOffsetX, ScrollDuration);
    m_stripeTween.SetEase(engine::Ease::Linear);
    // Each loop jumps back to the start, and ConveyorStep shifts the stripes at that moment to
    // hide the jump.
    m_stripeTween.SetLoops(-1, engine::LoopType::Restart);
    m_stripeTween.OnStepComplete(engine::Action<>::Owned(this, [this] { ConveyorStep(); }));
  }
  RefreshState();
}

// Lays the stripes out from `index` on, wrapping round. With three stripes, offsets of 980 and
// index 1, stripe 1 goes to -980, stripe 2 to 0 and stripe 0 to 980.
void WildWestBonusGame::PlaceStripes(int index) {
  const int n = static_cast<int>(m_stripes.size());
  for (int i = 0; i < n; ++i) {
    WildWestStripeController* stripe = m_stripes[static_cast<size_t>((index + i) % n)].get();
    engine::ui::RectTransform* rect = stripe ? stripe->GetRectTr() : nullptr;
    if (rect) rect->SetAnchoredPosition({m_minOffsetX + m_maxOffsetX * static_cast<float>(i), rect->anchoredPosition().y});
  }
}

// Runs at the end of each scroll pass. The stripe that has left on the left is reset and moves to
// the right end, while the others take the places where the scroll had just brought them, so the
// picture does not jump.
void WildWestBonusGame::ConveyorStep() {
  const int n = static_cast<int>(m_stripes.size());
  if (n == 0) return;
  if (WildWestStripeController* stripe = m_stripes[static_cast<size_t>(m_lastIndexStripe % n)].get())
    stripe->ResetState();
  PlaceStripes(m_indexStripe);
  m_lastIndexStripe = m_indexStripe;
  m_indexStripe = (m_indexStripe + 1) % n;
  RefreshState();
}

void WildWestBonusGame::OnBottleClicked(WildWestBottleView* bottle) {
  if (m_isBusy || _closed || !bottle || !bottle->IsWhole() || m_amountPatrons <= 0) return;
  PlayFx(shotSound.get());
  // The shot is spent before the draw, so a miss costs as much as a hit.
  m_amountPatrons -= 1;
  UpdateLabels();
  const int r = engine::Random::Range(0, 100);
  int loseChance = 0;
  // The chance to miss follows the number of hits so far, and stages beyond the list use its last
  // entry: with three entries, stage 5 reads index 2. An empty list leaves the chance at 0.
  if (_config && !_config->shotsConfig.empty())
    loseChance = _config->shotsConfig[std::min(static_cast<size_t>(std::max(_gameStage, 0)),
                                               _config->shotsConfig.size() - 1)]
                     .loseChance;
  int item = 0;
  // With a loseChance of 30, draws 0 to 29 miss and 30 to 99 hit. A hit raises the stage even if
  // its prize turns out to be 0.
  if (r >= loseChance) {
    _gameStage += 1;
    item = PrizeFor(_betConfig, engine::Random::Range(0, 100));
    if (item >= 1) {
      AddToWin(item);
      UpdateLabels();
      RemoveClothes(BonusGameRules::PickGirl1(_girl1Progress, _girl2Progress));
    }
  }
  // Blocks further shots until OnBottleAnimCompleted has judged this one.
  m_isBusy = true;
  if (WildWestHandController* hand = m_handCtrl.get()) hand->HandFire();
  if (engine::ui::Button* button = bottle->GetHandler()) button->SetInteractable(false);
  // A miss and a hit without a prize both pass 0 here.
  engine::Sequence outcome = bottle->ActivateItem(item);
  outcome.OnComplete(engine::Action<>::Owned(this, [this] { OnBottleAnimCompleted(); }));
  Keep(outcome);
  RefreshState();
}

void WildWestBonusGame::RemoveClothes(bool girl1) {
  int& progress = girl1 ? _girl1Progress : _girl2Progress;
  // Progress rises before the picture is looked up, so a missing image does not hold back the win.
  // It counts from 1, hence the index progress - 1 below.
  progress = std::min(progress + 1, ClothesCount);
  const float dy = engine::Random::Range(-ClothesFlightOffsetY, ClothesFlightOffsetY);
  auto& clothes = girl1 ? girl1Clothes : girl2Clothes;
  if (static_cast<int>(clothes.size()) < progress) return;
  engine::ui::Image* piece = clothes[static_cast<size_t>(progress - 1)].get();
  if (!piece) return;
  engine::Transform* tr = piece->transform();
  const engine::Vector3 from = tr->localPosition();
  // The first girl's clothes fly to the left, the second's to the right, with a random rise or
  // fall of up to 300.
  const engine::Vector3 to = from + engine::Vector3(girl1 ? -ClothesFlightOffsetX : ClothesFlightOffsetX, dy, 0);
  float angle = engine::Random::Range(-130.0f, 180.0f);
  if (engine::Random::Range(0.0f, 1.0f) > 0.5f) angle = -angle;
  Keep(engine::TransformTweens::LocalMove(tr, to, ClothesFlightDuration));
  Keep(engine::TransformTweens::LocalRotate(tr, {0, 0, angle}, ClothesFlightDuration));
}

void WildWestBonusGame::OnBottleAnimCompleted() {
  if (_closed) return;
  // Checked before the shots, so a last shot that undresses both girls wins instead of opening the
  // popup.
  if (BonusGameRules::IsWon(_girl1Progress, _girl2Progress)) {
    // No more shooting after a win; the take-and-exit button shown by PopWinBadges ends the game.
    m_isBusy = true;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(this);
    PopWinBadges(sequence, 0);
    Keep(sequence);
    RefreshState();
    return;
  }
  if (m_amountPatrons <= 0) {
    if (auto* windows = _windowsManager.Value())
      windows->Open(WindowsList::WildWestBonusGameWindow,
                    WindowArgs{m_amountWin, _config ? _config->continuePrice : 0, _secondLose,
                               engine::Action<bool>(engine::Bind<&WildWestBonusGame::Continue>(this)),
                               engine::Action<>(engine::Bind<&WildWestBonusGame::Lose>(this)),
                               engine::Action<>(engine::Bind<&WildWestBonusGame::TakeAndExit>(this)),
                               _config ? _config->additionalShots : 0});
    // Set after the window arguments are built, so the first popup gets false and later ones in
    // the same game get true.
    _secondLose = true;
  }
  // Without shots the block stays until Continue adds some.
  m_isBusy = m_amountPatrons <= 0;
  RefreshState();
}

void WildWestBonusGame::Continue(bool first) {
  if (_closed) return;
  m_isBusy = false;
  // True adds the configured number of shots, false adds a single one.
  m_amountPatrons += first ? (_config ? _config->additionalShots : 0) : 1;
  UpdateLabels();
}

// The base class has already read the win for payment when this runs. m_winLabel is left alone and
// keeps its last text until UpdateLabels runs again.
void WildWestBonusGame::OnClose() {
  m_isBusy = true;
  m_amountWin = 0;
}

void WildWestBonusGame::HideBonusGame(float delay) {
  HideAfter(delay, m_canvasGroup.get(), 1.0f, [this] {
    auto restore = [](std::vector<engine::Ref<engine::ui::Image>>& clothes, const std::vector<engine::Vector3>& at,
                      size_t i) {
      if (i >= clothes.size() || i >= at.size()) return;
      if (engine::ui::Image* piece = clothes[i].get()) {
        // A flight still under way would carry the piece off again after the reset, so its tweens
        // are killed first.
        engine::Tweens::Kill(piece->transform());
        piece->transform()->SetPosition(at[i]);
        piece->transform()->SetLocalRotation(engine::Quaternion::identity());
      }
    };
    for (size_t i = 0; i < static_cast<size_t>(ClothesCount); ++i) {
      restore(girl1Clothes, girl1ClothesPos, i);
      restore(girl2Clothes, girl2ClothesPos, i);
    }
    if (WildWestHandController* hand = m_handCtrl.get()) hand->StopMotion();
    if (engine::ui::Canvas* input = m_raycaster.get()) input->SetEnabled(false);
    if (m_stripeTween) m_stripeTween.Kill();
    // The empty handle makes later checks of m_stripeTween see that no conveyor is running.
    m_stripeTween = engine::Tween();
  });
}

void WildWestBonusGame::RefreshState() {
  engine::ui::Text* text = stateText.get();
  if (!text) return;
  text->SetText(Words("BonusGame/SHOTS_AND_WIN", {m_amountPatrons, m_amountWin}) + "\n" + GirlsState());
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames

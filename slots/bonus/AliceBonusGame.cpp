/*
 * Runs a bonus game of two wheels: the big one gives an amount, the small one a piece of clothing
 * or a loss. StartBonusGame fills and shuffles the wheels, and OnSpinClicked draws both results
 * before anything turns, so the rotation merely shows them. OnCompleteRotation then pays the
 * amount and either opens the lose window, starts the next stage or plays the win. _spinning,
 * _closed and the spin button's state keep spins from overlapping, and _gameStage picks the lose
 * chance and the price to continue.
 */
#include "slots/bonus/AliceBonusGame.h"

#include <algorithm>

#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"
#include "slots/bonus/BonusGameRules.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

using GameCore::UI::WindowSystem::WindowArgs;
using GameCore::UI::WindowSystem::WindowsList;

std::string ToString(SmallCircleItem item) {
  switch (item) {
    case SmallCircleItem::Dress1: return "Dress1";
    case SmallCircleItem::Dress2: return "Dress2";
    case SmallCircleItem::Lose: return "Lose";
  }
  return std::to_string(static_cast<int>(item));
}

// An unknown bet falls back to the first entry, so null comes back only for an empty list. The
// pointer leads into the configuration and is valid as long as that is unchanged.
const BigCircleItemsConfig* AliceBonusGameConfig::ItemsFor(int bet) const {
  for (const BigCircleItemsConfig& entry : bigCircleItemsConfigs)
    if (entry.bet == bet) return &entry;
  engine::Log::Error("[AliceBonusGame] No big wheel for the bet " + std::to_string(bet) + ": the first entry is used");
  return bigCircleItemsConfigs.empty() ? nullptr : &bigCircleItemsConfigs.front();
}

// Reads the wheel as last set up, so it is 0 until SetUpWheels has run.
int AliceBonusGame::LargestAmount() const {
  return _bigCircleItems.empty() ? 0 : *std::max_element(_bigCircleItems.begin(), _bigCircleItems.end());
}

void AliceBonusGame::Awake() {
  if (Managers::Configs::ConfigManager* configs = _configManager.Value())
    _config = configs->TryGetConfig<AliceBonusGameConfig>(AliceBonusGameConfig::ConfigName);
  if (!_config) {
    engine::Log::Error("[AliceBonusGame] No configuration AliceBonusGameConfig");
    // An empty configuration lets the game still run: the wheel is then padded with zeros, the
    // lose chance is 0 and continuing costs 0.
    _config = std::make_shared<AliceBonusGameConfig>();
  }
  Initialize(nullptr);
}

void AliceBonusGame::Initialize(engine::ui::RectTransform*) {
  if (engine::ui::Button* spin = m_spinButton.get()) {
    spin->onClick().AddListener(engine::Bind<&AliceBonusGame::OnSpinClicked>(this));
    // Locked until StartBonusGame has faded the game in.
    spin->SetInteractable(false);
  }
  if (engine::ui::Button* take = takeAndExitButton.get()) {
    take->onClick().AddListener(engine::Bind<&AliceBonusGame::TakeAndExit>(this));
    // Hidden both by scale and by being inactive, so showing it takes undoing both.
    take->transform()->SetLocalScale({0, 0, 0});
    take->gameObject()->SetActive(false);
  }
  if (engine::ui::Image* badge = winImage.get()) badge->transform()->SetLocalScale({0, 0, 0});
  if (AliceCircleRotator* rotator = m_rotator.get()) {
    rotator->Initialize();
    rotator->CompletedRotaion += engine::Bind<&AliceBonusGame::OnCompleteRotation>(this);
  }
  if (engine::ParticleSystem* lights = m_backgroundLights.get()) lights->Stop();
  RefreshState();
}

// The buttons and the rotator hold handlers bound to this object, so they are removed here before
// it goes.
void AliceBonusGame::OnDestroy() {
  ClothesBonusGame::OnDestroy();
  if (engine::ui::Button* spin = m_spinButton.get()) spin->onClick().RemoveAllListeners();
  if (engine::ui::Button* take = takeAndExitButton.get()) take->onClick().RemoveAllListeners();
  if (AliceCircleRotator* rotator = m_rotator.get())
    rotator->CompletedRotaion -= engine::Bind<&AliceBonusGame::OnCompleteRotation>(this);
}

void AliceBonusGame::SetPlayModeParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles,
                                          bool state) {
  for (const auto& particle : particles)
    if (engine::ParticleSystem* system = particle.get()) {
      if (state)
        system->Play();
      else
        system->Stop();
    }
}

void AliceBonusGame::StartBonusGame(int bet) {
  // The bet is handed over before SetUpWheels, which chooses the amounts by _bet.
  BeginGame(bet);
  _spinning = false;
  SetPlayModeParticles(m_borderParticles, false);
  if (engine::ui::Canvas* input = m_raycaster.get()) input->SetEnabled(true);
  SetUpWheels();
  if (engine::ui::Image* background = m_background.get()) background->gameObject()->SetActive(true);
  if (engine::ui::CanvasGroup* group = m_canvasGroup.get()) {
    engine::Tween fade = engine::ui::UITweens::Fade(group, 1, 1.0f);
    // Spinning is allowed only after the one-second fade; without a canvas group there is nothing
    // to wait for and the button is freed at once below.
    fade.OnComplete(engine::Action<>::Owned(this, [this] {
      if (engine::ParticleSystem* lights = m_backgroundLights.get()) lights->Play();
      if (engine::ui::Button* spin = m_spinButton.get()) spin->SetInteractable(true);
    }));
    Keep(fade);
  } else if (engine::ui::Button* spin = m_spinButton.get()) {
    spin->SetInteractable(true);
  }
  RefreshState();
}

void AliceBonusGame::SetUpWheels() {
  SystemRandom random;
  // Three pieces for each girl and a single loss. The shares do not set the odds, as OnSpinClicked
  // decides on a loss by the configured chance and then looks for a fitting segment.
  _smallCircleItems = {SmallCircleItem::Dress1, SmallCircleItem::Dress1, SmallCircleItem::Dress1,
                       SmallCircleItem::Dress2, SmallCircleItem::Dress2, SmallCircleItem::Dress2,
                       SmallCircleItem::Lose};
  ShuffleByKeys(_smallCircleItems, random);
  const BigCircleItemsConfig* entry = _config ? _config->ItemsFor(_bet) : nullptr;
  _bigCircleItems = entry ? entry->items : std::vector<int>{};
  // A drawn segment needs an amount: short lists are padded with 0.
  if (_bigCircleItems.size() < 6) {
    engine::Log::Error("[AliceBonusGame] The big wheel has fewer than six amounts");
    _bigCircleItems.resize(6, 0);
  }
  // Cut before the shuffle, so with a longer list it is the amounts at its end that never get onto
  // the wheel.
  if (_bigCircleItems.size() > Segments) _bigCircleItems.resize(Segments);
  ShuffleByKeys(_bigCircleItems, random);
  // Labels beyond the last amount are emptied, so no text from an earlier game stays on them.
  for (size_t i = 0; i < m_bigCircleLabels.size(); ++i)
    if (engine::ui::Text* label = m_bigCircleLabels[i].get())
      label->SetText(i < _bigCircleItems.size() ? "$" + std::to_string(_bigCircleItems[i]) : "");
  for (size_t i = 0; i < smallCircleIcons.size() && i < _smallCircleItems.size(); ++i)
    if (engine::ui::Image* icon = smallCircleIcons[i].get()) {
      const SmallCircleItem kind = _smallCircleItems[i];
      icon->SetSprite(kind == SmallCircleItem::Dress1   ? dress1Sprite.get()
                      : kind == SmallCircleItem::Dress2 ? dress2Sprite.get()
                                                        : loseSprite.get());
    }
  std::string small = "SMALL: ";
  for (SmallCircleItem item : _smallCircleItems) small += ToString(item) + " | ";
  engine::Log::Info(small);
  std::string big = "BIG: ";
  for (int amount : _bigCircleItems) big += std::to_string(amount) + " | ";
  engine::Log::Info(big);
}

// Stages past the end of the list use its last entry: with three entries, stages 0, 1 and 2 take
// their own and stage 5 takes the third.
const AliceBonusSpinConfig* AliceBonusGame::StageEntry() const {
  if (!_config || _config->aliceBonusSpinConfigs.empty()) return nullptr;
  const auto& entries = _config->aliceBonusSpinConfigs;
  return &entries[std::min(static_cast<size_t>(std::max(_gameStage, 0)), entries.size() - 1)];
}

int AliceBonusGame::ContinuePrice() const {
  if (!_config || _config->aliceBonusSpinConfigs.empty()) return 0;
  const auto& entries = _config->aliceBonusSpinConfigs;
  // One entry behind StageEntry, since _gameStage counts the spins that did not lose: with three
  // entries, a loss at stage 0 or 1 costs the first price, at stage 2 the second and at stage 5
  // the third.
  const int index = std::min(static_cast<int>(entries.size()), _gameStage) - 1;
  return entries[static_cast<size_t>(std::max(index, 0))].continuePrice;
}

void AliceBonusGame::OnSpinClicked() {
  if (_closed || _spinning) return;
  engine::ui::Button* spin = m_spinButton.get();
  // A click can also arrive while the button is locked between stages, when _spinning is already
  // false.
  if (spin && !spin->interactable()) return;
  _spinning = true;
  if (spin) spin->SetInteractable(false);
  PlayFx(spinSound.get());
  // Drawn from the first six segments, 0 to 5; SetUpWheels pads the list so that these exist.
  _bigCircleResult = engine::Random::Range(0, 6);
  const int r = engine::Random::Range(0, 100);
  const AliceBonusSpinConfig* entry = StageEntry();
  const int loseChance = entry ? entry->loseChance : 0;
  // r runs from 0 to 99, so a chance of 30 loses on 0 to 29. A chance of 0 never loses and 100
  // always does.
  if (r < loseChance) {
    // If no such segment were found, the index would equal the list's size, which
    // OnCompleteRotation also treats as a loss.
    auto lose = std::find(_smallCircleItems.begin(), _smallCircleItems.end(), SmallCircleItem::Lose);
    _smallCircleResult = static_cast<int>(lose - _smallCircleItems.begin());
  } else {
    // The stage moves on at the draw, not when the wheels stop, and a losing spin leaves it where
    // it was.
    _gameStage += 1;
    const bool girl1 = BonusGameRules::PickGirl1(_girl1Progress, _girl2Progress);
    _smallCircleResult = GetRandomDressId(girl1);
  }
  // Without a rotator the result is handled at once, so the game can go on without the animation.
  if (AliceCircleRotator* rotator = m_rotator.get())
    rotator->StartRotation(_bigCircleResult, _smallCircleResult);
  else
    OnCompleteRotation();
  RefreshState();
}

// Answers the index of a segment, not the piece: if the wanted kind sits at 1, 4 and 6, one of
// these is returned with equal chance.
int AliceBonusGame::GetRandomDressId(bool girl1) {
  const SmallCircleItem wanted = girl1 ? SmallCircleItem::Dress1 : SmallCircleItem::Dress2;
  std::vector<int> indices;
  for (size_t i = 0; i < _smallCircleItems.size(); ++i)
    if (_smallCircleItems[i] == wanted) indices.push_back(static_cast<int>(i));
  if (indices.empty()) return 0;
  return indices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(indices.size())))];
}

// The caption shown here stays until HideBonusGame turns it off; OnClose clears only the amount.
void AliceBonusGame::SetWinTotal(int value) {
  _winTotal = value;
  if (engine::ui::Text* label = m_amountLifeLabel.get()) label->SetText("$" + std::to_string(value));
  if (engine::ui::Text* caption = winText.get()) caption->gameObject()->SetActive(true);
}

void AliceBonusGame::OnCompleteRotation() {
  // The game may have been closed while the wheels were turning; nothing may be paid then.
  if (_closed) return;
  _spinning = false;
  PlayFx(magicSound.get());
  SetPlayModeParticles(m_borderParticles, true);
  const size_t big = static_cast<size_t>(_bigCircleResult);
  // Added before the small wheel is looked at, so the total shown in the lose window includes the
  // amount of the losing spin.
  AddToWin(big < _bigCircleItems.size() ? _bigCircleItems[big] : 0);
  const size_t small = static_cast<size_t>(_smallCircleResult);
  const SmallCircleItem kind = small < _smallCircleItems.size() ? _smallCircleItems[small] : SmallCircleItem::Lose;
  if (kind == SmallCircleItem::Lose) {
    RefreshState();
    // The window gets _secondLose before it is set below, so the first loss passes false and a
    // later one true. The button stays locked meanwhile; play goes on only through one of the
    // three callbacks.
    if (auto* windows = _windowsManager.Value())
      windows->Open(WindowsList::AliceBonusGameWindow,
                    WindowArgs{_winTotal, ContinuePrice(), _secondLose,
                               engine::Action<>(engine::Bind<&AliceBonusGame::Continue>(this)),
                               engine::Action<>(engine::Bind<&AliceBonusGame::Lose>(this)),
                               engine::Action<>(engine::Bind<&AliceBonusGame::TakeAndExit>(this))});
    _secondLose = true;
    return;
  }
  const bool girl1 = kind == SmallCircleItem::Dress1;
  auto& clothes = girl1 ? girl1Clothes : girl2Clothes;
  int& progress = girl1 ? _girl1Progress : _girl2Progress;
  // The piece is picked by the progress before it is raised: at progress 0, piece 0 is tinted for
  // half a second and faded over one second, and the progress becomes 1. A missing image leaves
  // the sequence empty but the progress still counts.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  if (progress >= 0 && static_cast<size_t>(progress) < clothes.size())
    if (engine::ui::Image* piece = clothes[static_cast<size_t>(progress)].get()) {
      sequence.Append(engine::ui::UITweens::ToColor(piece, highlightColor, 0.5f));
      sequence.Append(engine::ui::UITweens::Fade(piece, 0, 1.0f));
    }
  progress = std::min(progress + 1, ClothesCount);
  // The win animation starts at once, beside the fading piece, while the next stage waits for that
  // fade to end. A won game skips the step that would free the spin button.
  if (BonusGameRules::IsWon(_girl1Progress, _girl2Progress))
    WinSequence();
  else
    sequence.AppendCallback(engine::Action<>::Owned(this, [this] { PrepearStageThrowFade(); }));
  Keep(sequence);
  RefreshState();
}

void AliceBonusGame::PrepearStageThrowFade() {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  // Gives the player two seconds to see the result before the border lights stop and the button is
  // freed.
  sequence.SetDelay(2.0f);
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] { SetPlayModeParticles(m_borderParticles, false); }));
  sequence.OnComplete(engine::Action<>::Owned(this, [this] {
    // The game may have been closed during the delay, and the button must then stay locked.
    if (_closed) return;
    if (engine::ui::Button* spin = m_spinButton.get()) spin->SetInteractable(true);
    RefreshState();
  }));
  Keep(sequence);
}

// The stage did not move on the lost spin, so the next spin has the same lose chance as the lost
// one.
void AliceBonusGame::Continue() {
  if (_closed) return;
  PrepearStageThrowFade();
}

void AliceBonusGame::WinSequence() {
  if (engine::ParticleSystem* lights = m_backgroundLights.get()) lights->Stop();
  SetPlayModeParticles(m_borderParticles, false);
  // The fades are all inserted at time 0 and run side by side; the badges are given 0.5, the
  // length of those fades. HideBonusGame restores what is faded here.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  if (engine::ui::Image* border = borderImage.get()) sequence.Insert(0, engine::ui::UITweens::Fade(border, 0, 0.5f));
  if (engine::ui::CanvasGroup* wheels = wheelCanvasGroup.get())
    sequence.Insert(0, engine::ui::UITweens::Fade(wheels, 0, 0.5f));
  if (engine::ui::CanvasGroup* spin = spinButtonCanvasGroup.get())
    sequence.Insert(0, engine::ui::UITweens::Fade(spin, 0, 0.5f));
  PopWinBadges(sequence, 0.5f);
  Keep(sequence);
}

void AliceBonusGame::OnClose() {
  _spinning = false;
  // Set directly because SetWinTotal would write "$0" and show the caption again.
  _winTotal = 0;
  if (engine::ui::Text* label = m_amountLifeLabel.get()) label->SetText("");
  if (engine::ParticleSystem* lights = m_backgroundLights.get()) lights->Stop();
  SetPlayModeParticles(m_borderParticles, false);
  if (engine::ui::Button* spin = m_spinButton.get()) spin->SetInteractable(false);
}

void AliceBonusGame::HideBonusGame(float delay) {
  // Puts back what the game changed, so the next one starts with visible wheels, button and
  // clothes. It is handed over as a callback rather than run here, because resetting at once would
  // bring the faded parts back into view.
  HideAfter(delay, m_canvasGroup.get(), 0.5f, [this] {
    if (engine::ui::Image* background = m_background.get()) background->gameObject()->SetActive(false);
    if (engine::ui::Canvas* input = m_raycaster.get()) input->SetEnabled(false);
    // Only the alpha is reset, since the border's own colour was never changed.
    if (engine::ui::Image* border = borderImage.get()) border->SetColor(border->color().WithAlpha(1));
    if (engine::ui::CanvasGroup* wheels = wheelCanvasGroup.get()) wheels->SetAlpha(1);
    if (engine::ui::CanvasGroup* spin = spinButtonCanvasGroup.get()) spin->SetAlpha(1);
    if (engine::ui::Text* caption = winText.get()) caption->gameObject()->SetActive(false);
    // The clothes need their colour as well as their alpha, because the highlight had tinted them.
    for (auto* clothes : {&girl1Clothes, &girl2Clothes})
      for (auto& piece : *clothes)
        if (engine::ui::Image* image = piece.get()) image->SetColor(defaultColor.WithAlpha(1));
  });
}

// Rebuilds the whole text from the current state, so it must be called after each change that the
// text should show.
void AliceBonusGame::RefreshState() {
  engine::ui::Text* text = stateText.get();
  if (!text) return;
  // What each segment of the wheels gives.
  std::string big, small;
  // The separator goes before every amount but the first: 50 and 100 give "$50 | $100".
  for (size_t i = 0; i < _bigCircleItems.size(); ++i) big += (i ? " | $" : "$") + std::to_string(_bigCircleItems[i]);
  for (size_t i = 0; i < _smallCircleItems.size(); ++i) {
    static const char* const segments[] = {"BonusGame/SEGMENT_GIRL_1", "BonusGame/SEGMENT_GIRL_2", "BonusGame/SEGMENT_LOSE"};
    // The enum's value is the index, so the names above must keep its order; a value past the last
    // name reads as a loss.
    const size_t kind = static_cast<size_t>(_smallCircleItems[i]);
    small += (i ? " | " : "") + Words(kind < 3 ? segments[kind] : "BonusGame/SEGMENT_LOSE");
  }
  std::string state = Words("BonusGame/BIG_WHEEL", {big}) + "\n" + Words("BonusGame/SMALL_WHEEL", {small}) + "\n" +
                      GirlsState() + "\n" + Words("BonusGame/WIN_SO_FAR", {_winTotal});
  if (_spinning) state += "\n" + Words("BonusGame/WHEELS_TURN");
  text->SetText(state);
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames

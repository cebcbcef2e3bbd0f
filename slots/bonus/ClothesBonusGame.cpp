/*
 * Keeps the money and the life cycle of a two-girl undressing game, while the derived class draws
 * prizes and moves pictures. BeginGame opens a game, AddToWin counts paying steps and raises the
 * win held by the derived class, and TakeAndExit or Lose reports a result and then goes through
 * Close. HideAfter takes the panel off screen later. The _closed flag lets a game end once, and
 * tweens handed to Keep stay listed until KillTweens stops them at the next start or on
 * destruction.
 */
#include "slots/bonus/ClothesBonusGame.h"

#include <algorithm>
#include <string>

#include "framework/audio/ClipType.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"
#include "slots/bonus/BonusGameRules.h"
#include "slots/controller/Slot5x3Controller.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

std::string ClothesBonusGame::Words(const std::string& term, const std::vector<engine::FormatArg>& arguments) {
  return engine::FormatComposite(engine::LocalizationManager::GetTranslation(term), arguments);
}

std::string ClothesBonusGame::GirlsState() const {
  std::string state = Words("BonusGame/CLOTHES_OFF", {_girl1Progress, _girl2Progress, ClothesCount});
  if (BonusGameRules::IsWon(_girl1Progress, _girl2Progress)) state += "\n" + Words("BonusGame/BOTH_UNDRESSED");
  return state;
}

int ClothesBonusGame::MaxWin() const { return BonusGameRules::MaxWin(LargestAmount(), _payingSteps, _payLimit); }

// Progress, stage and the second-loss flag are not cleared here: a new game relies on Close having
// reset them when the last one ended.
void ClothesBonusGame::BeginGame(int bet) {
  KillTweens();
  _bet = bet;
  _payLimit = BonusGameRules::PayLimit(bet, Slot5x3Controller::BetLines);
  _payingSteps = 0;
  _closed = false;
}

// The step counts even when the limit cuts its amount. With a limit of 500, a sum of 550 is stored
// and returned as 500.
int ClothesBonusGame::AddToWin(int amount) {
  ++_payingSteps;
  const int sum = BonusGameRules::AddWin(Win(), amount);
  if (sum > _payLimit)
    engine::Log::Warning(std::string(LogTag()) + " The win stops at the pay limit of $" +
                         std::to_string(_payLimit));
  SetWin(std::min(sum, _payLimit));
  return Win();
}

void ClothesBonusGame::TakeAndExit() {
  if (_closed) return;
  // Read before Close, which clears the step count behind MaxWin and lets the derived class zero
  // its win.
  const int win = std::min(Win(), MaxWin());
  if (win < Win())
    engine::Log::Warning(std::string(LogTag()) + " The claim of $" + std::to_string(Win()) +
                         " was cut to the largest win of the game, $" + std::to_string(win));
  if (ResultCallback) ResultCallback.InvokeIfAlive(win);
  Close();
  BonusGameCompletedEvent.Invoke(win);
}

void ClothesBonusGame::Lose() {
  if (_closed) return;
  if (ResultCallback) ResultCallback.InvokeIfAlive(0);
  Close();
  BonusGameCompletedEvent.Invoke(0);
}

void ClothesBonusGame::Close() {
  _closed = true;
  _girl1Progress = 0;
  _girl2Progress = 0;
  _gameStage = 0;
  _secondLose = false;
  _payingSteps = 0;
  for (engine::Transform* badge : {takeAndExitButton ? takeAndExitButton->transform() : nullptr,
                                   winImage ? winImage->transform() : nullptr})
    if (badge) Keep(engine::TransformTweens::Scale(badge, 0.0f, 0.5f));
  // OnClose runs before RefreshState so that the text is built from values the derived class has
  // already reset.
  OnClose();
  RefreshState();
}

void ClothesBonusGame::KillTweens() {
  for (engine::Tween& tween : _tweens)
    if (tween) tween.Kill();
  _tweens.clear();
}

void ClothesBonusGame::PlayFx(const engine::AudioClip* clip) {
  if (!clip) return;
  if (GameCore::Audio::IAudioManager* audio = _audioManager.Value())
    audio->PlayOneShot(clip, GameCore::Audio::ClipType::Fx);
}

void ClothesBonusGame::PopWinBadges(engine::Sequence& sequence, float at) {
  // Only a won game offers take-and-exit outside the lose popup.
  if (engine::ui::Button* take = takeAndExitButton.get()) take->gameObject()->SetActive(true);
  for (engine::Transform* badge : {takeAndExitButton ? takeAndExitButton->transform() : nullptr,
                                   winImage ? winImage->transform() : nullptr})
    if (badge) {
      // With `at` 0 the badge reaches 1.3 at 0.5 s and settles at 1 by 0.7 s.
      sequence.Insert(at, engine::TransformTweens::Scale(badge, 1.3f, 0.5f));
      sequence.Insert(at + 0.5f, engine::TransformTweens::Scale(badge, 1.0f, 0.2f));
    }
}

void ClothesBonusGame::HideAfter(float delay, engine::ui::CanvasGroup* group, float fadeSeconds,
                                 std::function<void()> restore) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  // A negative delay counts as none.
  sequence.AppendInterval(std::max(delay, 0.0f));
  if (group) sequence.Append(engine::ui::UITweens::Fade(group, 0, fadeSeconds));
  sequence.OnComplete(engine::Action<>::Owned(this, [this, restore = std::move(restore)] {
    if (engine::ui::Button* take = takeAndExitButton.get()) {
      take->transform()->SetLocalScale({0, 0, 0});
      take->gameObject()->SetActive(false);
    }
    if (engine::ui::Image* badge = winImage.get()) badge->transform()->SetLocalScale({0, 0, 0});
    if (restore) restore();
    // Raised last, so listeners find the badges hidden and the restore already done.
    BonusGameHidedEvent.Invoke();
  }));
  Keep(sequence);
}

void ClothesBonusGame::OnDestroy() { KillTweens(); }

}  // namespace Tavrin::MiniGames::Slots::BonusGames

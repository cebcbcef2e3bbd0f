/*
 * Plays the counting show, then the chest, and hands the reward action on to the chest popup. Init
 * reads the arguments and StartCounting lays the whole show out in advance on one sequence, ending
 * in ShowChest. Continue, Close and Back all meet in OnContinue, which may also run before the
 * counting is over.
 */
#include "hotel/windows/AdsRewardWindow.h"

#include <string>

#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Windows {

using GameCore::UI::WindowSystem::ArgAt;
using GameCore::UI::WindowSystem::WindowsList;

void AdsRewardWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                           const GameCore::UI::WindowSystem::WindowArgs& args) {
  _wManager = winManager;
  // A negative limit becomes 0: no round is played and the chest follows after the wait alone.
  if (const int* limit = ArgAt<int>(args, 0)) _adsWatchesLimit = std::max(0, *limit);
  else if (!args.empty()) engine::Log::Warning("[AdsRewardWindow] the limit argument is not an int; read as absent");
  // A missing second argument is accepted silently; only one of the wrong type is logged. Either
  // way the action stays empty.
  if (args.size() >= 2) {
    if (const auto* action = ArgAt<engine::Action<>>(args, 1)) _onPlayerRewarded = *action;
    else engine::Log::Warning("[AdsRewardWindow] the reward argument is not an action; read as absent");
  }
  StartCounting();
}

void AdsRewardWindow::StartCounting() {
  engine::ui::Text* counter = animatedCounter.get();
  if (counter) {
    engine::Color color = counter->color();
    color.a = counterStartFade;
    counter->SetColor(color);
    counter->transform()->SetLocalScale({counterStartScale, counterStartScale, counterStartScale});
  }
  if (engine::ui::Text* t = counterText.get()) t->SetText(engine::Format(counterTemplate, 0, _adsWatchesLimit));
  // Taken before any tween moves the number, so each round can start again from the same place.
  const engine::Vector3 startPosition = counter ? counter->transform()->localPosition() : engine::Vector3{};
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  const float d = counterAnimationDuration;
  for (int round = 1; round <= _adsWatchesLimit; ++round) {
    // Rounds run back to back: with 0.65 seconds each, round 3 starts at 1.3.
    const float at = static_cast<float>(round - 1) * d;
    // Every round first undoes what the last one did to the number's fade, scale and position. The
    // round and the start position are captured by value because the callback runs long after the
    // loop.
    sequence.InsertCallback(at, engine::Action<>::Owned(this, [this, round, startPosition] {
      engine::ui::Text* number = animatedCounter.get();
      if (!number) return;
      number->SetText(std::to_string(round));
      engine::Color color = number->color();
      color.a = counterStartFade;
      number->SetColor(color);
      number->transform()->SetLocalScale({counterStartScale, counterStartScale, counterStartScale});
      number->transform()->SetLocalPosition(startPosition);
    }));
    if (counter) {
      sequence.Insert(at, engine::ui::UITweens::Fade(counter, counterEndFade, d));
      sequence.Insert(at, engine::TransformTweens::Scale(counter->transform(), counterEndScale, d));
      if (engine::Transform* end = endTransform.get())
        sequence.Insert(at, engine::TransformTweens::Move(counter->transform(), end->position(), d));
    }
    // The icon grows in the last quarter of the round, from 0.4875 to 0.65 seconds in the first
    // one, as the number arrives.
    if (engine::Transform* icon = adVideoIcon.get())
      sequence.Insert(at + 0.75f * d, engine::TransformTweens::Scale(icon, adIconEndScale, 0.25f * d));
    // The progress text changes only when the round has ended, so it shows finished rounds.
    sequence.InsertCallback(at + d, engine::Action<>::Owned(this, [this, round] {
      if (engine::ui::Text* t = counterText.get()) t->SetText(engine::Format(counterTemplate, round, _adsWatchesLimit));
    }));
  }
  // Five rounds of 0.65 seconds end at 3.25; with a wait of 0.75 the chest appears at 4 seconds.
  const float counted = static_cast<float>(_adsWatchesLimit) * d;
  if (engine::Transform* icon = adVideoIcon.get())
    sequence.Insert(counted, engine::TransformTweens::Scale(icon, adIconStartScale, 0.25f * d));
  // The icon shrinks back while the wait runs.
  sequence.InsertCallback(counted + waitInterval, engine::Bind<&AdsRewardWindow::ShowChest>(this));
}

void AdsRewardWindow::ShowChest() {
  if (engine::GameObject* o = adAnimationContent.get()) o->SetActive(false);
  if (engine::GameObject* o = boosterAnimationContent.get()) o->SetActive(true);
  // The button gets its listener only here, when the chest part is shown.
  if (engine::ui::Button* b = continueButton.get()) b->onClick().AddListener(engine::Bind<&AdsRewardWindow::OnContinue>(this));
  if (engine::Transform* box = boxTransform.get()) {
    box->SetLocalScale({boxStartScale, boxStartScale, boxStartScale});
    engine::TransformTweens::Scale(box, boxEndScale, boxScaleDuration).SetEase(engine::Ease::OutBack).SetTarget(this);
  }
}

void AdsRewardWindow::OnContinue() {
  // Several ways of closing lead here, and a second pass would open another popup with the same
  // reward action.
  if (_continued) return;
  _continued = true;
  // The base version is named explicitly: a plain Close() would come back to this method and stop
  // at the flag, leaving the window open.
  AnimatedWindow::Close();
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowsManager.Value();
  // The manager passed to Init stands in when the registry has none.
  if (!windows) windows = _wManager;
  if (windows) windows->Open(WindowsList::BoosterPopup, {ChestContainer, 1, -1, _onPlayerRewarded});
}

void AdsRewardWindow::Close() { OnContinue(); }

void AdsRewardWindow::Back() { OnContinue(); }

void AdsRewardWindow::OnDestroy() {
  if (engine::ui::Button* b = continueButton.get()) b->onClick().RemoveAllListeners();
  AnimatedWindow::OnDestroy();
}

}  // namespace UI::Windows

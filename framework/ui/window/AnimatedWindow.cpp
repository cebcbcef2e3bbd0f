/*
 * Runs the pop-in and pop-out as tween sequences whose completion callbacks do the remaining work.
 * Start stores the rect transform and the backdrop before it calls Appear, which depends on both.
 * Close and Back share one route through Disappear, and UIWindow::Close is reached only when that
 * sequence completes.
 */
#include "framework/ui/window/AnimatedWindow.h"

#include "framework/ui/window/WindowBack.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace GameCore::UI::WindowSystem {

void AnimatedWindow::Start() {
  if (WindowBack* bar = back.get()) {
    _fader = bar->GetComponentInChildren<engine::ui::Image>();
    if (engine::ui::Image* fader = _fader.get()) fader->gameObject()->SetActive(false);
  }
  _rectTransform = rectTransform();
  _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  Appear();
}

void AnimatedWindow::Appear(engine::Action<> callback) {
  // Before Start has stored the transform, a call does nothing and its callback is dropped.
  if (!_rectTransform) return;
  _rectTransform->SetLocalScale(engine::Vector3(startScale, startScale, startScale));
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // OutBack carries the scale slightly past 1 before it settles there.
  sequence.Insert(0, engine::TransformTweens::Scale(_rectTransform, 1.f, animationDuration).SetEase(engine::Ease::OutBack));
  sequence.SetTarget(this);
  sequence.OnComplete(engine::Action<>::Owned(this, [this, callback] {
    engine::ui::Image* fader = _fader.get();
    if (!fader) return;
    fader->gameObject()->SetActive(true);
    engine::ui::UITweens::Fade(fader, endFade, fadeDuration);
    if (callback) callback();
    OnAppear();
  }));
}

void AnimatedWindow::Disappear(bool closeOnComplete, engine::Action<> callback) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (engine::ui::Image* fader = _fader.get()) fader->gameObject()->SetActive(false);
  sequence.Insert(0, engine::TransformTweens::Scale(transform(), startScale, animationDuration).SetEase(engine::Ease::InSine));
  sequence.SetTarget(this);
  sequence.OnComplete(engine::Action<>::Owned(this, [this, closeOnComplete, callback] {
    // The base version is named explicitly because the virtual Close would start another
    // Disappear, and so on without end.
    if (closeOnComplete) UIWindow::Close();
    if (callback) callback();
  }));
}

void AnimatedWindow::Close() { Disappear(true); }

void AnimatedWindow::Back() { Disappear(true); }

}  // namespace GameCore::UI::WindowSystem

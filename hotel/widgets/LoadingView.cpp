/*
 * Shows and hides the purchase overlay as the purchase signals come in, and turns its icon each
 * frame while `_isLoading` is set. Returning to or leaving the app also starts a delayed hide, so
 * the overlay goes even if no end signal arrives.
 */
#include "hotel/widgets/LoadingView.h"

#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/loop/Time.h"

namespace UI {

void LoadingView::Start() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::IapStartedSignal>(bus,
                                                      engine::Action<>(engine::Bind<&LoadingView::ActivateLoading>(this)));
  _subscriptions.Subscribe<Signals::IapEndedSignal>(bus,
                                                    engine::Action<>(engine::Bind<&LoadingView::DeactivateLoading>(this)));
}

void LoadingView::OnDisable() { _subscriptions.Clear(); }

void LoadingView::ActivateLoading() {
  // Offline the flag stays false too, so Update leaves the icon still.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
  _isLoading = true;
  if (engine::GameObject* bg = background.get()) bg->SetActive(true);
}

void LoadingView::DeactivateLoading() {
  _isLoading = false;
  if (engine::GameObject* bg = background.get()) bg->SetActive(false);
}

void LoadingView::Update() {
  if (!_isLoading) return;
  // Scaling by the frame time keeps the speed independent of frame rate: 180 degrees per second
  // turns 3 degrees in a 1/60 s frame.
  if (engine::ui::Image* icon = loadingIcon.get())
    icon->transform()->Rotate({0, 0, rotationSpeed * engine::Time::deltaTime()});
}

void LoadingView::OnApplicationPause(bool paused) { StartCoroutine(DeactivateLater(paused)); }

engine::Routine LoadingView::DeactivateLater(bool paused) {
  // On the way out one frame is awaited before the timer starts.
  if (paused) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(delayTimer);
  DeactivateLoading();
}

}  // namespace UI

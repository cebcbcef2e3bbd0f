/*
 * Turns the icon every frame and leads the signal and the timed close into Close, which takes
 * effect once. Start makes the subscription, and both closing and destruction drop it.
 */
#include "framework/ui/windows/LoadingViewWindow.h"

#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::UI::WindowSystem {

void LoadingViewWindow::Start() {
  subscriptions_.Subscribe<Signals::IapEndedSignal>(_signalSystem.Value(),
                                                    engine::Bind<&LoadingViewWindow::Close>(this));
}

void LoadingViewWindow::Update() {
  // Scaling by frame time keeps the speed independent of frame rate: -270 over 0.02 seconds is
  // -5.4 degrees.
  if (engine::ui::Image* icon = loadingIcon.get())
    icon->transform()->Rotate(engine::Vector3(0, 0, rotationSpeed * engine::Time::deltaTime()));
}

void LoadingViewWindow::OnApplicationPause(bool pauseStatus) {
  engine::Log::Info(std::string("[OnApplicationPause] pauseStatus = ") + (pauseStatus ? "True" : "False"));
  // Each pause or resume starts another coroutine without stopping earlier ones; the first to
  // finish closes the window and closed_ makes the rest harmless.
  StartCoroutine(CloseAfterDelay(pauseStatus));
}

engine::Routine LoadingViewWindow::CloseAfterDelay(bool pauseStatus) {
  if (pauseStatus) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds(delayTimer);
  Close();
}

void LoadingViewWindow::Close() {
  // The signal, the delayed close and the bar may all ask; the first one closes.
  if (closed_) return;
  UIWindow::Close();
  closed_ = true;
  Unsubscribe();
}

void LoadingViewWindow::OnDestroy() { Unsubscribe(); }

void LoadingViewWindow::Unsubscribe() { subscriptions_.Clear(); }

}  // namespace GameCore::UI::WindowSystem

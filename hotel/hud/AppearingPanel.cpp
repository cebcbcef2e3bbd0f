/*
 * Turns zoom, upgrade mode, inspection and window signals into the slides of AppearingItem. Start
 * subscribes to the signals and plays the first slide in; after that the handlers call Disappear
 * when a state begins and Appear when it ends. OnDestroy drops the subscriptions.
 */
#include "hotel/hud/AppearingPanel.h"

#include <algorithm>

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"

namespace UI {

using GameCore::UI::WindowSystem::WindowClosedSignal;
using GameCore::UI::WindowSystem::WindowOpenedSignal;

void AppearingPanel::Start() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::ZoomClickedSignal>(bus, engine::Bind<&AppearingPanel::OnZoom>(this));
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&AppearingPanel::OnUpgradeMode>(this));
  _subscriptions.Subscribe<Windows::InspectionSignal>(bus, engine::Bind<&AppearingPanel::OnInspection>(this));
  _subscriptions.Subscribe<WindowOpenedSignal>(bus, engine::Bind<&AppearingPanel::OnWindowOpened>(this));
  _subscriptions.Subscribe<WindowClosedSignal>(bus, engine::Bind<&AppearingPanel::OnWindowClosed>(this));
  // Must come before Appear, which goes only as far as the recorded places and would otherwise
  // move nothing.
  AppearingItem::Start();
  Appear(nullptr);
}

void AppearingPanel::OnDestroy() {
  // The handlers are bound to this object, so they must not stay subscribed after it is destroyed.
  _subscriptions.Clear();
}

void AppearingPanel::OnZoom(const Signals::ZoomClickedSignal& signal) {
  if (ignoreZoom) return;
  if (signal.Zoom)
    Disappear(nullptr);
  else
    Appear(nullptr);
}

void AppearingPanel::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) {
  // The same list goes both ways: an object that did not slide out must not be thrown to its
  // offset position for the slide in.
  if (signal.UpgradeMode)
    Disappear(&ignoreUpgradeMode);
  else
    Appear(&ignoreUpgradeMode);
}

void AppearingPanel::OnInspection(const Windows::InspectionSignal& signal) {
  if (ignoreInspection) return;
  if (signal.Started)
    Disappear(nullptr);
  else
    Appear(nullptr);
}

// Keys must match exactly, and an empty list reacts to no window.
bool AppearingPanel::Reacts(const std::string& windowKey) const {
  return std::find(windowsToReact.begin(), windowsToReact.end(), windowKey) != windowsToReact.end();
}

void AppearingPanel::OnWindowOpened(const WindowOpenedSignal& signal) {
  if (Reacts(signal.WindowKey)) Disappear(nullptr);
}

void AppearingPanel::OnWindowClosed(const WindowClosedSignal& signal) {
  if (Reacts(signal.WindowKey)) Appear(nullptr);
}

}  // namespace UI

#include "hotel/hud/AppearingPanel.h"

#include <algorithm>

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"

namespace UI {

using GameCore::UI::WindowSystem::WindowClosedSignal;
using GameCore::UI::WindowSystem::WindowOpenedSignal;

void AppearingPanel::Start() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<Signals::ZoomClickedSignal>(engine::Bind<&AppearingPanel::OnZoom>(this));
    bus->Subscribe<Signals::UpgradeModeSignal>(engine::Bind<&AppearingPanel::OnUpgradeMode>(this));
    bus->Subscribe<Windows::InspectionSignal>(engine::Bind<&AppearingPanel::OnInspection>(this));
    bus->Subscribe<WindowOpenedSignal>(engine::Bind<&AppearingPanel::OnWindowOpened>(this));
    bus->Subscribe<WindowClosedSignal>(engine::Bind<&AppearingPanel::OnWindowClosed>(this));
    _subscribedTo = bus;
  }
  AppearingItem::Start();
  Appear(nullptr);
}

void AppearingPanel::OnDestroy() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value(); bus && bus == _subscribedTo) {
    bus->Unsubscribe<Signals::ZoomClickedSignal>(engine::Bind<&AppearingPanel::OnZoom>(this));
    bus->Unsubscribe<Signals::UpgradeModeSignal>(engine::Bind<&AppearingPanel::OnUpgradeMode>(this));
    bus->Unsubscribe<Windows::InspectionSignal>(engine::Bind<&AppearingPanel::OnInspection>(this));
    bus->Unsubscribe<WindowOpenedSignal>(engine::Bind<&AppearingPanel::OnWindowOpened>(this));
    bus->Unsubscribe<WindowClosedSignal>(engine::Bind<&AppearingPanel::OnWindowClosed>(this));
  }
  _subscribedTo = nullptr;
}

void AppearingPanel::OnZoom(const Signals::ZoomClickedSignal& signal) {
  if (ignoreZoom) return;
  if (signal.Zoom)
    Disappear(nullptr);
  else
    Appear(nullptr);
}

void AppearingPanel::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) {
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

#pragma once
// A HUD group that slides away while the hotel is zoomed, in upgrade mode
// (except the objects of ignoreUpgradeMode), during an inspection and while
// one of the windows of windowsToReact is open, and slides back afterwards.
// It slides in when the scene starts. ignoreZoom and ignoreInspection keep
// it in place for those.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "hotel/hud/AppearingItem.h"

namespace Signals {
struct ZoomClickedSignal;
struct UpgradeModeSignal;
}  // namespace Signals
namespace UI::Windows {
struct InspectionSignal;
}
namespace GameCore::UI::WindowSystem {
struct WindowOpenedSignal;
struct WindowClosedSignal;
}  // namespace GameCore::UI::WindowSystem

namespace UI {

class AppearingPanel : public AppearingItem {
 public:
  std::vector<std::string> windowsToReact;

  void OnZoom(const Signals::ZoomClickedSignal& signal);
  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);
  void OnInspection(const Windows::InspectionSignal& signal);
  void OnWindowOpened(const GameCore::UI::WindowSystem::WindowOpenedSignal& signal);
  void OnWindowClosed(const GameCore::UI::WindowSystem::WindowClosedSignal& signal);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Reacts(const std::string& windowKey) const;

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI

#pragma once
// Turns each watched video into OnAdWatchedSignal, and pays the reward that
// the video's starter passed to VideoAd::Show. Every fifth video of the run
// first opens the window "AdsRewardWindow" with [5, action]; the reward and
// the signal follow when the window runs the action (once, however often it
// is run). The count starts at 0 at every start of the app.
#include <memory>

#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/core/Delegate.h"

namespace Ads {

class VideoAd;

class AdsRewardManager : public virtual GameCore::IGameManager {
 public:
  static constexpr int LimitWatches = 5;

  // Subscribes to VideoAd::OnAdCompleted on the registered signal bus.
  AdsRewardManager();
  ~AdsRewardManager() override;
  AdsRewardManager(const AdsRewardManager&) = delete;
  AdsRewardManager& operator=(const AdsRewardManager&) = delete;

  void IncreaseWatchesCount();
  void CheckWatchesCount();
  void OnAdWatched();

  int watchesCount() const { return _watchesCount; }

 private:
  void CheckWatchesCount(engine::Action<> reward);
  void Watched(const engine::Action<>& reward);

  int _watchesCount = 0;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<VideoAd> _videoAd;
  engine::Action<> _onAdCompleted;
  GameCore::SignalSubscriptions _subscriptions;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Ads

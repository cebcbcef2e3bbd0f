/*
 * Counts completed videos and decides whether a reward is paid at once or waits for a window. The
 * completion signal leads to IncreaseWatchesCount, which takes the reward and counts; Watched then
 * pays it before announcing the video.
 */
#include "online/ads/AdsRewardManager.h"

#include <any>

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/core/Log.h"

namespace Ads {

AdsRewardManager::AdsRewardManager() {
  std::weak_ptr<char> alive = alive_;
  _onAdCompleted = engine::Action<>([this, alive] {
    if (!alive.expired()) IncreaseWatchesCount();
  });
  _subscriptions.Subscribe<VideoAd::OnAdCompleted>(_signalSystem.Value(), _onAdCompleted);
}

AdsRewardManager::~AdsRewardManager() = default;

void AdsRewardManager::IncreaseWatchesCount() {
  VideoAd* videoAd = _videoAd.Value();
  // Has to happen during the signal, since VideoAd drops the reward once delivery ends.
  engine::Action<> reward = videoAd ? videoAd->TakeReward() : nullptr;
  ++_watchesCount;
  engine::Log::Info("adsWatchesCount = " + std::to_string(_watchesCount));
  CheckWatchesCount(std::move(reward));
}

void AdsRewardManager::CheckWatchesCount() { CheckWatchesCount(nullptr); }

void AdsRewardManager::CheckWatchesCount(engine::Action<> reward) {
  if (_watchesCount % LimitWatches != 0) {
    Watched(reward);
    return;
  }
  auto* windows = _windowManager.Value();
  if (!windows) return;
  std::weak_ptr<char> alive = alive_;
  // The flag is shared by all copies of the action, so running two copies still pays once. It is
  // set before paying, which also stops a nested call.
  auto paid = std::make_shared<bool>(false);
  engine::Action<> onRewarded([this, alive, paid, reward] {
    if (alive.expired() || *paid) return;
    *paid = true;
    Watched(reward);
  });
  windows->Open(GameCore::UI::WindowSystem::WindowsList::AdsRewardWindow,
                {std::any(LimitWatches), std::any(onRewarded)});
}

void AdsRewardManager::Watched(const engine::Action<>& reward) {
  reward.InvokeIfAlive();
  OnAdWatched();
}

void AdsRewardManager::OnAdWatched() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::OnAdWatchedSignal{});
}

}  // namespace Ads

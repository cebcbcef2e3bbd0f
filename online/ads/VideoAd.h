#pragma once
// Rewarded videos from the ad-mediation SDK with one ad unit. One ad is kept
// loaded: it is reloaded after every show and, after a failed load, again
// after 2, 4, 8, 16, 32 and then 64 seconds. The game's sound is muted while
// an ad plays (only what was playing when the ad loaded), and the ad's
// progress is reported as the signals below.
//
// Whoever offers a video passes its reward to Show(onRewarded): the reward is
// paid to that caller only, once, when the video counts as watched (at once,
// or for every fifth video when the ads-reward window runs its action; see
// AdsRewardManager). OnAdWatchedSignal still fires for every watched video,
// for counters and analytics; it pays nothing by itself.
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/Signal.h"
#include "platform/engine/core/Delegate.h"
#include "platform/services/ads/AdMediation.h"

namespace Ads {

class VideoAd : public virtual GameCore::IGameManager {
 public:
  // A load was requested.
  struct OnAdRequested : GameCore::SignalBase {};
  // An ad finished loading.
  struct OnAdLoadCompleted : GameCore::SignalBase {};
  // An ad is being shown.
  struct OnAdStarted : GameCore::SignalBase {};
  // The SDK granted the reward; EventName is the ad unit.
  struct OnAdRewarded : GameCore::SignalBase {
    std::string EventName;
  };
  // Right after OnAdRewarded: the video was watched.
  struct OnAdCompleted : GameCore::SignalBase {};
  // The ad was closed, with or without reward.
  struct OnAdCanceled : GameCore::SignalBase {};

  VideoAd();
  ~VideoAd() override;
  VideoAd(const VideoAd&) = delete;
  VideoAd& operator=(const VideoAd&) = delete;

  // Effective once: later calls change nothing.
  void Init(const std::string& sdkKey, const std::string& unitId,
            const std::vector<std::string>& testDeviceIds = {});
  // Shows the ready ad; nothing happens when none is ready.
  void Show();
  // Shows the ready ad; `onRewarded` is paid once when the video counts as
  // watched, and never when no ad was ready or the ad was closed early.
  void Show(engine::Action<> onRewarded);
  bool IsAdLoaded() const;
  bool IsAdLoading() const { return _loadingAd; }
  void LoadRewardedAd();
  void MuteAudio(bool value);

  // The reward of the video that has just been watched, handed over once
  // (empty when the video was started without one). Called by
  // AdsRewardManager while OnAdCompleted is delivered.
  engine::Action<> TakeReward();

  const std::string& adUnitId() const { return _adUnitId; }
  int retryAttempt() const { return _retryAttempt; }

  // The music was muted for the ad and is to be unmuted afterwards.
  bool canUnMuteBgAfterWatching = false;

 private:
  void OnSdkInitialized();
  void OnRewardedAdLoaded(const std::string& adUnitId);
  void OnRewardedAdLoadFailed(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplay(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDisplayed(const std::string& adUnitId);
  void OnRewardedAdHidden(const std::string& adUnitId);
  void OnRewardedAdReceivedReward(const std::string& adUnitId, const engine::AdMediation::Reward& reward);
  template <class T>
  void Fire(const T& signal);
  bool FxMutedNow() const;
  bool MusicMutedNow() const;

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::Audio::AudioManager> _audioManager;
  bool _muteFx = false;
  bool _muteMusic = false;
  bool _init = false;
  std::string _adUnitId;
  int _retryAttempt = 0;
  bool _loadingAd = false;
  engine::Action<> _showReward;    // of the ad on screen
  engine::Action<> _earnedReward;  // of the ad that has just paid out
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Ads

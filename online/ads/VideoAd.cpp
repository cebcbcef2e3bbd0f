/*
 * Runs the cycle of one rewarded ad unit: load, show, pay, load again. Init connects the SDK's
 * callbacks, and the callbacks then drive the cycle and report it as signals. A reward passes
 * through two slots: Show stores it for the ad on screen, and the SDK's grant moves it to the
 * earned slot, where TakeReward can collect it while the completion signal is delivered.
 */
#include "online/ads/VideoAd.h"

#include <algorithm>
#include <cmath>

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "platform/engine/async/Timers.h"
#include "platform/engine/core/Log.h"

namespace Ads {

using engine::AdMediation;

VideoAd::VideoAd() = default;

VideoAd::~VideoAd() {
  // Only Init subscribes, so without it there is nothing to remove.
  if (!_init) return;
  AdMediation::OnSdkInitialized() -= engine::Bind<&VideoAd::OnSdkInitialized>(this);
  AdMediation::OnRewardedAdLoaded() -= engine::Bind<&VideoAd::OnRewardedAdLoaded>(this);
  AdMediation::OnRewardedAdLoadFailed() -= engine::Bind<&VideoAd::OnRewardedAdLoadFailed>(this);
  AdMediation::OnRewardedAdFailedToDisplay() -= engine::Bind<&VideoAd::OnRewardedAdFailedToDisplay>(this);
  AdMediation::OnRewardedAdDisplayed() -= engine::Bind<&VideoAd::OnRewardedAdDisplayed>(this);
  AdMediation::OnRewardedAdHidden() -= engine::Bind<&VideoAd::OnRewardedAdHidden>(this);
  AdMediation::OnRewardedAdReceivedReward() -= engine::Bind<&VideoAd::OnRewardedAdReceivedReward>(this);
}

void VideoAd::Init(const std::string& sdkKey, const std::string& unitId,
                   const std::vector<std::string>& testDeviceIds) {
  if (_init) return;
  _adUnitId = unitId;
  _init = true;
  // Subscribed before InitializeSdk, so the callback that starts the first load is not missed even
  // if it comes at once.
  AdMediation::OnSdkInitialized() += engine::Bind<&VideoAd::OnSdkInitialized>(this);
  AdMediation::SetSdkKey(sdkKey);
  AdMediation::SetTestDeviceAdvertisingIdentifiers(testDeviceIds);
  AdMediation::InitializeSdk();
  AdMediation::OnRewardedAdLoaded() += engine::Bind<&VideoAd::OnRewardedAdLoaded>(this);
  AdMediation::OnRewardedAdLoadFailed() += engine::Bind<&VideoAd::OnRewardedAdLoadFailed>(this);
  AdMediation::OnRewardedAdFailedToDisplay() += engine::Bind<&VideoAd::OnRewardedAdFailedToDisplay>(this);
  AdMediation::OnRewardedAdDisplayed() += engine::Bind<&VideoAd::OnRewardedAdDisplayed>(this);
  AdMediation::OnRewardedAdHidden() += engine::Bind<&VideoAd::OnRewardedAdHidden>(this);
  AdMediation::OnRewardedAdReceivedReward() += engine::Bind<&VideoAd::OnRewardedAdReceivedReward>(this);
}

template <class T>
void VideoAd::Fire(const T& signal) {
  // Without a registered bus the signal is simply dropped.
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire<T>(signal);
}

bool VideoAd::FxMutedNow() const {
  const GameCore::Audio::AudioManager* audio = _audioManager.Value();
  // A missing audio manager counts as not muted, so Show then still sends the mute signals.
  return audio && audio->FxMute();
}

bool VideoAd::MusicMutedNow() const {
  const GameCore::Audio::AudioManager* audio = _audioManager.Value();
  return audio && audio->BgMusicMute();
}

void VideoAd::OnSdkInitialized() { LoadRewardedAd(); }

void VideoAd::LoadRewardedAd() {
  engine::Log::Info("VideoAd: Start load ad");
  _loadingAd = true;
  AdMediation::LoadRewardedAd(_adUnitId);
  Fire(OnAdRequested{});
}

void VideoAd::OnRewardedAdLoaded(const std::string&) {
  _loadingAd = false;
  engine::Log::Info("VideoAd: Rewarded ad was loaded");
  Fire(OnAdLoadCompleted{});
}

void VideoAd::OnRewardedAdLoadFailed(const std::string& adUnitId, int errorCode) {
  _loadingAd = false;
  engine::Log::Warning("VideoAd: Rewarded ad failed to load");
  engine::Log::Warning(adUnitId);
  engine::Log::Warning(std::to_string(errorCode));
  ++_retryAttempt;
  // The counter is raised first, so the first failure waits 2 seconds; the cap of 6 holds the
  // delay at 64 from the sixth failure on.
  const double delay = std::pow(2.0, std::min(6, _retryAttempt));
  // The timer may fire after this object is gone. The token expires with the object, and the
  // callback then does nothing.
  std::weak_ptr<char> alive = alive_;
  engine::Timers::After(delay, [this, alive] {
    if (!alive.expired()) LoadRewardedAd();
  });
}

void VideoAd::OnRewardedAdFailedToDisplay(const std::string&, int) {
  engine::Log::Warning("VideoAd: Rewarded ad was failed to display");
  _showReward = nullptr;
  LoadRewardedAd();
  MuteAudio(false);
}

void VideoAd::OnRewardedAdDisplayed(const std::string&) { engine::Log::Info("VideoAd: Rewarded ad was displayed"); }

void VideoAd::OnRewardedAdHidden(const std::string&) {
  engine::Log::Info("VideoAd: Rewarded ad was dismissed");
  // After a grant this slot is already empty; after an early close this discards the unearned
  // reward.
  _showReward = nullptr;
  LoadRewardedAd();
  Fire(OnAdCanceled{});
  MuteAudio(false);
}

void VideoAd::OnRewardedAdReceivedReward(const std::string&, const engine::AdMediation::Reward&) {
  engine::Log::Info("VideoAd: Rewarded ad receive reward!");
  LoadRewardedAd();
  {
    // The reward is offered to AdsRewardManager while OnAdCompleted is
    // delivered, and to nobody afterwards.
    _earnedReward = std::move(_showReward);
    // Emptied explicitly rather than relying on the state a move leaves behind.
    _showReward = nullptr;
    // Clears the earned reward however the block is left, so one that no listener took cannot be
    // collected later.
    struct Drop {
      engine::Action<>& reward;
      ~Drop() { reward = nullptr; }
    } drop{_earnedReward};
    OnAdRewarded rewarded;
    rewarded.EventName = _adUnitId;
    Fire(rewarded);
    Fire(OnAdCompleted{});
  }
  MuteAudio(false);
}

engine::Action<> VideoAd::TakeReward() {
  // Moving the reward out and clearing the slot makes a second call return an empty action.
  engine::Action<> reward = std::move(_earnedReward);
  _earnedReward = nullptr;
  return reward;
}

void VideoAd::Show() { Show(nullptr); }

void VideoAd::Show(engine::Action<> onRewarded) {
  engine::Log::Info("VideoAd: Try to show rewarded ad");
  // Returning here drops the new reward and leaves the stored one, the sound and the signals
  // untouched.
  if (!IsAdLoaded()) return;
  engine::Log::Info("VideoAd: Show rewarded ad");
  // Stored before the SDK is called, so that a callback raised during the call already finds it.
  _showReward = std::move(onRewarded);
  AdMediation::ShowRewardedAd(_adUnitId);
  // What plays now is muted for the ad, and only that is unmuted afterwards.
  _muteFx = !FxMutedNow();
  _muteMusic = !MusicMutedNow();
  // Needs both flags set first, because MuteAudio touches only the channels they select.
  MuteAudio(true);
  Fire(OnAdStarted{});
}

// Before Init there is no ad unit to ask about, so the SDK is not queried.
bool VideoAd::IsAdLoaded() const { return _init && AdMediation::IsRewardedAdReady(_adUnitId); }

void VideoAd::MuteAudio(bool value) {
  // With effects playing and music already off, Show sets only _muteFx: the effects are muted and
  // later unmuted, and no music signal is sent.
  if (_muteFx) Fire(GameCore::Audio::MuteFxMusicSignal(value, true));
  if (!_muteMusic) return;
  if (value) {
    if (MusicMutedNow()) {
      canUnMuteBgAfterWatching = false;
      return;
    }
    canUnMuteBgAfterWatching = true;
    Fire(GameCore::Audio::MuteBackgroundMusicSignal(true, true));
  } else if (canUnMuteBgAfterWatching) {
    Fire(GameCore::Audio::MuteBackgroundMusicSignal(false, true));
  }
}

}  // namespace Ads

#pragma once
// The ad-mediation SDK with rewarded videos, headless. Everything it reports
// arrives through its events on the main thread, from the frame loop, never
// inside the call that caused it:
// - InitializeSdk reports OnSdkInitialized after `initSeconds`;
// - LoadRewardedAd loads the unit's ad in `loadSeconds`: OnRewardedAdLoaded,
//   or, without fill, OnRewardedAdLoadFailed with `loadErrorCode`; a unit
//   already loading or loaded is not loaded twice;
// - ShowRewardedAd shows a ready ad: on the next frame OnRewardedAdDisplayed
//   (or OnRewardedAdFailedToDisplay with `displayErrorCode` when display
//   fails, or when no ad is ready). The ad then plays until the tests or the
//   terminal end it (CompleteShowingAd pays and closes it, CloseShowingAd
//   closes it early) or, with `autoComplete`, until `adSeconds` have passed
//   on the clock, when it pays and closes: OnRewardedAdReceivedReward, then
//   OnRewardedAdHidden.
#include <string>
#include <vector>

#include "platform/engine/core/Event.h"

namespace engine {

class AdMediation {
 public:
  struct Settings {
    double initSeconds = 0;
    double loadSeconds = 1;
    bool fill = true;
    int loadErrorCode = 204;
    bool failDisplay = false;
    int displayErrorCode = -23;
    bool autoComplete = false;
    double adSeconds = 30;
  };
  struct Reward {
    std::string Label = "coins";
    int Amount = 1;
  };
  struct LoadRequest {
    std::string adUnitId;
    double time = 0;  // unscaled seconds since start
  };

  static void Configure(const Settings& settings);
  static const Settings& settings();

  static void SetSdkKey(const std::string& sdkKey);
  static void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids);
  static void InitializeSdk();
  static bool IsInitialized();

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);

  // The ad on screen pays its reward and closes; false when none is showing.
  static bool CompleteShowingAd();
  // The ad on screen closes without reward; false when none is showing.
  static bool CloseShowingAd();
  static bool IsShowing();
  // How long the ad on screen plays on before it ends by itself
  // (`autoComplete`); negative when it does not end by itself or none shows.
  static double showingSecondsLeft();
  static const std::string& showingAdUnitId();

  static const std::string& sdkKey();
  static const std::vector<std::string>& testDeviceAdvertisingIdentifiers();
  static const std::vector<LoadRequest>& loadRequests();
  static int shownCount();

  static Event<>& OnSdkInitialized();
  static Event<const std::string&>& OnRewardedAdLoaded();
  static Event<const std::string&, int>& OnRewardedAdLoadFailed();
  static Event<const std::string&, int>& OnRewardedAdFailedToDisplay();
  static Event<const std::string&>& OnRewardedAdDisplayed();
  static Event<const std::string&>& OnRewardedAdHidden();
  static Event<const std::string&, const Reward&>& OnRewardedAdReceivedReward();
};

}  // namespace engine

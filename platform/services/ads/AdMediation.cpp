/*
 * Simulates a rewarded-video ad service on timers, with all progress held in one AdState. A unit
 * moves from loading to ready when its load timer fires with fill, and ShowRewardedAd uses up the
 * ready mark. A show passes through displaying, then showing, and ends in EndShow, which the two
 * ending calls and the auto-complete timer share. The show counter ties a delayed callback to the
 * show that scheduled it.
 */
#include "platform/services/ads/AdMediation.h"

#include <algorithm>
#include <set>

#include "platform/engine/async/Timers.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/Time.h"

namespace engine {
namespace {

struct AdState {
  AdMediation::Settings settings;
  std::string sdkKey;
  std::vector<std::string> testIds;
  bool initializing = false;
  bool initialized = false;
  // A unit is in at most one of loading and ready: a load starts only when it is in neither, and
  // its timer takes it out of loading before adding it to ready.
  std::set<std::string> loading;
  std::set<std::string> ready;
  std::string showing;  // displayed and playing
  bool displaying = false;  // shown, display not yet reported
  uint64_t show = 0;  // serial number of the current show
  uint64_t autoTimer = 0;
  double displayedAt = 0;  // unscaled time the ad on screen was displayed
  int shown = 0;
  std::vector<AdMediation::LoadRequest> loads;

  Event<> sdkInitialized;
  Event<const std::string&> loaded;
  Event<const std::string&, int> loadFailed;
  Event<const std::string&, int> displayFailed;
  Event<const std::string&> displayed;
  Event<const std::string&> hidden;
  Event<const std::string&, const AdMediation::Reward&> rewarded;
};

AdState& S() {
  static AdState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = AdState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

// Clears the show before raising events, so a handler already finds no ad showing and may start
// the next one. The unit name is copied first because clearing would empty it.
void EndShow(bool rewarded) {
  AdState& s = S();
  const std::string unit = s.showing;
  if (s.autoTimer) Timers::Cancel(s.autoTimer);
  s.autoTimer = 0;
  s.showing.clear();
  ++s.show;
  if (rewarded) s.rewarded.Invoke(unit, AdMediation::Reward{});
  s.hidden.Invoke(unit);
}

}  // namespace

void AdMediation::Configure(const Settings& settings) { S().settings = settings; }
const AdMediation::Settings& AdMediation::settings() { return S().settings; }

void AdMediation::SetSdkKey(const std::string& sdkKey) { S().sdkKey = sdkKey; }

void AdMediation::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) { S().testIds = ids; }

void AdMediation::InitializeSdk() {
  AdState& s = S();
  if (s.initializing || s.initialized) return;
  s.initializing = true;
  Timers::After(s.settings.initSeconds, [] {
    S().initializing = false;
    S().initialized = true;
    S().sdkInitialized.Invoke();
  });
}

bool AdMediation::IsInitialized() { return S().initialized; }

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
  AdState& s = S();
  s.loads.push_back(LoadRequest{adUnitId, Time::unscaledTimeAsDouble()});
  if (s.loading.count(adUnitId) || s.ready.count(adUnitId)) return;
  s.loading.insert(adUnitId);
  // The outcome is fixed at the request: a Configure made while the ad loads affects later
  // requests only.
  const bool fill = s.settings.fill;
  const int error = s.settings.loadErrorCode;
  Timers::After(s.settings.loadSeconds, [adUnitId, fill, error] {
    AdState& st = S();
    if (!st.loading.erase(adUnitId)) return;
    if (fill) {
      st.ready.insert(adUnitId);
      st.loaded.Invoke(adUnitId);
    } else {
      st.loadFailed.Invoke(adUnitId, error);
    }
  });
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) { return S().ready.count(adUnitId) != 0; }

void AdMediation::ShowRewardedAd(const std::string& adUnitId) {
  AdState& s = S();
  const bool canShow = s.ready.count(adUnitId) && s.showing.empty() && !s.displaying && !s.settings.failDisplay;
  const int error = s.settings.displayErrorCode;
  if (!canShow) {
    // A refused show still uses up the unit's ready ad, so it has to be loaded again before
    // another try.
    s.ready.erase(adUnitId);
    Timers::After(0, [adUnitId, error] { S().displayFailed.Invoke(adUnitId, error); });
    return;
  }
  s.ready.erase(adUnitId);
  s.displaying = true;
  // With the counter at 0 the first show takes 1; EndShow raises it to 2, so callbacks holding 1
  // then do nothing, and the next show takes 3.
  const uint64_t show = ++s.show;
  Timers::After(0, [adUnitId, show] {
    AdState& st = S();
    if (st.show != show) return;
    st.displaying = false;
    st.showing = adUnitId;
    st.displayedAt = Time::unscaledTimeAsDouble();
    ++st.shown;
    // The timer is stored before displayed is raised, so a handler that ends the ad at once also
    // cancels it.
    if (st.settings.autoComplete)
      st.autoTimer = Timers::After(st.settings.adSeconds, [show] {
        if (S().show == show && !S().showing.empty()) {
          // This timer has already fired; clearing its id keeps EndShow from cancelling it.
          S().autoTimer = 0;
          EndShow(true);
        }
      });
    st.displayed.Invoke(adUnitId);
  });
}

bool AdMediation::CompleteShowingAd() {
  if (S().showing.empty()) return false;
  EndShow(true);
  return true;
}

bool AdMediation::CloseShowingAd() {
  if (S().showing.empty()) return false;
  EndShow(false);
  return true;
}

bool AdMediation::IsShowing() { return !S().showing.empty() || S().displaying; }

// With adSeconds 30 and an ad displayed at 100, the clock at 112 gives 18 and at 135 gives 0,
// clamped because negative values mean no automatic end. A show still waiting for its display
// reports the full 30.
double AdMediation::showingSecondsLeft() {
  const AdState& s = S();
  if (s.showing.empty()) return s.displaying && s.settings.autoComplete ? s.settings.adSeconds : -1;
  if (!s.settings.autoComplete) return -1;
  return std::max(0.0, s.settings.adSeconds - (Time::unscaledTimeAsDouble() - s.displayedAt));
}
const std::string& AdMediation::showingAdUnitId() { return S().showing; }

const std::string& AdMediation::sdkKey() { return S().sdkKey; }
const std::vector<std::string>& AdMediation::testDeviceAdvertisingIdentifiers() { return S().testIds; }
const std::vector<AdMediation::LoadRequest>& AdMediation::loadRequests() { return S().loads; }
int AdMediation::shownCount() { return S().shown; }

Event<>& AdMediation::OnSdkInitialized() { return S().sdkInitialized; }
Event<const std::string&>& AdMediation::OnRewardedAdLoaded() { return S().loaded; }
Event<const std::string&, int>& AdMediation::OnRewardedAdLoadFailed() { return S().loadFailed; }
Event<const std::string&, int>& AdMediation::OnRewardedAdFailedToDisplay() { return S().displayFailed; }
Event<const std::string&>& AdMediation::OnRewardedAdDisplayed() { return S().displayed; }
Event<const std::string&>& AdMediation::OnRewardedAdHidden() { return S().hidden; }
Event<const std::string&, const AdMediation::Reward&>& AdMediation::OnRewardedAdReceivedReward() {
  return S().rewarded;
}

}  // namespace engine

/*
 * Drives the rewarded-video component through the ad mediation service on the engine's simulated
 * clock, and checks what it signals, logs, mutes and pays. SetUp subscribes one journal to the ad
 * and mute signals, so a single list shows their order across publishers. StartAds registers the
 * services and normally waits for a first ad; Watch then plays one ad through and leaves the next
 * one loaded, so it can be called in a row. Tests that need a slow, failing or self-completing ad
 * configure the mediation before the step it should affect, and advance time only through the
 * engine.
 */
#include <gtest/gtest.h>

#include <any>

#include "framework/audio/AudioManager.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "online/ads/AdsRewardManager.h"
#include "online/ads/VideoAd.h"
#include "online/ads/WaitForVideoButton.h"
#include "platform/engine/app/PlayerPrefs.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/ads/AdMediation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "tests/online/support/OnlineTest.h"

namespace {

using Ads::AdsRewardManager;
using Ads::VideoAd;
using engine::AdMediation;
using GameCore::Audio::MuteBackgroundMusicSignal;
using GameCore::Audio::MuteFxMusicSignal;

constexpr const char* Unit = "a9c0e18b3f6d7e20";
constexpr const char* SdkKey = "test-sdk-key";

class VideoAdTest : public online_test::OnlineTest {
 protected:
  // The base SetUp has to run first, since the subscriptions below use its signal bus. Subscribing
  // before a VideoAd exists lets the journal catch its very first request.
  void SetUp() override {
    OnlineTest::SetUp();
    // Keeps a record of each window opening with its key and arguments, which the
    // every-fifth-video test reads back.
    windows = std::make_shared<online_test::RecordingWindows>();
    GameCore::ManagersHolder::AddManager(windows);
    Record<VideoAd::OnAdRequested>("requested");
    Record<VideoAd::OnAdLoadCompleted>("loaded");
    Record<VideoAd::OnAdStarted>("started");
    Record<VideoAd::OnAdCompleted>("completed");
    Record<VideoAd::OnAdCanceled>("canceled");
    Record<Signals::OnAdWatchedSignal>("watched");
    // Subscribed by hand because the entry includes the signal's payload; for this unit it reads
    // "rewarded " followed by the ad unit id.
    bus->Subscribe<VideoAd::OnAdRewarded>(engine::Action<const VideoAd::OnAdRewarded&>(
        [this](const VideoAd::OnAdRewarded& s) { journal.push_back("rewarded " + s.EventName); }));
    // The signal's value means muted, so true is journalled as "fx off" and false as "fx on". The
    // music signal below follows the same rule.
    bus->Subscribe<MuteFxMusicSignal>(engine::Action<const MuteFxMusicSignal&>(
        [this](const MuteFxMusicSignal& s) { journal.push_back(s.value ? "fx off" : "fx on"); }));
    bus->Subscribe<MuteBackgroundMusicSignal>(engine::Action<const MuteBackgroundMusicSignal&>(
        [this](const MuteBackgroundMusicSignal& s) { journal.push_back(s.value ? "music off" : "music on"); }));
  }

  // Journals a signal by name and ignores its contents. The lambda keeps the bare pointer, so name
  // must outlive the subscription; the string literals passed in SetUp do.
  template <class T>
  void Record(const char* name) {
    bus->Subscribe<T>(engine::Action<>([this, name] { journal.push_back(name); }));
  }

  // The audio service, the ad component and the reward counter, registered
  // as start-up does, with an ad loaded.
  void StartAds(bool loadAd = true) {
    audio = engine::GameObject::Create("Audio")->AddComponent<GameCore::Audio::AudioManager>();
    // Gives the audio component a frame to start before the ad component, which mutes and unmutes
    // it, comes into being.
    engine::Engine::RunFrames(1);
    videoAd = std::make_shared<VideoAd>();
    videoAd->Init(SdkKey, Unit);
    GameCore::ManagersHolder::AddManager(videoAd);
    rewards = std::make_shared<AdsRewardManager>();
    GameCore::ManagersHolder::AddManager(rewards);
    if (loadAd) {
      engine::Engine::RunFor(1.5);
      // A fatal assertion in a helper leaves only the helper, not the calling test, so a failed
      // load here is followed by further failures in the test body.
      ASSERT_TRUE(videoAd->IsAdLoaded());
    }
    // Drops the start-up entries so a test sees only what it causes. With loadAd false no frame
    // has run since Init, so "requested" is still to come and lands in the cleared journal.
    journal.clear();
  }

  // Shows the loaded ad, lets it display and pays it out.
  void Watch(engine::Action<> onRewarded = nullptr) {
    // Precondition: an ad is ready. After StartAds() or an earlier Watch this holds under the
    // default load time.
    ASSERT_TRUE(videoAd->IsAdLoaded());
    videoAd->Show(std::move(onRewarded));
    // The display is reported a frame after Show, and the ad is completed only once it is on
    // screen.
    engine::Engine::RunFrames(1);
    ASSERT_TRUE(AdMediation::CompleteShowingAd());
    engine::Engine::RunFor(1.5);  // the next ad loads
  }

  int Count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }

  std::shared_ptr<online_test::RecordingWindows> windows;
  // Not owned here: the component belongs to the "Audio" game object.
  GameCore::Audio::AudioManager* audio = nullptr;
  std::shared_ptr<VideoAd> videoAd;
  std::shared_ptr<AdsRewardManager> rewards;
  // Signals in the order they fired, one entry per delivery, so a signal fired twice appears
  // twice.
  std::vector<std::string> journal;
};

TEST_F(VideoAdTest, InitSetsUpTheSdkOnceAndLoadsAnAd) {
  videoAd = std::make_shared<VideoAd>();
  videoAd->Init(SdkKey, Unit, {"38400000-8cf0-11bd-b23e-10b96e40000d"});
  // The second Init must change nothing: the unit id and the SDK key keep the values of the first
  // call, and only one load request is counted at the end.
  videoAd->Init("other-key", "0000000000000000");
  EXPECT_EQ(videoAd->adUnitId(), Unit);
  EXPECT_EQ(AdMediation::sdkKey(), SdkKey);
  EXPECT_EQ(AdMediation::testDeviceAdvertisingIdentifiers().size(), 1u);
  // Init alone does not start a load; the request waits for the SDK to report that it is ready,
  // one frame later.
  EXPECT_FALSE(videoAd->IsAdLoading());

  engine::Engine::RunFrames(1);  // the SDK reports it is initialised
  EXPECT_TRUE(log.Contains("VideoAd: Start load ad"));
  EXPECT_TRUE(videoAd->IsAdLoading());
  EXPECT_FALSE(videoAd->IsAdLoaded());
  EXPECT_EQ(journal, std::vector<std::string>{"requested"});

  engine::Engine::RunFor(1.5);
  EXPECT_TRUE(log.Contains("VideoAd: Rewarded ad was loaded"));
  EXPECT_FALSE(videoAd->IsAdLoading());
  EXPECT_TRUE(videoAd->IsAdLoaded());
  EXPECT_EQ(journal, (std::vector<std::string>{"requested", "loaded"}));
  EXPECT_EQ(AdMediation::loadRequests().size(), 1u);
  // The SDK key must not appear in the log, not even inside a longer line.
  EXPECT_FALSE(log.ContainsFragment(SdkKey));
}

TEST_F(VideoAdTest, WithoutALoadedAdShowDoesNothing) {
  // A load of 1000 seconds cannot finish within the roughly two seconds this test runs, so the ad
  // stays in the loading state throughout.
  AdMediation::Configure({.loadSeconds = 1000});
  StartAds(false);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"requested"});
  journal.clear();
  bool paid = false;
  videoAd->Show([&] { paid = true; });
  engine::Engine::RunFor(2);
  // The attempt is logged before the check for a loaded ad and the actual show after it, so the
  // first line without the second shows that Show turned back at that check.
  EXPECT_TRUE(log.Contains("VideoAd: Try to show rewarded ad"));
  EXPECT_FALSE(log.Contains("VideoAd: Show rewarded ad"));
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(AdMediation::IsShowing());
  EXPECT_FALSE(paid);
}

TEST_F(VideoAdTest, AWatchedVideoPaysItsStarterOnceAndReportsInOrder) {
  StartAds();
  int paid = 0;
  videoAd->Show([&] {
    ++paid;
    journal.push_back("paid");
  });
  EXPECT_TRUE(log.Contains("VideoAd: Show rewarded ad"));
  // Both mutes come before the start signal, and all three fire inside Show itself, before any
  // frame runs.
  EXPECT_EQ(journal, (std::vector<std::string>{"fx off", "music off", "started"}));
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(log.Contains("VideoAd: Rewarded ad was displayed"));

  journal.clear();
  ASSERT_TRUE(AdMediation::CompleteShowingAd());
  EXPECT_TRUE(log.Contains("VideoAd: Rewarded ad receive reward!"));
  EXPECT_TRUE(log.Contains("VideoAd: Rewarded ad was dismissed"));
  // CompleteShowingAd delivers everything before it returns, in two legs. The reward leg is a
  // request, the reward, the completion, the payment, the watched count and the unmuting; the
  // close leg is a request, "canceled" and the unmuting again. So "canceled" also follows a fully
  // watched ad and must not be read as a missing reward.
  EXPECT_EQ(journal, (std::vector<std::string>{"requested", std::string("rewarded ") + Unit, "completed", "paid",
                                               "watched", "fx on", "music on", "requested", "canceled", "fx on",
                                               "music on"}));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(rewards->watchesCount(), 1);
  EXPECT_TRUE(log.Contains("adsWatchesCount = 1"));
  EXPECT_FALSE(audio->FxMute());
  EXPECT_FALSE(audio->BgMusicMute());

  engine::Engine::RunFor(1.5);
  EXPECT_TRUE(videoAd->IsAdLoaded());
  Watch();  // a later video pays the first starter nothing more
  EXPECT_EQ(paid, 1);
  // The journal was last cleared before the first completion, so it holds one "watched" from that
  // video and one from the later one.
  EXPECT_EQ(Count("watched"), 2);
}

TEST_F(VideoAdTest, AnAdClosedEarlyOnlyReportsTheCloseAndPaysNothing) {
  StartAds();
  bool paid = false;
  videoAd->Show([&] { paid = true; });
  engine::Engine::RunFrames(1);
  journal.clear();
  ASSERT_TRUE(AdMediation::CloseShowingAd());
  // This is just the close leg of a watched ad: no reward, completion or watched entry, yet the
  // sound still comes back and a new ad is requested.
  EXPECT_EQ(journal, (std::vector<std::string>{"requested", "canceled", "fx on", "music on"}));
  EXPECT_EQ(rewards->watchesCount(), 0);

  engine::Engine::RunFor(1.5);
  int second = 0;
  // The callback of the closed ad must be gone by now. If it were kept, this second, completed
  // video would pay the first starter as well.
  Watch([&] { ++second; });
  EXPECT_FALSE(paid);
  EXPECT_EQ(second, 1);
}

TEST_F(VideoAdTest, AFailureToDisplayReloadsAndRestoresTheSoundWithoutSignals) {
  StartAds();
  // Switched on after StartAds, when an ad is already loaded, so what fails is the display and not
  // the load.
  AdMediation::Configure({.loadSeconds = 1, .failDisplay = true});
  bool paid = false;
  videoAd->Show([&] { paid = true; });
  // Removes the mute and start entries that Show has just made; what remains is the reaction to
  // the failure, which has neither "canceled" nor "completed".
  journal.clear();
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(log.Contains("VideoAd: Rewarded ad was failed to display"));
  EXPECT_EQ(journal, (std::vector<std::string>{"requested", "fx on", "music on"}));
  EXPECT_FALSE(audio->FxMute());
  EXPECT_FALSE(audio->BgMusicMute());

  AdMediation::Configure({.loadSeconds = 1});
  // Lets the reload that the failure requested finish: it takes 1 second and 1.5 are run. Watch
  // then asserts that the new ad is ready, and the starter of the failed show must stay unpaid.
  engine::Engine::RunFor(1.5);
  Watch();
  EXPECT_FALSE(paid);
}

TEST_F(VideoAdTest, FailedLoadsAreRetriedWithGrowingWaits) {
  // A load time of zero makes each attempt fail almost at once, so the gaps between requests are
  // practically the retry waits alone.
  AdMediation::Configure({.loadSeconds = 0, .fill = false, .loadErrorCode = 204});
  StartAds(false);
  // The waits add up to 190 seconds and one more is run as slack, enough for the first request and
  // seven retries, which gives the seven gaps compared below.
  engine::Engine::RunFor(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  const auto& loads = AdMediation::loadRequests();
  ASSERT_GE(loads.size(), 8u);
  // The wait doubles with each failure up to 64 seconds and then stays there; the second 64 checks
  // the cap.
  const double waits[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // The failure arrives a frame after the request, the retry a frame after its wait.
    EXPECT_NEAR(loads[i + 1].time - loads[i].time, waits[i], 0.05);
  }
  EXPECT_GE(videoAd->retryAttempt(), 7);
  EXPECT_TRUE(log.Contains("VideoAd: Rewarded ad failed to load"));
  EXPECT_TRUE(log.Contains(Unit));
  EXPECT_TRUE(log.Contains("204"));

  AdMediation::Configure({.loadSeconds = 0});
  // The longest wait that can be pending is 64 seconds, so 65 are sure to include the next
  // attempt, which now finds an ad.
  engine::Engine::RunFor(65);
  EXPECT_TRUE(videoAd->IsAdLoaded());
}

TEST_F(VideoAdTest, EffectsMutedByThePlayerBeforeTheLoadAreLeftAlone) {
  // Stored before StartAds creates the audio service, so that effects are already muted when the
  // ad component starts.
  engine::PlayerPrefs::SetInt(GameCore::Audio::AudioManager::FxMuteKey, 1);
  StartAds();
  Watch();
  EXPECT_EQ(Count("fx off"), 0);
  EXPECT_EQ(Count("fx on"), 0);
  EXPECT_TRUE(audio->FxMute());
  // The two sounds are handled separately: music was playing, so it is still muted for the ad
  // although the effects are not touched.
  EXPECT_EQ(Count("music off"), 1);
}

TEST_F(VideoAdTest, EffectsMutedByThePlayerAfterTheLoadStayMutedAndTheAdStoresNothing) {
  StartAds();
  bus->Fire(MuteFxMusicSignal(true));  // the player, after the load, before the show
  // Removes the player's own "fx off", so the zero counts below speak only about the ad.
  journal.clear();
  videoAd->Show();
  // Checked while the ad has the music muted. If that mute were written to the preferences,
  // quitting during an ad would leave the music off at the next start.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameCore::Audio::AudioManager::BgMusicMuteKey, 0), 0)
      << "the ad's own muting is not the player's choice";
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(AdMediation::CompleteShowingAd());
  EXPECT_EQ(Count("fx off"), 0);
  EXPECT_EQ(Count("fx on"), 0);
  EXPECT_TRUE(audio->FxMute());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameCore::Audio::AudioManager::FxMuteKey, 0), 1);
  EXPECT_FALSE(audio->BgMusicMute());
}

TEST_F(VideoAdTest, MusicMutedByThePlayerBeforeTheShowStaysMuted) {
  StartAds();
  bus->Fire(MuteBackgroundMusicSignal(true));  // after the load, before the show
  journal.clear();
  Watch();
  EXPECT_EQ(Count("music off"), 0);
  EXPECT_EQ(Count("music on"), 0);
  // This flag records that the music was already muted at the show, and it keeps both the reward
  // and the close from switching it on.
  EXPECT_FALSE(videoAd->canUnMuteBgAfterWatching);
  EXPECT_TRUE(audio->BgMusicMute());
}

TEST_F(VideoAdTest, PlayingMusicIsMutedForTheAdAndUnmutedAtTheRewardAndTheClose) {
  StartAds();
  videoAd->Show();
  EXPECT_TRUE(audio->BgMusicMute());
  EXPECT_TRUE(audio->FxMute());
  engine::Engine::RunFrames(1);
  AdMediation::CompleteShowingAd();
  EXPECT_EQ(Count("music off"), 1);
  // One unmute comes from the reward and one from the close, against a single mute at the start,
  // so listeners must accept a repeated unmute.
  EXPECT_EQ(Count("music on"), 2);
  EXPECT_FALSE(audio->BgMusicMute());
  EXPECT_FALSE(audio->FxMute());
}

TEST_F(VideoAdTest, EveryFifthVideoOpensTheAdsRewardWindowAndPaysThroughItsActionOnce) {
  StartAds();
  int paid = 0;
  // Builds a separate action for each video, all adding to the same counter, so paid equals the
  // number of rewards actually run.
  auto pay = [&] { return engine::Action<>([&] { ++paid; }); };
  for (int i = 0; i < 4; ++i) Watch(pay());
  EXPECT_EQ(paid, 4);
  EXPECT_EQ(Count("watched"), 4);
  EXPECT_TRUE(windows->opened.empty());

  // On the fifth video the payment is handed to the window instead of being made: the window
  // receives the count and an action, and until that action runs both paid and "watched" stay at
  // 4.
  Watch(pay());
  EXPECT_TRUE(log.Contains("adsWatchesCount = 5"));
  ASSERT_EQ(windows->opened.size(), 1u);
  EXPECT_EQ(windows->opened[0].key, "AdsRewardWindow");
  ASSERT_EQ(windows->opened[0].args.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(windows->opened[0].args[0]), 5);
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The result
  // points into the recorded arguments, so the tenth video's action is fetched anew from its own
  // entry.
  const auto* action = std::any_cast<engine::Action<>>(&windows->opened[0].args[1]);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(paid, 4);
  EXPECT_EQ(Count("watched"), 4);

  (*action)();
  EXPECT_EQ(paid, 5);
  EXPECT_EQ(Count("watched"), 5);
  (*action)();  // a second run pays nothing
  EXPECT_EQ(paid, 5);
  EXPECT_EQ(Count("watched"), 5);

  // The sixth video pays directly again, since only multiples of five go through the window.
  Watch(pay());
  EXPECT_EQ(paid, 6);
  for (int i = 0; i < 4; ++i) Watch();  // videos without a starter's reward count too
  EXPECT_EQ(rewards->watchesCount(), 10);
  ASSERT_EQ(windows->opened.size(), 2u);
  const auto* tenth = std::any_cast<engine::Action<>>(&windows->opened[1].args[1]);
  ASSERT_NE(tenth, nullptr);
  (*tenth)();
  EXPECT_EQ(paid, 6);
  // Five from the first round, one from the sixth video, three from videos seven to nine and one
  // from the tenth video's action make 10. That action still counts the view although it has no
  // reward to pay.
  EXPECT_EQ(Count("watched"), 10);
}

TEST_F(VideoAdTest, OnlyTheStarterIsPaidAndAStarterThatIsGoneIsSkipped) {
  StartAds();
  std::vector<std::string> paid;
  Watch(engine::Action<>([&] { paid.push_back("shop"); }));
  Watch(engine::Action<>([&] { paid.push_back("wheel"); }));
  EXPECT_EQ(paid, (std::vector<std::string>{"shop", "wheel"}));

  // A second tap while the ad plays neither shows another nor takes the reward.
  videoAd->Show(engine::Action<>([&] { paid.push_back("quiz"); }));
  // Ignored because "quiz" is still showing. It must not replace the stored reward either, or
  // "cards" would be paid for an ad that "quiz" started.
  videoAd->Show(engine::Action<>([&] { paid.push_back("cards"); }));
  engine::Engine::RunFrames(1);
  AdMediation::CompleteShowingAd();
  engine::Engine::RunFor(1.5);
  EXPECT_EQ(paid, (std::vector<std::string>{"shop", "wheel", "quiz"}));
  EXPECT_EQ(AdMediation::shownCount(), 3);

  // A video started without a reward pays nobody, though it is watched.
  Watch();
  EXPECT_EQ(paid.size(), 3u);
  // Shop, wheel, quiz and the video without a reward: four views but three payments.
  EXPECT_EQ(Count("watched"), 4);

  engine::GameObject* window = engine::GameObject::Create("WatchWindow");
  auto* owner = window->AddComponent<engine::ui::Button>();
  bool paidGone = false;
  // Ties the reward to the button, so that it is skipped once the button is destroyed.
  videoAd->Show(engine::Action<>::Owned(owner, [&] { paidGone = true; }));
  engine::Engine::RunFrames(1);
  engine::Object::Destroy(window);
  // Gives the destruction a frame to take effect, so the owner is gone before the ad completes.
  engine::Engine::RunFrames(1);
  AdMediation::CompleteShowingAd();
  ASSERT_EQ(windows->opened.size(), 1u);  // the fifth video
  (*std::any_cast<engine::Action<>>(&windows->opened[0].args[1]))();
  EXPECT_FALSE(paidGone);
  // The view still counts although its reward was skipped.
  EXPECT_EQ(Count("watched"), 5);
}

TEST_F(VideoAdTest, AutoCompletedAdsPayAfterTheirDurationOnTheClock) {
  // The ad completes by itself after 30 seconds of engine time, so no test call finishes it.
  AdMediation::Configure({.loadSeconds = 1, .autoComplete = true, .adSeconds = 30});
  StartAds();
  bool paid = false;
  EXPECT_LT(AdMediation::showingSecondsLeft(), 0) << "none shows";
  videoAd->Show([&] { paid = true; });
  engine::Engine::RunFor(12);
  // 30 seconds less the 12 that have run leaves 18. After 17 more, 29 have passed and the ad is
  // still up; the last 1.5 take it to 30.5, past its end.
  EXPECT_NEAR(AdMediation::showingSecondsLeft(), 18, 0.1);
  engine::Engine::RunFor(17);
  EXPECT_TRUE(AdMediation::IsShowing());
  EXPECT_FALSE(paid);
  engine::Engine::RunFor(1.5);
  EXPECT_FALSE(AdMediation::IsShowing());
  EXPECT_TRUE(paid);
  EXPECT_EQ(AdMediation::shownCount(), 1);
  EXPECT_LT(AdMediation::showingSecondsLeft(), 0);
}

TEST_F(VideoAdTest, TheVideoButtonIsUsableOnlyWhileAnAdIsLoaded) {
  AdMediation::Configure({.loadSeconds = 1});
  // Does not wait for the ad, so the one-second load is still running when the button is first
  // checked two frames later.
  StartAds(false);
  engine::GameObject* root = engine::GameObject::CreateWith<engine::ui::RectTransform>("VideoButton");
  static_cast<engine::ui::RectTransform*>(root->transform())->SetSizeDelta({240, 80});
  auto* button = root->AddComponent<engine::ui::Button>();
  engine::GameObject* fill = engine::GameObject::CreateWith<engine::ui::RectTransform>("Fill", root->transform());
  auto* image = fill->AddComponent<engine::ui::Image>();
  auto* waiter = root->AddComponent<Ads::WaitForVideoButton>();
  waiter->targetButton = button;
  waiter->fillImage = image;

  engine::Engine::RunFrames(2);
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(fill->activeSelf());
  // The waiter gives the image its own material rather than the shared default one, so changes to
  // it do not show on other graphics.
  EXPECT_EQ(image->material(), waiter->material());
  EXPECT_NE(waiter->material(), engine::ui::Graphic::DefaultMaterial);
  // The reference size is taken from the width of the button's rectangle, 240, and not from its
  // height of 80.
  EXPECT_FLOAT_EQ(waiter->referenceSize(), 240);

  engine::Engine::RunFor(1.5);
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(fill->activeSelf());
  videoAd->Show();
  engine::Engine::RunFrames(1);
  // Showing uses up the loaded ad, so a frame later the button is blocked again.
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(fill->activeSelf());
}

}  // namespace

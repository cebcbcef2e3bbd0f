// The hotel's bonus buttons and windows: inspection, watch, welcome back,
// ads reward, hearts and new girl.
#include <any>
#include <memory>
#include <string>

#include "framework/ui/window/WindowsManager.h"
#include "hotel/windows/AdsRewardWindow.h"
#include "hotel/windows/HeartsWindow.h"
#include "hotel/windows/InspectionButton.h"
#include "hotel/windows/InspectionWindow.h"
#include "hotel/windows/NewGirlWindow.h"
#include "hotel/windows/WatchButton.h"
#include "hotel/windows/WatchWindow.h"
#include "hotel/windows/WelcomeBackWindow.h"
#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/TutorialSignals.h"
#include "hotel/tutorial/steps/TutorialStep.h"
#include "online/ads/AdsRewardManager.h"
#include "online/ads/VideoAd.h"
#include "platform/services/ads/AdMediation.h"
#include "tests/hotel/HotelTest.h"

namespace hotel_test {
namespace {

using engine::AdMediation;
using UI::Windows::InspectionWindow;
using UI::Windows::WatchWindow;
using UI::Windows::WelcomeBackWindow;

// Adds ad services, tutorial control and direct window creation to the hotel scene. Windows made
// with OpenWindow bypass the real window manager and get the inherited recorder instead, so its
// list holds just the windows that the code under test asked for. Ads stay off until a test calls
// StartAds. The buttons look for the tutorial service when they start, so a test that registers
// one loads the main scene again afterwards.
class BonusTest : public HotelTest {
 protected:
  void SetUp() override {
    HotelTest::SetUp();
    // One second of loading is what the 1.5 second waits in this file are measured against.
    AdMediation::Configure({.loadSeconds = 1});
    StartEconomy();
    // The watch tests rest on these numbers: 30 minutes are 1800 seconds per grant, the button
    // opens below 120 - 30 = 90 minutes, the income multiplier is 2 and a grant costs 10 crystals.
    configs->SetLocalConfig("Formulas",
                            R"({"watchMinutes":30,"watchMaxMinutes":120,"watchBonus":2,"coinsForWatchPrice":10})");
    ASSERT_TRUE(LoadRooms());
    LoadMain();
  }

  void StartAds() {
    videoAd = std::make_shared<Ads::VideoAd>();
    videoAd->Init("key", "unit");
    ManagersHolder::AddManager(videoAd);
    rewards = std::make_shared<Ads::AdsRewardManager>();
    ManagersHolder::AddManager(rewards);
    // Longer than the configured load time, so an ad is ready afterwards. A failed ASSERT in a
    // helper leaves only the helper; the calling test runs on.
    engine::Engine::RunFor(1.5);
    ASSERT_TRUE(videoAd->IsAdLoaded());
  }
  // The first frame lets the requested ad come up, since completing it needs one that is showing.
  // The two frames after it give the result time to reach the window.
  void FinishVideo() {
    engine::Engine::RunFrames(1);
    ASSERT_TRUE(AdMediation::CompleteShowingAd());
    engine::Engine::RunFrames(2);
  }

  // Instantiates the window's template under the overlay and returns null if there is no instance
  // or it has no component T. Init comes before the step, so the window has its manager and
  // arguments when its first frame runs.
  template <class T>
  T* OpenWindow(const std::string& key, const WindowArgs& args = {}) {
    auto* prefab = engine::Resources::Load<engine::Prefab>(GameCore::UI::WindowSystem::WindowsManager::WindowPath(key));
    engine::GameObject* instance = engine::Instantiate(prefab, overlay.get());
    T* window = instance ? instance->GetComponent<T>() : nullptr;
    if (window) window->Init(windows.get(), args);
    engine::Engine::Step();
    return window;
  }
  // A missing or destroyed object counts as not shown, and so does an active one below an inactive
  // parent.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  // Fires the signal alone and pays nothing into the wallet. Any change in the coins seen
  // afterwards therefore comes from the inspection.
  void Collected(int amount, int room = 1) {
    Signals::RoomCollectedSignal signal;
    signal.RoomID = room;
    signal.Amount = BigInteger(amount);
    bus->Fire(signal);
  }

  // Hidden ones too: the tutorial shows them from their steps on.
  template <class T>
  T* HotelPart(std::string_view name) const {
    // Goes through the parent's transform and returns null if the hotel, the part or the component
    // is missing.
    engine::GameObject* hotel = Find("Hotel");
    engine::Transform* part = hotel ? hotel->transform()->Find(name) : nullptr;
    return part ? part->gameObject()->GetComponent<T>() : nullptr;
  }
  // Looked up anew on each call, because a pointer taken before LoadMain does not refer to the
  // newly loaded scene's button.
  Gameplay::InspectionButton* InspectionButton() const { return HotelPart<Gameplay::InspectionButton>("Inspection"); }
  Gameplay::WatchButton* WatchButton() const { return HotelPart<Gameplay::WatchButton>("Watch"); }
  // The tutorial service, registered; the buttons ask it when they start.
  static std::shared_ptr<Tutorial::TutorialController> StartTutorial() {
    auto tutorial = std::make_shared<Tutorial::TutorialController>();
    ManagersHolder::AddManager(tutorial);
    return tutorial;
  }
  // Stops at the first step with the name. An unknown name is recorded as a failure but does not
  // end the test, which then goes on with the step it had.
  static void SetStep(Tutorial::TutorialController& tutorial, const std::string& name) {
    for (const auto& step : tutorial.Steps())
      if (step->Name == name) return tutorial.SetCurrentStep(step);
    ADD_FAILURE() << "no step " << name;
  }

  std::shared_ptr<Ads::VideoAd> videoAd;
  std::shared_ptr<Ads::AdsRewardManager> rewards;
};

// ---- inspection ----

TEST_F(BonusTest, AnInspectionCreditsWhatWasCollectedASecondTime) {
  // Exactly the price, so the purchase must be accepted with nothing to spare and leave 0.
  wallet->Increase(BigInteger(10), CurrencyType::C);
  Recorder<UI::Windows::InspectionSignal> inspections(*bus);
  auto* window = OpenWindow<InspectionWindow>("InspectionWindow");
  EXPECT_EQ(window->purchaseText->text(), "For 10 crystals");
  EXPECT_EQ(window->purchaseButton->gemsAmount, BigInteger(10));
  // No ad service has been started in this test, so the video cannot be offered.
  EXPECT_FALSE(window->watchButton->interactable());
  Collected(999);  // before the start: not counted
  window->purchaseButton->onClick().Invoke();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(0));
  ASSERT_EQ(inspections.count(), 1u);
  EXPECT_TRUE(inspections.fired[0].Started);
  EXPECT_TRUE(Shown(window->okButton));
  EXPECT_FALSE(Shown(window->purchaseButton));
  EXPECT_FALSE(Shown(window->background));
  // The countdown text is written during a frame, so one has to run before the first value can be
  // read. Three seconds later 8 - 3 = 5 is left.
  engine::Engine::RunFrames(1);
  EXPECT_EQ(window->timer->text(), "8");
  Collected(100);
  engine::Engine::RunFor(3);
  EXPECT_EQ(window->timer->text(), "5");
  Collected(250);
  // Read after both collections, so the difference is the inspection's payment alone: 100 + 250 =
  // 350. The 999 from before the start and the 50 from after the end are left out.
  const BigInteger before = Coins();
  engine::Engine::RunFor(5.1);
  ASSERT_EQ(inspections.count(), 2u);
  EXPECT_FALSE(inspections.fired[1].Started);
  EXPECT_EQ(Coins() - before, BigInteger(350));
  // The text shows the doubled sum, 2 x 350 = 700, while the wallet gets just the second 350,
  // because the first was the ordinary income.
  EXPECT_EQ(window->reward->text(), "700");
  EXPECT_TRUE(Shown(window->rewardObject));
  Collected(50);  // after the end: not counted
  EXPECT_EQ(Coins() - before, BigInteger(350));
}

TEST_F(BonusTest, AnEmptyInspectionCreditsNothing) {
  wallet->Increase(BigInteger(10), CurrencyType::C);
  auto* window = OpenWindow<InspectionWindow>("InspectionWindow");
  window->purchaseButton->onClick().Invoke();
  // Just past the eight seconds, so the inspection has ended and written its result.
  engine::Engine::RunFor(8.1);
  EXPECT_EQ(window->reward->text(), "0");
}

TEST_F(BonusTest, ClosingTheWindowDoesNotStopTheInspection) {
  // Enough for two inspections, so a second charge would show up as 0 instead of 10.
  wallet->Increase(BigInteger(20), CurrencyType::C);
  Recorder<UI::Windows::InspectionSignal> inspections(*bus);
  auto* window = OpenWindow<InspectionWindow>("InspectionWindow");
  window->purchaseButton->onClick().Invoke();
  window->purchaseButton->onClick().Invoke();  // a second start changes nothing
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(10));
  window->DoClose();
  engine::Engine::RunFor(0.5);
  engine::Object::Destroy(window->gameObject());
  engine::Engine::Step();
  // The window is already destroyed here. The 40 must still be counted and paid when the time is
  // up, so neither the running sum nor the countdown may depend on the window.
  Collected(40);
  const BigInteger before = Coins();
  // About half a second has passed already, so eight more are sure to reach the end.
  engine::Engine::RunFor(8);
  ASSERT_EQ(inspections.count(), 2u);
  EXPECT_FALSE(inspections.fired[1].Started);
  EXPECT_EQ(Coins() - before, BigInteger(40));
}

// One crystal short of the price: the click must neither charge a part of it nor announce a start.
TEST_F(BonusTest, TooFewCrystalsStartNoInspection) {
  wallet->Increase(BigInteger(9), CurrencyType::C);
  Recorder<UI::Windows::InspectionSignal> inspections(*bus);
  auto* window = OpenWindow<InspectionWindow>("InspectionWindow");
  window->purchaseButton->onClick().Invoke();
  EXPECT_EQ(inspections.count(), 0u);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(9));
}

TEST_F(BonusTest, AVideoPaysOnlyTheWindowThatStartedIt) {
  StartAds();
  Recorder<UI::Windows::InspectionSignal> inspections(*bus);
  auto* inspection = OpenWindow<InspectionWindow>("InspectionWindow");
  // The video takes the place of the crystals here; the wallet was given none.
  inspection->watchButton->onClick().Invoke();
  FinishVideo();
  ASSERT_EQ(inspections.count(), 1u);
  // A welcome-back window opened over the running inspection: its own video pays it alone.
  auto* welcome = OpenWindow<WelcomeBackWindow>("WelcomeBackWindow", {BigInteger(500)});
  // The first video used up the loaded ad, so the next needs its second of loading. The inspection
  // is still running after this wait, which keeps its payment out of the 500.
  engine::Engine::RunFor(1.5);
  const BigInteger before = Coins();
  welcome->adButton->onClick().Invoke();
  FinishVideo();
  // Still the one start signal. If the first window had also reacted to the second video, another
  // would have been recorded.
  EXPECT_EQ(inspections.count(), 1u);
  EXPECT_EQ(Coins() - before, BigInteger(500));
}

TEST_F(BonusTest, TheInspectionButtonFollowsTheHotel) {
  Gameplay::InspectionButton* button = InspectionButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsActive());
  // OnClick is called directly, so the button itself has to refuse. Upgrade mode is switched off
  // again before the location closes, so that each state is shown to block the click on its own.
  FireUpgradeMode(true);
  button->OnClick();
  FireUpgradeMode(false);
  SwitchLocationSignal closing;
  closing.Close = true;
  Fire(closing);
  button->OnClick();
  EXPECT_TRUE(windows->opened.empty());
  Fire(SwitchLocationSignal{});
  // Cleared so that the exact comparison at the end sees nothing but the inspection window.
  windows->opened.clear();  // the new-location notice
  FireInspection(true);
  EXPECT_FALSE(button->IsActive());
  EXPECT_TRUE(Find("Hotel/Inspection/Particles")->activeSelf());
  button->OnClick();
  EXPECT_TRUE(windows->opened.empty());
  FireInspection(false);
  button->OnClick();
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"InspectionWindow"});
}

TEST_F(BonusTest, TheTutorialOpensTheInspectionAtItsStepAndTheClickCompletesIt) {
  auto tutorial = StartTutorial();
  // The gate opens at a given step and stays open for later ones, so a step beyond the button's
  // own must leave it active.
  SetStep(*tutorial, "Open6Rooms");
  LoadMain();
  Gameplay::InspectionButton* button = InspectionButton();
  EXPECT_TRUE(button->IsActive());  // "Inspection" comes before "Open6Rooms"

  // This step lies before "Inspection", so one button is open while the other still waits.
  SetStep(*tutorial, "Watch");
  LoadMain();
  button = InspectionButton();
  EXPECT_FALSE(button->IsActive());
  EXPECT_TRUE(WatchButton()->IsActive());

  Recorder<Gameplay::Tutorial::TutorialStepCompleteSignal> completed(*bus);
  // The scene is not loaded again this time: the button has to follow a change of step while it is
  // running.
  SetStep(*tutorial, "Inspection");
  EXPECT_TRUE(button->IsActive());
  button->OnClick();
  ASSERT_EQ(completed.count(), 1u);
  EXPECT_EQ(completed.fired.back().value, "Inspection");
  EXPECT_EQ(tutorial->CurrentStep()->Name, "Open6Rooms");
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"InspectionWindow"});
}

TEST_F(BonusTest, WithoutTheTutorialServiceTheStoreGatesNothing) {
  // A step in the store is the service's to read: without the service both buttons are open.
  auto watch = std::make_shared<Tutorial::TutorialStep>("Watch", std::nullopt);
  std::string completed;
  watch->OnStepCompleted = [&completed](const std::string& name) { completed = name; };
  storage->PutData("TutorialCurrentStep", serial::ObjectRef(std::static_pointer_cast<serial::Object>(watch)));
  // Marks the stored tutorial as unfinished, so the open buttons cannot be explained by a
  // completed one.
  storage->PutData("TutorialCompleted", false);
  LoadMain();
  EXPECT_TRUE(InspectionButton()->IsActive());
  EXPECT_TRUE(WatchButton()->IsActive());
  WatchButton()->OnClick();
  EXPECT_TRUE(completed.empty()) << "no service, no step to complete";
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"WatchWindow"});
}

TEST_F(BonusTest, TheTutorialServiceGatesBothButtons) {
  auto tutorial = std::make_shared<Tutorial::TutorialController>();
  ManagersHolder::AddManager(tutorial);
  LoadMain();
  // A new service starts at a step that comes before both buttons, so both begin closed.
  ASSERT_TRUE(tutorial->CurrentStep());
  EXPECT_EQ(tutorial->CurrentStep()->Name, "OpenRoom1");
  EXPECT_FALSE(InspectionButton()->IsActive());
  EXPECT_FALSE(WatchButton()->IsActive());
  std::shared_ptr<Tutorial::TutorialStep> watch;
  for (const auto& step : tutorial->Steps())
    if (step->Name == "Watch") watch = step;
  ASSERT_TRUE(watch);
  // Reaching "Watch" opens its own button and not the inspection's, which belongs to a later step.
  // The click then completes the step and moves the tutorial on.
  tutorial->SetCurrentStep(watch);
  EXPECT_TRUE(WatchButton()->IsActive());
  EXPECT_FALSE(InspectionButton()->IsActive());
  WatchButton()->OnClick();
  EXPECT_EQ(tutorial->CurrentStep()->Name, "CollectCurrencyA10000");
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"WatchWindow"});
}

// ---- watch ----

TEST_F(BonusTest, AClickAtTheWatchStepCompletesIt) {
  auto tutorial = StartTutorial();
  SetStep(*tutorial, "Watch");
  LoadMain();
  Recorder<Gameplay::Tutorial::TutorialStepCompleteSignal> completed(*bus);
  Gameplay::WatchButton* button = WatchButton();
  ASSERT_TRUE(button->IsActive());
  button->OnClick();
  ASSERT_EQ(completed.count(), 1u);
  EXPECT_EQ(completed.fired.back().value, "Watch");
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"WatchWindow"});
  // Once the tutorial is complete a click completes nothing.
  SetStep(*tutorial, "Watch");
  // The step is set back to "Watch" first, so it is the finished tutorial, and not another step,
  // that keeps the count at 1.
  tutorial->SkipTutorial();
  button->OnClick();
  EXPECT_EQ(completed.count(), 1u);
}

TEST_F(BonusTest, TheWatchBonusAddsItsMinutesToTheBoost) {
  // Three times the price. After the double click 20 must be left, since the second click on the
  // same window may neither charge nor grant.
  wallet->Increase(BigInteger(30), CurrencyType::C);
  Recorder<Signals::WatchSignal> watches(*bus);
  auto* window = OpenWindow<WatchWindow>("WatchWindow");
  EXPECT_EQ(window->text->text(), "Watch over the girls to raise your income for a while");
  window->purchaseButton->onClick().Invoke();
  window->purchaseButton->onClick().Invoke();  // one window grants once
  auto boost = boosts->GetGlobalUpgrade("WatchUpgrade");
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->multiplier, 2);
  EXPECT_FLOAT_EQ(boost->secondsLeft, 1800);
  EXPECT_EQ(watches.count(), 1u);
  EXPECT_EQ(storage->TryGetData<int>("CurrentWatchCount", 0), 1);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(20));

  // A new grant adds its time to what is left: 1000 + 1800 = 2800. The tolerance covers the frame
  // that OpenWindow runs in between. The multiplier is set, not multiplied, so it stays 2.
  boost->secondsLeft = 1000;
  auto* again = OpenWindow<WatchWindow>("WatchWindow");
  again->purchaseButton->onClick().Invoke();
  EXPECT_NEAR(boosts->GetGlobalUpgrade("WatchUpgrade")->secondsLeft, 2800, 0.1);
  EXPECT_EQ(boosts->GetGlobalUpgrade("WatchUpgrade")->multiplier, 2);
  EXPECT_EQ(storage->TryGetData<int>("CurrentWatchCount", 0), 2);
}

TEST_F(BonusTest, TheWatchButtonOpensBelowTheThreshold) {
  Gameplay::WatchButton* button = WatchButton();
  EXPECT_TRUE(button->IsActive());
  // 5400 seconds are exactly the 90 minute limit, and the button needs strictly less.
  boosts->AddGlobalUpgrade("WatchUpgrade", 2, 5400, CurrencyType::C);
  // The boost was added behind the button's back, so the signal is what makes it look at the
  // remaining time again.
  Fire(Signals::WatchSignal{});
  EXPECT_FALSE(button->IsActive());  // exactly (120 - 30) minutes left
  // Half a second takes the rest to about 5399.5 seconds, below the limit. The display drops the
  // fraction, hence 01:29:59.
  engine::Engine::RunFor(0.5);
  EXPECT_TRUE(button->IsActive());
  EXPECT_TRUE(Find("Hotel/Watch/Timer")->activeSelf());
  EXPECT_EQ(Find("Hotel/Watch/Timer/Time")->GetComponent<engine::ui::Text>()->text(), "01:29:59");
}

TEST_F(BonusTest, AResetRemovesTheBoostAndTheCount) {
  storage->PutData("CurrentWatchCount", 4);
  // 7000 seconds lie above the 5400 second limit, so the button is closed until the reset takes
  // the boost away.
  boosts->AddGlobalUpgrade("WatchUpgrade", 2, 7000, CurrencyType::C);
  Fire(Signals::WatchSignal{});
  EXPECT_FALSE(WatchButton()->IsActive());
  Fire(Signals::ResetSignal{});
  EXPECT_EQ(boosts->GetGlobalUpgrade("WatchUpgrade"), nullptr);
  // The default of -1 tells a stored 0 from a missing entry: the reset writes the count back and
  // does not merely delete it.
  EXPECT_EQ(storage->TryGetData<int>("CurrentWatchCount", -1), 0);
  EXPECT_TRUE(WatchButton()->IsActive());
}

// The boost does not limit the button here, so the inspection alone has to close it, and its end
// must open it again without any other signal.
TEST_F(BonusTest, AnAvailableWatchButtonClosesDuringAnInspection) {
  Gameplay::WatchButton* button = WatchButton();
  FireInspection(true);
  EXPECT_FALSE(button->IsActive());
  button->OnClick();
  EXPECT_TRUE(windows->opened.empty());
  FireInspection(false);
  EXPECT_TRUE(button->IsActive());
  button->OnClick();
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"WatchWindow"});
}

// ---- welcome back ----

TEST_F(BonusTest, AWelcomeBackVideoPaysTheIncomeAgainAndFliesFiveCoins) {
  StartAds();
  Recorder<Signals::FlyToWalletSignal> coins(*bus);
  auto* window = OpenWindow<WelcomeBackWindow>("WelcomeBackWindow", {BigInteger(12500)});
  EXPECT_EQ(window->rewardText->text(), "12,5 K");
  engine::Engine::RunFor(0.5);
  EXPECT_TRUE(window->adButton->interactable());
  const BigInteger before = Coins();
  bool closed = false;
  window->OnCloseWindow += [&closed] { closed = true; };
  window->adButton->onClick().Invoke();
  FinishVideo();
  EXPECT_EQ(Coins() - before, BigInteger(12500));
  // The income has been paid by now but no coin has left yet. The first one flies between 0.45 and
  // 0.55 seconds after the video, and all five are out 0.8 seconds later.
  engine::Engine::RunFor(0.45);
  EXPECT_EQ(coins.count(), 0u);
  engine::Engine::RunFor(0.1);
  EXPECT_EQ(coins.count(), 1u);
  engine::Engine::RunFor(0.8);
  EXPECT_EQ(coins.count(), 5u);
  for (const auto& coin : coins.fired) EXPECT_EQ(coin.CurrencyType, CurrencyType::A);
  engine::Engine::RunFor(0.5);
  EXPECT_TRUE(closed);
  // The same sum as before the coins flew: they are for show, and none of them may pay again.
  EXPECT_EQ(Coins() - before, BigInteger(12500));
}

TEST_F(BonusTest, BuyingTheWelcomeBackBonusWithExactlyThePrice) {
  wallet->Increase(BigInteger(10), CurrencyType::C);
  auto* window = OpenWindow<WelcomeBackWindow>("WelcomeBackWindow", {BigInteger(300)});
  const BigInteger before = Coins();
  window->purchaseButton->onClick().Invoke();
  // The second click finds the bonus already taken, so the 300 must not be credited twice.
  window->purchaseButton->onClick().Invoke();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(0));
  EXPECT_EQ(Coins() - before, BigInteger(300));
}

TEST_F(BonusTest, AWelcomeBackIncomeOfAnotherTypeIsAbsent) {
  wallet->Increase(BigInteger(10), CurrencyType::C);
  // The argument is text where a BigInteger is expected. It is logged and treated as no income, so
  // "0" is shown, and even an affordable purchase adds no coins.
  auto* window = OpenWindow<WelcomeBackWindow>("WelcomeBackWindow", {std::string("12500")});
  EXPECT_EQ(window->rewardText->text(), "0");
  EXPECT_TRUE(log.ContainsFragment("income argument"));
  const BigInteger before = Coins();
  window->purchaseButton->onClick().Invoke();
  EXPECT_EQ(Coins(), before);
}

// ---- ads reward ----

TEST_F(BonusTest, TheAdsRewardWindowCountsToItsLimitThenHandsTheChestOn) {
  int paid = 0;
  engine::Action<> reward = [&paid] { ++paid; };
  auto* window = OpenWindow<UI::Windows::AdsRewardWindow>("AdsRewardWindow", {5, reward});
  EXPECT_EQ(window->counterText->text(), "Videos watched: 0 of 5");
  // The counter runs by itself, without any ad service. It has reached 5 by now, but the chest
  // comes up only after a further pause, which the next wait covers.
  engine::Engine::RunFor(3.3);
  EXPECT_EQ(window->counterText->text(), "Videos watched: 5 of 5");
  EXPECT_FALSE(Shown(window->boosterAnimationContent));
  engine::Engine::RunFor(0.8);
  EXPECT_TRUE(Shown(window->boosterAnimationContent));
  EXPECT_FALSE(Shown(window->adAnimationContent));
  window->continueButton->onClick().Invoke();
  ASSERT_EQ(windows->Keys(), std::vector<std::string>{"BoosterPopup"});
  const WindowArgs& args = windows->opened[0].second;
  EXPECT_EQ(std::any_cast<int>(args[0]), 6);
  EXPECT_EQ(std::any_cast<int>(args[1]), 1);
  EXPECT_EQ(std::any_cast<int>(args[2]), -1);
  // The window passes the caller's callback on without running it. Calling it here takes paid from
  // 0 to 1; had the window called it as well, the result would be 2.
  std::any_cast<engine::Action<>>(args[3])();
  EXPECT_EQ(paid, 1);
}

TEST_F(BonusTest, ClosingTheAdsRewardWindowStillHandsTheChestOn) {
  engine::Action<> reward = [] {};
  auto* window = OpenWindow<UI::Windows::AdsRewardWindow>("AdsRewardWindow", {5, reward});
  // Leaving early must not lose the reward, and leaving twice must not hand it on twice, so
  // exactly one popup is expected.
  window->Close();
  window->Back();
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"BoosterPopup"});
}

// ---- hearts and new girl ----

TEST_F(BonusTest, HeartsPercentRoundsHalvesToEven) {
  EXPECT_EQ(UI::Windows::HeartsWindow::Percent(0.02f), 2);
  // 2.5 goes to the even 2, while 3.5 goes to the even 4. Rounding halves up would give 3 here, so
  // the two cases together pin the rule.
  EXPECT_EQ(UI::Windows::HeartsWindow::Percent(0.025f), 2);
  EXPECT_EQ(UI::Windows::HeartsWindow::Percent(0.035f), 4);
}

TEST_F(BonusTest, TheHeartsWindowShowsTheBonusOfAllHearts) {
  auto* empty = OpenWindow<UI::Windows::HeartsWindow>("HeartsInfoWindow");
  EXPECT_EQ(empty->totalPercent->text(), "0%");
  // Each heart is worth 2 percent, so 150 of them make 300%. The first window was opened with no
  // hearts and showed 0%.
  wallet->Increase(BigInteger(150), CurrencyType::B);
  auto* window = OpenWindow<UI::Windows::HeartsWindow>("HeartsInfoWindow");
  EXPECT_EQ(window->currentPercent->text(), "+2%");
  EXPECT_EQ(window->totalPercent->text(), "300%");
}

TEST_F(BonusTest, TheNewGirlWindowLeadsToHerCardGame) {
  auto* window = OpenWindow<UI::Windows::NewGirlWindow>("NewGirlWindow");
  // The girl's number has to arrive as an int in argument 0, since any_cast throws on any other
  // type.
  window->OpenCardGame(3);
  ASSERT_EQ(windows->Keys(), std::vector<std::string>{"CardGameWindow"});
  EXPECT_EQ(std::any_cast<int>(windows->opened[0].second[0]), 3);
}

TEST_F(BonusTest, TheHeartsButtonOpensItsWindow) {
  // Taps the button by its place in the scene instead of calling a handler, so the path and the
  // button's wiring are tested along with the key.
  ASSERT_TRUE(TapPath("Canvas/Hud/RightPanel/Hearts"));
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{"HeartsInfoWindow"});
}

}  // namespace
}  // namespace hotel_test

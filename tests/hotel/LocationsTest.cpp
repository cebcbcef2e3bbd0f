// The location switch behind the curtains, the locations in upgrade mode,
// and the curtains and ribbon of a room card.
#include "tests/hotel/HotelTest.h"

#include "hotel/locations/CurtainsController.h"
#include "hotel/locations/LocationController.h"
#include "hotel/locations/LocationsController.h"
#include "hotel/rooms/UpgradeModePanelView.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace hotel_test {
namespace {

using Gameplay::Locations::LocationsController;

std::string SpriteName(const engine::ui::Image* image) {
  return image && image->sprite() ? image->sprite()->name() : "<none>";
}

// Runs the whole hotel and drives it as a player would, through taps on the switch buttons and
// signals on the bus, then reads the resulting state of the switch and the location views.
class LocationsTest : public HotelTest {
 protected:
  void SetUp() override {
    HotelTest::SetUp();
    StartHotel();
    engine::Engine::RunFor(2);  // the HUD has slid in
    locations = parts.locations.get();
  }
  // The names come in button order. In these tests the buttons offer the locations that are not
  // current, in ascending order: at index 2 they read "Location1", "Location2".
  std::vector<std::string> ButtonSprites() const {
    std::vector<std::string> names;
    for (const auto& button : locations->switchLocationButtons) names.push_back(SpriteName(button->image()));
    return names;
  }
  // One flag per location view, in location order. It reads the view's own active flag, so it
  // tells which locations the switch has turned on, regardless of any parent.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const auto& location : parts.locationViews) shown.push_back(location->gameObject()->activeSelf());
    return shown;
  }
  // The argument is a button slot, not a location index. While location 2 is current, button 0
  // leads to location 0, but while location 0 is current the same button leads to location 1.
  bool Press(int button) { return engine::ui::PointerInput::Tap(locations->switchLocationButtons[button]->gameObject()); }

  LocationsController* locations = nullptr;
};

// A switch has three moments: the press closes the curtains, about a second later the views are
// swapped behind them, and about a second after that the second signal reports them open. The
// engine is stepped to just before and just after these points.
TEST_F(LocationsTest, ASwitchClosesTheCurtainsShowsTheLocationAndOpensThemAgain) {
  Recorder<SwitchLocationSignal> switches(*bus);
  // Sprite names count from 1 and locations from 0. Button 1 shows "Location3", so pressing it
  // must make location 2 current.
  EXPECT_EQ(ButtonSprites(), (std::vector<std::string>{"Location2", "Location3"}));
  ASSERT_TRUE(Press(1));
  ASSERT_EQ(switches.count(), 1u);
  EXPECT_TRUE(switches.fired[0].Close);
  EXPECT_EQ(switches.fired[0].Location, 2);
  EXPECT_EQ(locations->CurrentLocation(), 2);
  EXPECT_FALSE(locations->switchEnabled);
  EXPECT_EQ(SpriteName(locations->currentLocationIcon.get()), "Location3");
  EXPECT_EQ(ButtonSprites(), (std::vector<std::string>{"Location1", "Location2"}));
  EXPECT_TRUE(locations->curtains->gameObject()->activeSelf());
  EXPECT_EQ(locations->curtains->AnimationName(), "Close");
  EXPECT_EQ(audio->Count("Curtains"), 1u);
  // The current index, icon and buttons change with the press, but the visible location must not
  // change until the curtains cover it.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

  // A press during the switch is ignored.
  Press(0);
  EXPECT_EQ(switches.count(), 1u);
  EXPECT_EQ(locations->CurrentLocation(), 2);

  // The swap is bracketed: at 0.9 s the first location is still on, and at 1.05 s the third has
  // replaced it, together with the second curtain sound.
  engine::Engine::RunFor(0.9);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  engine::Engine::RunFor(0.15);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(audio->Count("Curtains"), 2u);
  EXPECT_EQ(switches.count(), 1u);
  // Now 2.05 s after the press, the opening signal has fired and presses are accepted again.
  engine::Engine::RunFor(1.0);
  ASSERT_EQ(switches.count(), 2u);
  EXPECT_FALSE(switches.fired[1].Close);
  EXPECT_EQ(switches.fired[1].Location, 2);
  EXPECT_TRUE(locations->switchEnabled);
  // The cards of the third location started when it was first shown.
  EXPECT_EQ(Card(19)->GetComponent<UI::RoomView>()->room(), RoomOf(19));

  // Back to the first location through the button that now shows it.
  ASSERT_TRUE(Press(0));
  // Long enough for a complete switch, so only the end state is checked. With two signals for each
  // switch, the recorder holds four after the way there and back.
  engine::Engine::RunFor(2.1);
  EXPECT_EQ(locations->CurrentLocation(), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(ButtonSprites(), (std::vector<std::string>{"Location2", "Location3"}));
  EXPECT_EQ(switches.count(), 4u);
}

// Starts away from the first location so that the return is a real change. The silence matters:
// this path moves the index, icon, buttons and views without the curtain sound or the signals of a
// normal switch.
TEST_F(LocationsTest, TheEndOfAResetsRewardChoiceReturnsToTheFirstLocationSilently) {
  Press(0);
  engine::Engine::RunFor(2.1);
  ASSERT_EQ(locations->CurrentLocation(), 1);
  // The recorder and the sound count are taken after the first switch, so its own signals and
  // sounds don't enter the checks below.
  Recorder<SwitchLocationSignal> switches(*bus);
  const size_t sounds = audio->shots.size();
  Fire(ResetChooseRewardStartedSignal{});
  // Between the two reset signals every location is on at once; the completed signal leaves only
  // the first.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
  Fire(ResetChooseRewardCompletedSignal{});
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(locations->CurrentLocation(), 0);
  EXPECT_EQ(SpriteName(locations->currentLocationIcon.get()), "Location1");
  EXPECT_EQ(ButtonSprites(), (std::vector<std::string>{"Location2", "Location3"}));
  EXPECT_EQ(switches.count(), 0u);
  EXPECT_EQ(audio->shots.size(), sounds);
}

TEST_F(LocationsTest, UpgradeModeGreysTheLocationAndFreezesItsGirls) {
  auto* location = parts.locationViews[0].get();
  // Also keeps the loops below from passing on an empty list.
  ASSERT_EQ(location->girls.size(), 9u);
  FireUpgradeMode(true);
  EXPECT_TRUE(location->grayScaleObject->activeSelf());
  // A time scale of 0 stops a girl's animation without disabling it, and 1 lets it run on at
  // normal speed.
  for (const auto& girl : location->girls) EXPECT_FLOAT_EQ(girl->timeScale(), 0);
  FireUpgradeMode(false);
  EXPECT_FALSE(location->grayScaleObject->activeSelf());
  for (const auto& girl : location->girls) EXPECT_FLOAT_EQ(girl->timeScale(), 1);
}

// Upgrade mode and zoom are both switched on while the second location is still hidden. It has to
// take over their current state when it first appears, because the signals were fired before that.
TEST_F(LocationsTest, ALocationShownForTheFirstTimeTakesUpTheModesAlreadyOn) {
  wallet->SetCurrency(1000000, CurrencyType::A);
  for (int id : {10, 11}) ASSERT_TRUE(RoomOf(id)->Upgrade(true, 1)) << id;
  FireUpgradeMode(true);
  Signals::ZoomClickedSignal zoom;
  zoom.Zoom = true;
  Fire(zoom);
  Press(0);
  engine::Engine::RunFor(2.1);
  ASSERT_EQ(locations->CurrentLocation(), 1);
  auto* second = parts.locationViews[1].get();
  EXPECT_TRUE(second->grayScaleObject->activeSelf());
  for (const auto& girl : second->girls) EXPECT_FLOAT_EQ(girl->timeScale(), 0);
  auto* card = Card(10)->GetComponent<UI::RoomView>();
  ASSERT_TRUE(card->upgradeModePanelView);
  EXPECT_TRUE(card->upgradeModePanelView->gameObject()->activeSelf()) << "the upgrade panel, not the info panel";
  EXPECT_FALSE(card->infoPanel->activeSelf()) << "no bars while zoomed or in upgrade mode";
}

// With no curtains to wait for, both signals and the change of view happen inside the press
// itself, which is why no engine time is run before the checks.
TEST_F(LocationsTest, WithoutCurtainsTheSwitchHappensAtOnce) {
  locations->curtains = nullptr;
  Recorder<SwitchLocationSignal> switches(*bus);
  Press(0);
  ASSERT_EQ(switches.count(), 2u);
  EXPECT_TRUE(switches.fired[0].Close);
  EXPECT_FALSE(switches.fired[1].Close);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(locations->switchEnabled);
}

// ---- one card's curtains and ribbon ----

class CurtainsTest : public testing_support::EngineTest {
 protected:
  // Builds a single card with two skeletons and one girl, without a hotel, so the curtain timing
  // can be tested alone. The wiring is done inside the build callback, and a test finds every
  // field set.
  void SetUp() override {
    EngineTest::SetUp();
    sounds = std::make_shared<RecordingAudio>();
    ManagersHolder::AddManager(sounds);
    engine::Build([this] {
      engine::GameObject* card = engine::GameObject::Create("Card");
      curtains = card->AddComponent<UI::CurtainsController>();
      // The room id is the prefix of the card's animation names: room 4 plays "4_Open", "4__Close"
      // and "4_Ribbon". The hanging ribbon's "_Idle_ribbon" carries no number.
      curtains->roomId = 4;
      curtains->curtainsAnim = Skeleton("Curtains", card, "RoomCurtains", "4_Idle");
      curtains->ribbonAnim = Skeleton("Ribbon", card, "RoomRibbon", "_Idle_ribbon");
      girl = Skeleton("Girl", card, "Girl", "Idle");
      curtains->girlsAnims = {girl};
      curtains->audioClip = engine::Resources::Load<engine::AudioClip>("Audio/Hotel/RoomCurtains");
      return card;
    });
  }
  static engine::SkeletonAnimation* Skeleton(const char* name, engine::GameObject* parent, const char* data,
                                             const char* initial) {
    auto* skeleton = engine::GameObject::Create(name, parent->transform())->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetInitialAnimation(initial);
    skeleton->SetSkeletonData(data);
    return skeleton;
  }
  // The counter is captured by reference, so it must outlive any callback that can still run.
  engine::Action<> Count(int& counter) {
    return [&counter] { ++counter; };
  }
  // Hiding and freezing are separate states here. An inactive object is not drawn at all, while a
  // disabled skeleton on an active object stays visible in its last pose.
  bool CurtainsShown() const { return curtains->curtainsAnim->gameObject()->activeSelf(); }
  bool RibbonShown() const { return curtains->ribbonAnim->gameObject()->activeSelf(); }

  std::shared_ptr<RecordingAudio> sounds;
  UI::CurtainsController* curtains = nullptr;
  engine::SkeletonAnimation* girl = nullptr;
};

TEST_F(CurtainsTest, OpeningDrawsTheCurtainsForTwoSecondsThenHidesThem) {
  // Switched off first, so that the check below proves Open turned the girl on.
  girl->SetEnabled(false);
  int opened = 0;
  curtains->Open(false, Count(opened));
  // The logical state flips with the call, two seconds before the callback reports the end of the
  // animation.
  EXPECT_TRUE(curtains->IsOpened());
  EXPECT_TRUE(girl->enabled());
  EXPECT_EQ(sounds->Count("RoomCurtains"), 1u);
  engine::Engine::Step();
  EXPECT_EQ(curtains->curtainsAnim->AnimationName(), "4_Open");
  engine::Engine::RunFor(1.9);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(CurtainsShown());
  engine::Engine::RunFor(0.15);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(CurtainsShown());
}

// The card starts closed. A call that asks for the state it is already in plays nothing and drops
// its callback, so of the three callbacks only that of the instant open is counted.
TEST_F(CurtainsTest, OpenOnOpenAndCloseOnClosedOnlySwitchTheGirls) {
  int calls = 0;
  curtains->Close(false, Count(calls));
  EXPECT_FALSE(girl->enabled());
  EXPECT_EQ(sounds->shots.size(), 0u);
  curtains->Open(true, Count(calls));
  EXPECT_EQ(calls, 1) << "an instant open runs its callback at once";
  EXPECT_FALSE(CurtainsShown());
  curtains->Open(false, Count(calls));
  EXPECT_TRUE(girl->enabled());
  // Longer than an opening lasts, so one started by mistake would have run its callback by now.
  engine::Engine::RunFor(2.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sounds->shots.size(), 1u);
}

// On a clock starting at the Open: Close is called at 1.0 s, the opening ends at 2.0 s, and the
// closing runs from there to about 4.0 s. The checks at roughly 3.85 s and 4.15 s bracket its end.
TEST_F(CurtainsTest, ClosingDuringTheOpeningWaitsForItThenCloses) {
  int opened = 0, closed = 0;
  curtains->Open(false, Count(opened));
  engine::Engine::RunFor(1.0);
  curtains->Close(false, Count(closed));
  // The state already reads closed while the opening animation is still playing, so it tells what
  // was last asked for, not what is on screen.
  EXPECT_FALSE(curtains->IsOpened());
  EXPECT_EQ(curtains->curtainsAnim->AnimationName(), "4_Open");
  engine::Engine::RunFor(1.1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 0);
  engine::Engine::Step();
  EXPECT_EQ(curtains->curtainsAnim->AnimationName(), "4__Close");
  EXPECT_TRUE(CurtainsShown());
  // The closing began when the opening ended, two seconds after the Open.
  engine::Engine::RunFor(1.75);
  EXPECT_EQ(closed, 0);
  engine::Engine::RunFor(0.3);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(curtains->curtainsAnim->enabled()) << "the closed curtains hold their pose";
  EXPECT_EQ(sounds->Count("RoomCurtains"), 1u) << "closing plays no sound";
}

// An inactive card plays no closing animation. Close therefore goes straight to the idle pose and
// runs its callback within the call.
TEST_F(CurtainsTest, ClosingTheCurtainsOfAnInactiveCardRestsThemAtOnce) {
  curtains->Open(true, {});
  // The instant open has hidden the curtains and this line disables their skeleton, so the last
  // two checks prove that Close undoes both.
  curtains->curtainsAnim->SetEnabled(false);
  curtains->gameObject()->SetActive(false);
  int closed = 0;
  curtains->Close(false, Count(closed));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(curtains->curtainsAnim->AnimationName(), "4_Idle");
  EXPECT_TRUE(curtains->curtainsAnim->gameObject()->activeSelf());
  EXPECT_TRUE(curtains->curtainsAnim->enabled());
}

// Brackets the two-second mark at 1.9 s and 2.1 s. Both skeletons animate after the start and are
// then disabled without being hidden.
TEST_F(CurtainsTest, TwoSecondsAfterTheStartBothSkeletonsHoldTheirPose) {
  engine::Engine::RunFor(1.9);
  EXPECT_TRUE(curtains->curtainsAnim->enabled());
  EXPECT_TRUE(curtains->ribbonAnim->enabled());
  engine::Engine::RunFor(0.2);
  EXPECT_FALSE(curtains->curtainsAnim->enabled());
  EXPECT_FALSE(curtains->ribbonAnim->enabled());
}

TEST_F(CurtainsTest, TheRibbonFallsForTwoSecondsAndHangsAgainOnDemand) {
  EXPECT_TRUE(curtains->IsRibbon());
  // The first argument says whether the ribbon should hang, the second whether to skip the
  // animation.
  curtains->Ribbon(true, false);
  EXPECT_EQ(curtains->ribbonAnim->AnimationName(), "_Idle_ribbon") << "a hanging ribbon does not hang again";
  int fallen = 0;
  curtains->Ribbon(false, false, Count(fallen));
  EXPECT_FALSE(curtains->IsRibbon());
  // The fall starts from the "visibility" animation and goes over to the falling one on the next
  // frame.
  EXPECT_EQ(curtains->ribbonAnim->AnimationName(), "4_Ribbon_visibility");
  engine::Engine::Step();
  EXPECT_EQ(curtains->ribbonAnim->AnimationName(), "4_Ribbon");
  engine::Engine::RunFor(1.9);
  EXPECT_TRUE(RibbonShown());
  EXPECT_EQ(fallen, 0);
  engine::Engine::RunFor(0.15);
  EXPECT_EQ(fallen, 1);
  EXPECT_FALSE(RibbonShown());
  EXPECT_FALSE(curtains->ribbonAnim->enabled());
  curtains->Ribbon(false, false, Count(fallen));
  engine::Engine::RunFor(2.5);
  EXPECT_EQ(fallen, 1) << "a fallen ribbon does not fall again";

  curtains->Ribbon(true, false);
  EXPECT_TRUE(curtains->IsRibbon());
  EXPECT_TRUE(RibbonShown());
  EXPECT_TRUE(curtains->ribbonAnim->enabled());
  EXPECT_EQ(curtains->ribbonAnim->AnimationName(), "4_Ribbon_visibility");
  // Hanging is much shorter than falling: the skeleton is already at rest after 0.85 s. It stays
  // visible, whereas a fallen ribbon is hidden.
  engine::Engine::RunFor(0.85);
  EXPECT_FALSE(curtains->ribbonAnim->enabled()) << "it holds its last pose";
  EXPECT_TRUE(RibbonShown());

  curtains->Ribbon(false, true);
  EXPECT_FALSE(RibbonShown());
  EXPECT_FALSE(curtains->IsRibbon());
}

// The fall would end at 2.0 s and hide the ribbon. Hanging it again at 1.0 s has to cancel that
// ending, so the check comes at 2.2 s, after the old fall would have finished.
TEST_F(CurtainsTest, ARibbonHungAgainDuringItsFallStaysShown) {
  curtains->Ribbon(false, false);
  engine::Engine::RunFor(1.0);
  curtains->Ribbon(true, true);
  EXPECT_EQ(curtains->ribbonAnim->AnimationName(), "_Idle_ribbon");
  engine::Engine::RunFor(1.2);
  EXPECT_TRUE(RibbonShown());
  EXPECT_TRUE(curtains->IsRibbon());
}

// The card dies halfway through its opening. Running on to 2.5 s passes the moment when the
// callback was due.
TEST_F(CurtainsTest, CallbacksOfADestroyedCardAreDropped) {
  int opened = 0;
  curtains->Open(false, Count(opened));
  engine::Engine::RunFor(1.0);
  engine::Object::Destroy(curtains->gameObject());
  engine::Engine::RunFor(1.5);
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace hotel_test

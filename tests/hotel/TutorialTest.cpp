// The tutorial controller, its steps and events on the real economy.
#include "tests/hotel/HotelTest.h"

#include <regex>
#include <set>

#include "framework/storage/DataStorageKeys.h"
#include "framework/ui/window/WindowsList.h"
#include "hotel/HotelTypes.h"
#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/TutorialSignals.h"
#include "hotel/tutorial/components/TutorialButton.h"
#include "hotel/tutorial/components/TutorialEventHint.h"
#include "hotel/tutorial/components/TutorialHint.h"
#include "hotel/tutorial/components/TutorialText.h"
#include "hotel/tutorial/components/TutorialStepCompleteButton.h"
#include "hotel/tutorial/steps/CollectCurrencyStep.h"
#include "hotel/tutorial/steps/CollectRoomStep.h"
#include "hotel/tutorial/steps/OpenRoomsStep.h"
#include "hotel/tutorial/steps/UpgradeRoomStep.h"
#include "platform/engine/async/Worker.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/controls/Button.h"

namespace hotel_test {
namespace {

using Tutorial::TutorialController;
using Keys = Managers::DataStorageKeys;

std::vector<std::string> Names(const std::vector<Tutorial::TutorialStepChangedSignal>& fired) {
  std::vector<std::string> names;
  for (const auto& s : fired) names.push_back(s.CurrentStep ? s.CurrentStep->Name : "<none>");
  return names;
}

// Every test here gets rooms and a wallet but no controller: it calls Create itself, so that it
// can first store a step, fill the wallet, open rooms or attach recorders. From then on the steps
// are driven by upgrades, clicks and balance changes, or completed directly, and the result is
// read both from the controller and from storage.
class TutorialTest : public HotelTest {
 protected:
  void SetUp() override {
    HotelTest::SetUp();
    Hotel::RegisterHotelTypes();
    StartEconomy();
    // A fatal failure inside SetUp makes the test framework skip the test body, so no test goes on
    // to use rooms that were not loaded.
    ASSERT_TRUE(LoadRooms());
  }
  // A second call in the same test plays the part of a restart: the fixture's pointer moves to a
  // new controller, while storage, wallet and rooms stay as the first one left them. Whatever
  // should affect the start, such as a stored step, has to be in place before the call.
  TutorialController& Create() {
    tutorial = std::make_shared<TutorialController>();
    ManagersHolder::AddManager(tutorial);
    return *tutorial;
  }
  std::string Current() const { return tutorial->CurrentStep() ? tutorial->CurrentStep()->Name : "<none>"; }
  std::string Stored() const {
    std::shared_ptr<Tutorial::TutorialStep> step;
    storage->TryGetData(Keys::TutorialCurrentStep, step);
    return step ? step->Name : "<none>";
  }
  // Raises the room by one level, which takes an unopened room to level 1. The assertion returns
  // from this helper only: a refused upgrade is reported with the room's id, and the calling test
  // carries on.
  void OpenRoom(int id) { ASSERT_TRUE(RoomOf(id)->Upgrade(true, 1)) << id; }
  void Click(int id, bool swipe = false) {
    Signals::RoomClickedSignal click;
    click.RoomId = id;
    click.Swipe = swipe;
    Fire(click);
  }
  // Advances along the steps by their own conditions up to `name`.
  void CompleteUntil(const std::string& name) {
    // CompleteStep is called directly, so the rooms, coins or clicks a step normally waits for are
    // not needed and stay as they were. The limit of 20 is above the 13 steps of a new game: a
    // name already passed or misspelt ends in the failed assertion below instead of an endless
    // loop.
    for (int guard = 0; guard < 20 && Current() != name; ++guard) tutorial->CurrentStep()->CompleteStep();
    ASSERT_EQ(Current(), name);
  }

  std::shared_ptr<TutorialController> tutorial;
};

TEST_F(TutorialTest, ANewGameStartsAtTheFirstRoomStoredAndAnnouncedOnce) {
  // The recorder has to exist before Create, because the first step is announced while the
  // controller is being set up.
  Recorder<Tutorial::TutorialStepChangedSignal> changed(*bus);
  Create();
  EXPECT_EQ(Current(), "OpenRoom1");
  EXPECT_EQ(Stored(), "OpenRoom1");
  EXPECT_EQ(Names(changed.fired), std::vector<std::string>{"OpenRoom1"});
  EXPECT_EQ(tutorial->Steps().size(), 13u);
  EXPECT_EQ(*tutorial->CurrentStep()->LocalizationKey, "UIMetaHeads/TUTORIAL_1");
  // The last step, WheelOfFortune, has no text key. Code that reads the key must check for it
  // first, and the tutorial's text line disappears at that step.
  EXPECT_FALSE(tutorial->Steps().back()->LocalizationKey.has_value());
}

TEST_F(TutorialTest, TheFirstStepsFollowTheGame) {
  Recorder<Gameplay::Tutorial::TutorialStepCompleteSignal> completed(*bus);
  Create();
  // The step is about room 1, so another room opened first must not complete it.
  OpenRoom(2);
  EXPECT_EQ(Current(), "OpenRoom1");
  OpenRoom(1);
  EXPECT_EQ(Current(), "CollectRoom1");
  Click(1, true);  // a swipe counts too
  EXPECT_EQ(Current(), "CollectCurrencyA20");
  // The step wants 20 of currency A. 19 is one short, the 5 of currency C in between must not be
  // added to it, and the last 1 makes 20.
  wallet->Increase(BigInteger(19), CurrencyType::A);
  EXPECT_EQ(Current(), "CollectCurrencyA20");
  wallet->Increase(BigInteger(5), CurrencyType::C);
  EXPECT_EQ(Current(), "CollectCurrencyA20");
  wallet->Increase(BigInteger(1), CurrencyType::A);
  EXPECT_EQ(Current(), "Upgrade");
  ASSERT_EQ(completed.count(), 3u);
  EXPECT_EQ(completed.fired[0].value, "OpenRoom1");
  EXPECT_EQ(completed.fired[2].value, "CollectCurrencyA20");
}

TEST_F(TutorialTest, RoomOneMustReachExactlyLevelFour) {
  Create();
  OpenRoom(1);
  CompleteUntil("UpgradeRoom1To5");
  ASSERT_TRUE(RoomOf(1)->Upgrade(true, 2));  // level 3
  EXPECT_EQ(Current(), "UpgradeRoom1To5");
  // OpenRoom left the room at level 1, so the two upgrades bring it to 3 and then 5, and neither
  // completes the step. A higher level is not taken in place of the wanted one: a room that jumps
  // over it leaves the step waiting.
  ASSERT_TRUE(RoomOf(1)->Upgrade(true, 2));  // 3 to 5 in one go
  EXPECT_EQ(Current(), "UpgradeRoom1To5");
}

TEST_F(TutorialTest, ACurrencyStepWaitsForTheNextChangeEvenWhenTheBalanceIsEnough) {
  wallet->Increase(BigInteger(1000), CurrencyType::A);
  Create();
  CompleteUntil("CollectCurrencyA1000");  // 500 coins, not 1000
  EXPECT_EQ(Current(), "CollectCurrencyA1000");
  // The balance is looked at when it changes, not when the step begins, and the direction of the
  // change does not matter. The 1000 held on entry did nothing, while a payment that leaves 600
  // completes the step because 600 still covers 500.
  wallet->Decrease(BigInteger(400), CurrencyType::A);  // 600 left: still enough
  EXPECT_EQ(Current(), "AutoCollectRoom1");
}

TEST_F(TutorialTest, SixOpenRoomsPassTheStepAtOnceAndOnlyResetIsAnnounced) {
  for (int id = 1; id <= 6; ++id) OpenRoom(id);
  Create();
  CompleteUntil("Inspection");
  // The recorders are attached only now, so the steps passed on the way to Inspection are not
  // among the counted signals.
  Recorder<Tutorial::TutorialStepChangedSignal> changed(*bus);
  Recorder<Gameplay::Tutorial::TutorialStepCompleteSignal> completed(*bus);
  tutorial->CurrentStep()->CompleteStep();
  EXPECT_EQ(Current(), "Reset");
  EXPECT_EQ(Stored(), "Reset");
  // Completing Inspection enters Open6Rooms, which finds six rooms open and completes at once
  // within the same call. That makes two completions and two announcements, but by the time they
  // go out the current step is already Reset, so both carry it and Open6Rooms is never announced.
  EXPECT_EQ(Names(changed.fired), (std::vector<std::string>{"Reset", "Reset"}));
  ASSERT_EQ(completed.count(), 2u);
  EXPECT_EQ(completed.fired[1].value, "Open6Rooms");
}

TEST_F(TutorialTest, IsStepCompletedWalksTheListUpToTheCurrentStep) {
  Create();
  CompleteUntil("Upgrade");
  EXPECT_TRUE(tutorial->IsStepCompleted("OpenRoom1"));
  EXPECT_TRUE(tutorial->IsStepCompleted("CollectCurrencyA20"));
  // The current step itself does not count as completed; only the ones before it do.
  EXPECT_FALSE(tutorial->IsStepCompleted("Upgrade"));
  EXPECT_FALSE(tutorial->IsStepCompleted("Reset"));
  // The walk ends at the current step, so a name that belongs to no step gets the same answer as a
  // step still ahead.
  EXPECT_FALSE(tutorial->IsStepCompleted("NoSuchStep"));
}

TEST_F(TutorialTest, TheLastStepEndsTheTutorialAndTheNextStartHasNoSteps) {
  Recorder<Tutorial::TutorialCompletedSignal> done(*bus);
  Create();
  CompleteUntil("WheelOfFortune");
  tutorial->CurrentStep()->CompleteStep();
  EXPECT_TRUE(tutorial->TutorialCompleted());
  EXPECT_EQ(done.count(), 1u);
  bool stored = false;
  ASSERT_TRUE(storage->TryGetData(Keys::TutorialCompleted, stored));
  EXPECT_TRUE(stored);
  // The controller that finished the tutorial keeps its last step instead of going to none. Only a
  // controller created afterwards, which finds the stored flag, starts without steps.
  EXPECT_EQ(Current(), "WheelOfFortune");

  Create();
  EXPECT_EQ(tutorial->CurrentStep(), nullptr);
  EXPECT_TRUE(tutorial->Steps().empty());
  EXPECT_TRUE(tutorial->IsStepCompleted("OpenRoom1"));
  // Once the tutorial is stored as finished there is no list to search, and even a name no step
  // ever had counts as completed. During the tutorial the same name gives false.
  EXPECT_TRUE(tutorial->IsStepCompleted("NoSuchStep"));
}

TEST_F(TutorialTest, AStoredStepResumesAsTheStoredObject) {
  // The object goes in through a pointer to the base class, the type Stored also reads, but it
  // remains a CollectCurrencyStep with its own amount. The amount of 7 differs from the list's on
  // purpose, so the test can see which object the controller uses.
  storage->PutData(Keys::TutorialCurrentStep,
                   serial::ObjectRef(std::shared_ptr<Tutorial::TutorialStep>(std::make_shared<Tutorial::CollectCurrencyStep>(
                       "CollectCurrencyA20", "UIMetaHeads/TUTORIAL_3", BigInteger(7), CurrencyType::A))));
  Create();
  EXPECT_EQ(Current(), "CollectCurrencyA20");
  wallet->Increase(BigInteger(7), CurrencyType::A);  // the stored amount, not the list's 20
  // 7 would not satisfy the list's own step. Moving on to Upgrade also shows that the stored
  // object took the place of the list's step of that name, since the following step comes next.
  EXPECT_EQ(Current(), "Upgrade");
}

TEST_F(TutorialTest, UnknownStoredStepsStartAgainAtTheFirstStep) {
  // Three values that cannot be resumed: a step whose name is not in the list, a step that carries
  // a listed name but is still refused, so the name alone is not enough, and a number that is no
  // step at all.
  const std::vector<serial::ObjectRef> stored = {
      serial::ObjectRef(std::make_shared<Tutorial::TutorialStep>("NoSuchStep", std::nullopt)),
      serial::ObjectRef(std::shared_ptr<Tutorial::TutorialStep>(std::make_shared<Tutorial::OpenRoomsStep>("Reset", std::nullopt, 3))),
      serial::ObjectRef(int32_t{5}),
  };
  for (const serial::ObjectRef& value : stored) {
    // The controller of the previous pass has stored OpenRoom1 under this key, so the value must
    // be put back before each Create or the later passes would test nothing.
    storage->PutData(Keys::TutorialCurrentStep, value);
    Create();
    EXPECT_EQ(Current(), "OpenRoom1");
    EXPECT_EQ(Stored(), "OpenRoom1");
  }
}

TEST_F(TutorialTest, SkippingEndsTheTutorialButTheCurrentStepStillAdvances) {
  Recorder<Tutorial::TutorialCompletedSignal> done(*bus);
  Create();
  tutorial->SkipTutorial();
  EXPECT_TRUE(tutorial->TutorialCompleted());
  EXPECT_EQ(done.count(), 1u);
  // Skipping marks the tutorial as completed but does not detach the current step, which still
  // reacts to its room and hands over to the next one.
  OpenRoom(1);
  EXPECT_EQ(Current(), "CollectRoom1");
}

TEST_F(TutorialTest, AStepCompleteButtonCompletesOnlyItsOwnStep) {
  Create();
  OpenRoom(1);
  Click(1);
  wallet->Increase(BigInteger(20), CurrencyType::A);
  ASSERT_EQ(Current(), "Upgrade");
  engine::ui::Button* wheel = nullptr;
  engine::ui::Button* upgrade = nullptr;
  engine::Build([&] {
    auto* root = engine::ui::RectTransform::Create("Buttons");
    // Each button is named after the step it completes. The pointers are filled inside the build
    // so the clicks can be made after it has returned.
    for (auto [name, button] : {std::pair{"WheelOfFortune", &wheel}, std::pair{"Upgrade", &upgrade}}) {
      auto* rect = engine::ui::RectTransform::Create(name, root);
      *button = rect->gameObject()->AddComponent<engine::ui::Button>();
      rect->gameObject()->AddComponent<Tutorial::TutorialStepCompleteButton>()->stepName = name;
    }
    return root->gameObject();
  });
  // WheelOfFortune lies further down the list. If its button acted while Upgrade is current, one
  // click would complete a step the player has not reached.
  wheel->onClick().Invoke();
  EXPECT_EQ(Current(), "Upgrade");
  upgrade->onClick().Invoke();
  EXPECT_EQ(Current(), "UpgradeRoom1To5");
}

TEST_F(TutorialTest, AWindowEventFiresOnceAndIsNotConnectedAfterARestart) {
  Recorder<Tutorial::TutorialEventFiredSignal> fired(*bus);
  Create();
  GameCore::UI::WindowSystem::WindowOpenedSignal open;
  open.WindowKey = GameCore::UI::WindowSystem::WindowsList::Collection;
  Fire(open);
  // The same window opened again must not fire the event a second time.
  Fire(open);
  ASSERT_EQ(fired.count(), 1u);
  EXPECT_EQ(fired.fired[0].TutorialEvent->Name, "Collections");
  EXPECT_TRUE(tutorial->EventFired("Collections"));

  // The recorder listens on the bus across both controllers, so a count that stays at 1 shows that
  // the new controller knows the event has fired and does not connect it again.
  Create();
  Fire(open);
  EXPECT_EQ(fired.count(), 1u);
}

TEST_F(TutorialTest, TheInspectionStepFiresItsEventWhileTheControllerIsCreated) {
  storage->PutData(Keys::TutorialCurrentStep,
                   serial::ObjectRef(std::make_shared<Tutorial::TutorialStep>("Inspection", "UIMetaHeads/TUTORIAL_10")));
  // Nothing happens between Create and the check: no coins are added and no signal is sent. The
  // event therefore depends on Inspection being the current step, and a step resumed from storage
  // is enough.
  Create();
  EXPECT_TRUE(tutorial->EventFired("10kReached"));
}

TEST_F(TutorialTest, RoomCountEventsWaitForTheHotelSceneAndFireThereOnce) {
  for (int id = 1; id <= 4; ++id) OpenRoom(id);
  Recorder<Tutorial::TutorialEventFiredSignal> fired(*bus);
  Create();
  // Four rooms are already open here, yet the event holds back until the hotel scene is loaded.
  // Four rooms are enough for Room5Opened, and the fifth brings QuizGameAvailability.
  EXPECT_FALSE(tutorial->EventFired("Room5Opened"));
  LoadMain();
  EXPECT_TRUE(tutorial->EventFired("Room5Opened"));
  EXPECT_FALSE(tutorial->EventFired("QuizGameAvailability"));
  OpenRoom(5);
  EXPECT_TRUE(tutorial->EventFired("QuizGameAvailability"));
  const size_t count = fired.count();
  // If a second load connected the events again, the sixth room could fire one of them twice. The
  // unchanged count rules that out.
  LoadMain();  // back to the hotel: nothing is initialised twice
  OpenRoom(6);
  EXPECT_EQ(fired.count(), count);
}

TEST_F(TutorialTest, RoomTwoAffordableTogglesItsHintUntilTheRoomOpens) {
  Recorder<Tutorial::TutorialEventFiredSignal> fired(*bus);
  Recorder<Tutorial::TutorialEventHintTriggeredSignal> hidden(*bus);
  Recorder<Tutorial::TutorialEventHintCompletedSignal> finished(*bus);
  Create();
  // Each change of the balance asks again whether the room can be paid for. With 10 coins it
  // cannot, so only the hint signal goes out; with 1010 it can, and the event fires. Opening the
  // room ends the exchange, after which further coins do nothing.
  wallet->Increase(BigInteger(10), CurrencyType::A);
  EXPECT_EQ(fired.count(), 0u);
  EXPECT_EQ(hidden.count(), 1u);
  wallet->Increase(BigInteger(1000), CurrencyType::A);
  EXPECT_EQ(fired.count(), 1u);
  EXPECT_TRUE(tutorial->EventFired("Room2Purchasable"));
  OpenRoom(2);
  EXPECT_EQ(finished.count(), 1u);
  wallet->Increase(BigInteger(1), CurrencyType::A);
  EXPECT_EQ(fired.count(), 1u);  // no longer connected for firing
}

TEST_F(TutorialTest, AnEventHintAppearsWhenItsEventFires) {
  Create();
  LoadMain();
  engine::GameObject* badge = nullptr;
  Tutorial::TutorialEventHint* hint = nullptr;
  engine::Build([&] {
    badge = engine::GameObject::Create("Badge");
    auto* label = engine::GameObject::Create("Hint");
    label->transform()->SetParent(badge->transform());
    // The component sits on the badge and controls two objects: it hides the badge until the event
    // fires, then shows the badge and the label under it. Both are checked, because an active
    // label under an inactive badge would not be seen.
    hint = badge->AddComponent<Tutorial::TutorialEventHint>();
    hint->eventName = "Room3Opened";
    hint->hint = label;
    return badge;
  });
  EXPECT_FALSE(badge->activeSelf());
  OpenRoom(3);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_TRUE(hint->hint->activeSelf());
}

TEST_F(TutorialTest, TheStoredStepSurvivesTheSaveFile) {
  Create();
  OpenRoom(1);
  saveSystem->Save();
  // The save is finished on a worker, so the test waits for it and runs a frame before a second
  // save system loads the file. Without the wait the load could come before the write.
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  auto reloaded = std::make_shared<Managers::SaveSystem::SaveSystem>();
  reloaded->Load();
  auto store = Managers::DataStorage::Create(reloaded.get());
  std::shared_ptr<Tutorial::TutorialStep> step;
  ASSERT_TRUE(store->TryGetData(Keys::TutorialCurrentStep, step));
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Name, "CollectRoom1");
  // The pointer is to the base class, so the name alone would not show what was rebuilt. Comparing
  // the dynamic types proves that the step came back as its own class, with its own condition.
  EXPECT_EQ(typeid(*step).name(), typeid(Tutorial::CollectRoomStep).name());
}

TEST_F(TutorialTest, AStepButtonWaitsForItsStepAndShowsItsHintsOneAfterTheOther) {
  Create();
  engine::GameObject* control = nullptr;
  Tutorial::TutorialButton* button = nullptr;
  std::vector<engine::GameObject*> hints;
  engine::Build([&] {
    control = engine::GameObject::Create("Control");
    for (int i = 0; i < 3; ++i) {
      hints.push_back(engine::GameObject::Create("Hint" + std::to_string(i)));
      hints.back()->transform()->SetParent(control->transform());
      hints.back()->SetActive(false);
    }
    button = control->AddComponent<Tutorial::TutorialButton>();
    button->stepName = "CollectRoom1";
    // The order of this list is the order in which the hints are shown.
    for (auto* hint : hints) button->hints.emplace_back(hint);
    return control;
  });
  engine::Engine::Step();
  EXPECT_FALSE(control->activeSelf());
  OpenRoom(1);
  EXPECT_TRUE(control->activeSelf());
  EXPECT_TRUE(hints[0]->activeSelf());
  // With three hints, the three calls go from 0 to 1, to 2, and back to 0.
  button->NextHint();
  EXPECT_FALSE(hints[0]->activeSelf());
  EXPECT_TRUE(hints[1]->activeSelf());
  button->NextHint();
  button->NextHint();
  EXPECT_TRUE(hints[0]->activeSelf());  // round again
  Click(1);
  EXPECT_TRUE(control->activeSelf());  // a passed step keeps its control
  // Passing the step takes away the hints but leaves the control itself in use.
  for (auto* hint : hints) EXPECT_FALSE(hint->activeSelf());
}

TEST_F(TutorialTest, TheWatchAndInspectionButtonsAppearAtTheirStepsWithTheirHints) {
  Create();
  LoadMain();
  engine::Engine::RunFrames(2);
  engine::Transform* watchAt = parts.hotel->transform()->Find("Watch");
  engine::Transform* inspectionAt = parts.hotel->transform()->Find("Inspection");
  ASSERT_NE(watchAt, nullptr);
  ASSERT_NE(inspectionAt, nullptr);
  engine::GameObject* watch = watchAt->gameObject();
  engine::GameObject* inspection = inspectionAt->gameObject();
  engine::GameObject* watchHint = watch->GetComponent<Tutorial::TutorialHint>()->hint.get();
  engine::GameObject* inspectionHint = inspection->GetComponent<Tutorial::TutorialHint>()->hint.get();
  EXPECT_FALSE(watch->activeSelf());
  EXPECT_FALSE(inspection->activeSelf());
  CompleteUntil("Watch");
  EXPECT_TRUE(watch->activeSelf());
  EXPECT_TRUE(watchHint->activeSelf());
  EXPECT_FALSE(inspection->activeSelf());
  // Watch comes before Inspection in the list, so this goes on from where the first call stopped
  // instead of starting again.
  CompleteUntil("Inspection");
  EXPECT_TRUE(watch->activeSelf());  // a passed step keeps its button
  EXPECT_FALSE(watchHint->activeSelf());
  EXPECT_TRUE(inspection->activeSelf());
  EXPECT_TRUE(inspectionHint->activeSelf());
}

TEST_F(TutorialTest, TheOpenLiftShowsTheResetStepsHintAndTheOfferCompletesTheStep) {
  Create();
  // No room is opened in this test. The stored count is put in place before the scene loads, and
  // the lift built from then on can be pressed.
  storage->PutData("Rooms_unlocked", 6);
  CompleteUntil("Reset");
  LoadMain();
  engine::Engine::RunFrames(2);
  engine::GameObject* lift = Find("Hotel/Lift");
  ASSERT_NE(lift, nullptr);
  auto* hint = lift->GetComponent<Tutorial::TutorialHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->hint->activeSelf());
  ASSERT_TRUE(lift->GetComponent<engine::ui::Button>()->interactable());
  // The lift only opens the offer; the reset made there completes the step.
  ASSERT_TRUE(TapPath("Hotel/Lift"));
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{GameCore::UI::WindowSystem::WindowsList::ResetWindow});
  EXPECT_EQ(Current(), "Reset");
  // Called directly in place of the reset that the offer would make. Opening the window alone left
  // the step where it was.
  tutorial->CurrentStep()->CompleteStep();
  EXPECT_EQ(Current(), "WheelOfFortune");
  EXPECT_FALSE(hint->hint->activeSelf());
}

TEST_F(TutorialTest, TheTextFollowsTheStepsAndGoesWithTheTutorialsEnd) {
  Create();
  engine::ui::Text* text = nullptr;
  Tutorial::TutorialHint* hint = nullptr;
  engine::GameObject* marker = nullptr;
  engine::Build([&] {
    auto* rect = engine::ui::RectTransform::Create("Line");
    text = rect->gameObject()->AddComponent<engine::ui::Text>();
    rect->gameObject()->AddComponent<Tutorial::TutorialText>()->textField = text;
    marker = engine::GameObject::Create("Marker");
    hint = marker->AddComponent<Tutorial::TutorialHint>();
    hint->stepName = "WheelOfFortune";
    // The marker is both the owner of the component and the hint it shows, so the component has to
    // notice its step while its own object is inactive.
    hint->hint = marker;
    return rect->gameObject();
  });
  engine::Engine::Step();
  EXPECT_EQ(text->text(), engine::LocalizationManager::GetTranslation("UIMetaHeads/TUTORIAL_1"));
  EXPECT_FALSE(marker->activeSelf());
  OpenRoom(1);
  EXPECT_EQ(text->text(), engine::LocalizationManager::GetTranslation("UIMetaHeads/TUTORIAL_2"));
  // The text object is destroyed further down, after which the plain pointer must not be used. The
  // Ref can still be tested then and turns false.
  engine::Ref<engine::ui::Text> line(text);
  CompleteUntil("WheelOfFortune");  // a step without an instruction
  // Gives the engine a frame to carry out the removal before the Ref is tested.
  engine::Engine::Step();
  EXPECT_FALSE(line);
  EXPECT_TRUE(marker->activeSelf());
  tutorial->CurrentStep()->CompleteStep();
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(TutorialTest, EveryStepTextNamesTheNumbersOfItsOwnCondition) {
  Create();
  // The numbers a step's condition holds: the text may name these and no other.
  const auto conditionNumbers = [](const Tutorial::TutorialStep& step) {
    std::set<std::string> numbers;
    // A step matches at most the classes it really is. One that matches none of the three leaves
    // the set empty, and then a single digit in its text is an error. A step that waits for 20
    // coins may say 20 but not 21.
    if (const auto* upgrade = dynamic_cast<const Tutorial::UpgradeRoomStep*>(&step))
      numbers.insert(std::to_string(upgrade->Level()));
    if (const auto* currency = dynamic_cast<const Tutorial::CollectCurrencyStep*>(&step))
      numbers.insert(currency->Amount().ToString());
    if (const auto* rooms = dynamic_cast<const Tutorial::OpenRoomsStep*>(&step))
      numbers.insert(std::to_string(rooms->RoomsCount()));
    return numbers;
  };
  // Matches whole runs of digits, so 20 is compared as one number. A number written with a
  // separator, such as 1 000, would be read as 1 and 000 and fail.
  const std::regex number(R"(\d+)");
  for (const auto& [language, code] : {std::pair{"English", "en"}, std::pair{"Russian", "ru"}}) {
    engine::LocalizationManager::SetLanguageAndCode(language, code);
    for (const auto& step : tutorial->Steps()) {
      if (!step->LocalizationKey) continue;
      // Kept in a named variable because the regex iterators below point into the string, which
      // must outlive the loop.
      const std::string text = engine::LocalizationManager::GetTranslation(*step->LocalizationKey);
      const std::set<std::string> allowed = conditionNumbers(*step);
      for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
        EXPECT_TRUE(allowed.count(it->str())) << language << " " << step->Name << ": \"" << text << "\"";
    }
  }
  // The language is shared by the whole process, so it is set back to English for the tests that
  // follow.
  engine::LocalizationManager::SetLanguageAndCode("English", "en");
}

}  // namespace
}  // namespace hotel_test

/*
 * Drives the window manager through complete open and close cycles and through window sequences,
 * comparing its state, signals and child objects after each step. Open returns while the template
 * is still loading, so the tests alternate calls on the manager with engine frames. The fixture's
 * bus handlers append "opened:" and "closed:" entries to one shared list, which lets a test check
 * the order of signals as well as their number. Sequences build on the same cycle: the closing of
 * one window starts the opening of the next.
 */
#include <gtest/gtest.h>

#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/ui/events/KeyboardInput.h"
#include "tests/framework/window/WindowTest.h"

namespace window_test {
namespace {

using Events = std::vector<std::string>;

// No frame runs between the fixture creating the manager and these checks, so the registration has
// to happen while the object is being created. The lookup goes by the interface type, as other
// code would ask for it.
TEST_F(WindowTest, TheManagerRegistersItselfWhenItWakes) {
  EXPECT_TRUE(log.Contains("WindowsManager Init end!"));
  IWindowManager* found = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager<IWindowManager>(found));
  EXPECT_EQ(found, manager);
  EXPECT_EQ(WindowsManager::WindowPath("ShopWindow"), "Prefabs/UI/Windows/ShopWindow");
}

TEST_F(WindowTest, OpenCountsAtOnceThenCreatesInitialisesAndAnnouncesTheWindow) {
  // Filled in from inside the signal handler, because a check made after the frames have run could
  // not tell whether the window existed when the signal fired.
  UIWindow* seenAtSignal = nullptr;
  bus->Subscribe<WindowOpenedSignal>(engine::Action<const WindowOpenedSignal&>(
      [&](const WindowOpenedSignal& s) { seenAtSignal = manager->GetWindow(s.WindowKey); }));
  EXPECT_EQ(manager->LoadingKey(), "");
  // The 7 is argument 0 of the window. PlainWindow reads it as an int in Init, so firstArg changes
  // from -1 to 7.
  manager->Open("Plain", {7});
  EXPECT_TRUE(manager->IsOpen("Plain")) << "open from the call on, while loading";
  EXPECT_TRUE(manager->IsOpenAnyWindow());
  EXPECT_EQ(manager->GetWindow("Plain"), nullptr);
  EXPECT_EQ(manager->LoadingKey(), "Plain");
  EXPECT_TRUE(events.empty());

  // Waits for the signal rather than for the window, with a limit of one second, so that a load
  // that never ends fails the test instead of hanging it.
  engine::Engine::RunUntil([&] { return !events.empty(); }, 1.0);
  auto* window = dynamic_cast<PlainWindow*>(manager->GetWindow("Plain"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(seenAtSignal, window) << "the signal comes after the window exists";
  EXPECT_EQ(window->inits, 1);
  EXPECT_EQ(window->firstArg, 7);
  EXPECT_EQ(window->transform()->parent(), manager->transform());
  EXPECT_EQ(window->gameObject()->name(), "Plain(Clone)");
  EXPECT_EQ(events, (Events{"opened:Plain"}));
  EXPECT_EQ(manager->LoadingKey(), "") << "loaded";
}

// Opening a key that already counts as open takes a shorter path: it announces at once and drops
// its arguments. The second call gives one entry, the end of the first call's load gives the next,
// and the third call makes three.
TEST_F(WindowTest, ASecondOpenMakesNoSecondWindowButAnnouncesTheKeyAgain) {
  manager->Open("Plain", {1});
  manager->Open("Plain", {2});
  EXPECT_EQ(events, (Events{"opened:Plain"})) << "the second call announces at once, before the window exists";
  EXPECT_EQ(manager->GetWindow("Plain"), nullptr);
  engine::Engine::RunFrames(10);
  EXPECT_EQ(events, (Events{"opened:Plain", "opened:Plain"}));
  auto* window = dynamic_cast<PlainWindow*>(manager->GetWindow("Plain"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->inits, 1);
  EXPECT_EQ(window->firstArg, 1) << "initialised with the first call's arguments";

  manager->Open("Plain", {3});
  EXPECT_EQ(events.size(), 3u);
  engine::Engine::RunFrames(10);
  EXPECT_EQ(manager->GetWindow("Plain"), window);
  EXPECT_EQ(window->inits, 1);
  EXPECT_EQ(manager->transform()->childCount(), 1);
}

// Follows one close through its order: the window's own event fires while the key is still listed,
// then the key is removed, the object is marked for destruction and the signal goes out. Handlers
// of the event may still ask the manager about the window; handlers of the signal find the key
// free.
TEST_F(WindowTest, CloseRaisesTheWindowEventThenRemovesDestroysAndAnnounces) {
  auto* window = OpenAndWait("Plain");
  ASSERT_NE(window, nullptr);
  events.clear();
  bool openDuringEvent = false;
  window->OnCloseWindow += [&] {
    openDuringEvent = manager->IsOpen("Plain");
    events.push_back("event");
  };
  bool goneAtSignal = false;
  bus->Subscribe<WindowClosedSignal>(engine::Action<const WindowClosedSignal&>([&](const WindowClosedSignal&) {
    goneAtSignal = !manager->IsOpen("Plain") && window->gameObject()->IsBeingDestroyed();
  }));
  // A Ref turns false once its object is gone, so it can be tested after the frame in which the
  // raw pointer stops being valid.
  engine::Ref<UIWindow> ref = window;
  window->Close();
  EXPECT_EQ(events, (Events{"event", "closed:Plain"}));
  EXPECT_TRUE(openDuringEvent);
  EXPECT_TRUE(goneAtSignal);
  EXPECT_FALSE(manager->IsOpenAnyWindow());
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(ref) << "destroyed at the end of the frame";
}

// An unknown key throws instead of being ignored, and no closed signal is sent for it. Callers
// that are not sure should ask IsOpen first.
TEST_F(WindowTest, ClosingOrGoingBackFromAKeyThatIsNotOpenIsAKeyNotFoundError) {
  EXPECT_THROW(manager->Close("Plain"), engine::KeyNotFoundException);
  EXPECT_THROW(manager->Back("Plain"), engine::KeyNotFoundException);
  EXPECT_TRUE(events.empty());
}

// Going back from a plain window skips OnCloseWindow, though the closed signal is still fired.
// Code that must notice every way of closing this window cannot rely on the event alone.
TEST_F(WindowTest, BackOfAPlainWindowClosesItWithoutTheWindowEvent) {
  auto* window = OpenAndWait("Plain");
  ASSERT_NE(window, nullptr);
  int raised = 0;
  window->OnCloseWindow += [&] { ++raised; };
  window->back->OnBackClick();  // the bar's back button
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(manager->IsOpen("Plain"));
  EXPECT_EQ(events.back(), "closed:Plain");
}

TEST_F(WindowTest, ThePhonesBackButtonGoesToTheWindowOnTop) {
  // TopWindow is null here, so the key press has to be handled without a window to pass it to.
  engine::ui::KeyboardInput::Back();  // nothing open: nothing happens
  EXPECT_EQ(manager->TopWindow(), nullptr);
  auto* plain = OpenAndWait("Plain");
  auto* pop = OpenAndWait("Pop");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(manager->TopWindow(), pop) << "the window opened last";
  engine::ui::KeyboardInput::Back();
  // Pop closes with an animation and keeps its key until that ends, so a single frame would be too
  // short.
  engine::Engine::RunFor(0.3);
  EXPECT_FALSE(manager->IsOpen("Pop")) << "it popped out and closed";
  EXPECT_TRUE(manager->IsOpen("Plain"));

  plain->takesBackButton = false;
  engine::ui::KeyboardInput::Back();
  // Runs as long as the earlier wait, so that a close started by mistake would have time to show.
  engine::Engine::RunFor(0.3);
  EXPECT_TRUE(manager->IsOpen("Plain")) << "a window that takes no Back stays";
  plain->takesBackButton = true;
  engine::ui::KeyboardInput::Back();
  engine::Engine::Step();
  EXPECT_FALSE(manager->IsOpen("Plain"));
  EXPECT_EQ(events, (Events{"opened:Plain", "opened:Pop", "closed:Pop", "closed:Plain"}));
}

// Both managers are alive, but the newer one holds the registration. It has no window of its own,
// so the key press closes nothing, and it must not fall through to the older manager.
TEST_F(WindowTest, OnlyTheRegisteredManagerAnswersTheBackButton) {
  auto* plain = OpenAndWait("Plain");
  ASSERT_NE(plain, nullptr);
  auto* newer = engine::ui::RectTransform::Create<WindowsManager>("NewWindows", canvas->transform());
  engine::Engine::Step();  // it registers itself
  engine::ui::KeyboardInput::Back();
  engine::Engine::Step();
  EXPECT_TRUE(manager->IsOpen("Plain")) << "the old manager's window stays";
  EXPECT_EQ(newer->TopWindow(), nullptr);
}

// Unlike the bar's back button, the close button goes through the window's Close, so OnCloseWindow
// is raised once before the key is freed.
TEST_F(WindowTest, TheBarsCloseButtonClosesThroughTheWindow) {
  auto* window = OpenAndWait("Plain");
  ASSERT_NE(window, nullptr);
  int raised = 0;
  window->OnCloseWindow += [&] { ++raised; };
  window->back->OnCloseClick();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(manager->IsOpen("Plain"));
}

// The manager lists the window under "Alias", the string given to Open, while the template's root
// is called "Other". Closing from inside the window asks for a key the manager does not hold, so
// it throws and the entry stays as it was.
TEST_F(WindowTest, AWindowWhoseKeyDiffersFromItsTemplateCannotCloseItself) {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath("Alias"), [] {
    return WindowTemplate::CreateRoot<PlainWindow>("Other")->gameObject();
  });
  auto* window = OpenAndWait("Alias");
  ASSERT_NE(window, nullptr);
  EXPECT_THROW(window->Close(), engine::KeyNotFoundException);
  EXPECT_TRUE(manager->IsOpen("Alias"));
  EXPECT_EQ(manager->GetWindow("Alias"), window);
}

// A failed load has to release the key, or it would count as open for good and later calls would
// only announce it again.
TEST_F(WindowTest, AKeyWithoutTemplateIsFreeAgainAfterItsLoadFails) {
  manager->Open("Missing", {});
  EXPECT_TRUE(manager->IsOpen("Missing"));
  engine::Engine::RunFrames(10);
  EXPECT_FALSE(manager->IsOpen("Missing"));
  EXPECT_TRUE(events.empty()) << "nothing opened, nothing announced";
  // Two messages are expected, one from the load that finds no template and one from instantiating
  // the null result. The double space belongs to the text being matched.
  EXPECT_TRUE(log.Contains("Asset of type Prefab  cant load by path Prefabs/UI/Windows/Missing!"));
  EXPECT_TRUE(log.Contains("The Object you want to instantiate is null."));
  EXPECT_THROW(manager->Close("Missing"), engine::KeyNotFoundException);
  EXPECT_TRUE(events.empty());

  // Once the template exists the key opens.
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath("Missing"), [] {
    return WindowTemplate::CreateRoot<PlainWindow>("Missing")->gameObject();
  });
  EXPECT_NE(OpenAndWait("Missing"), nullptr);
}

// Here the load succeeds and an object can be created, but it has no UIWindow. The manager must
// remove that object as well as the key, hence the check for zero children.
TEST_F(WindowTest, ATemplateWithoutAWindowComponentLeavesNothingBehind) {
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath("NoWindow"),
                                    [] { return engine::GameObject::Create("NoWindow"); });
  manager->Open("NoWindow", {});
  engine::Engine::RunFrames(10);
  EXPECT_FALSE(manager->IsOpen("NoWindow"));
  EXPECT_EQ(manager->transform()->childCount(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(WindowTest, ClosingAKeyWhileItLoadsDropsTheLoad) {
  manager->Open("Plain", {1});
  // The key is closed before its window exists, so listeners get a "closed" with no "opened"
  // before it.
  manager->Close("Plain");
  EXPECT_FALSE(manager->IsOpen("Plain"));
  EXPECT_EQ(events, (Events{"closed:Plain"}));
  engine::Engine::RunFrames(10);
  EXPECT_EQ(manager->transform()->childCount(), 0) << "the completed load creates nothing";
  EXPECT_FALSE(manager->IsOpen("Plain"));
  EXPECT_EQ(events, (Events{"closed:Plain"}));

  // Opened again while the dropped load is still pending: only the new one counts.
  manager->Open("Plain", {1});
  manager->Close("Plain");
  // Two loads of the same key are now pending. If the first were not recognised as dropped, there
  // would be two children or a window initialised with 1 instead of 2.
  manager->Open("Plain", {2});
  engine::Engine::RunFrames(10);
  ASSERT_EQ(manager->transform()->childCount(), 1);
  auto* window = dynamic_cast<PlainWindow*>(manager->GetWindow("Plain"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->firstArg, 2);
  EXPECT_EQ(window->inits, 1);
}

// Later siblings are drawn over earlier ones, so the child order decides which window is on top.
TEST_F(WindowTest, WindowsOfDifferentKeysOpenTogetherLaterOnTop) {
  manager->Open("Plain", {});
  manager->Open("PopNoBar", {});
  engine::Engine::RunFrames(10);
  ASSERT_EQ(manager->transform()->childCount(), 2);
  EXPECT_EQ(manager->transform()->children()[0]->gameObject()->GetComponent<UIWindow>(), manager->GetWindow("Plain"));
  EXPECT_EQ(manager->transform()->children()[1]->gameObject()->GetComponent<UIWindow>(), manager->GetWindow("PopNoBar"));
  EXPECT_EQ(events, (Events{"opened:Plain", "opened:PopNoBar"}));
}

TEST_F(WindowTest, WithoutASignalBusWindowsOpenAndCloseSilently) {
  // The fixture still holds the bus and its handlers stay subscribed. The empty list therefore
  // shows that the manager looks the bus up through the holder.
  ManagersHolder::RemoveManager(bus.get());
  auto* window = OpenAndWait("Plain");
  ASSERT_NE(window, nullptr);
  window->Close();
  EXPECT_FALSE(manager->IsOpen("Plain"));
  EXPECT_TRUE(events.empty());
}

TEST_F(WindowTest, ANewSceneManagerTakesThePlaceOfTheOldOne) {
  auto* other = engine::ui::RectTransform::Create<WindowsManager>("Windows2", canvas->transform());
  IWindowManager* found = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager<IWindowManager>(found));
  EXPECT_EQ(found, other);
}

// ---- sequences ----

TEST_F(WindowTest, ASequenceOpensEachWindowAfterThePreviousHasFinishedClosing) {
  auto sequence = manager->CreateSequence();
  int completed = 0;
  sequence->OnSequenceCompleted += [&] { ++completed; };
  // Adding windows only queues them, and nothing opens before Start. The arguments are kept with
  // each entry, so Plain still receives its 5 after Pop has closed.
  sequence->AddWindow("Pop", {}).AddWindow("Plain", {5});
  sequence->Start();
  engine::Engine::RunFrames(10);
  ASSERT_NE(manager->GetWindow("Pop"), nullptr);
  EXPECT_FALSE(manager->IsOpen("Plain"));

  manager->GetWindow("Pop")->Close();
  // The two waits bracket the end of Pop's animation: after 0.1 seconds it is still running, after
  // 0.3 it is over and the next window has been requested.
  engine::Engine::RunFor(0.1);
  EXPECT_FALSE(manager->IsOpen("Plain")) << "not before the pop-out has finished";
  engine::Engine::RunFor(0.2);
  EXPECT_TRUE(manager->IsOpen("Plain"));
  // Plain is already open at this point, so this call announces it once more. That accounts for
  // the doubled "opened:Plain" in the list below.
  auto* plain = OpenAndWait<PlainWindow>("Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->firstArg, 5);
  EXPECT_EQ(completed, 0);
  plain->Close();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(events, (Events{"opened:Pop", "closed:Pop", "opened:Plain", "opened:Plain", "closed:Plain"}));
  // Completed sequences listen no more.
  OpenAndWait("Plain")->Close();
  EXPECT_EQ(completed, 1);
}

// With the same key in both places, the sequence has to advance by position. The first closing
// moves it one entry on, and the second one completes it.
TEST_F(WindowTest, ASequenceMayHoldOneKeyTwice) {
  auto sequence = manager->CreateSequence();
  int completed = 0;
  sequence->OnSequenceCompleted += [&] { ++completed; };
  sequence->AddWindow("Plain", {1}).AddWindow("Plain", {2});
  sequence->Start();
  engine::Engine::RunFrames(10);
  auto* first = dynamic_cast<PlainWindow*>(manager->GetWindow("Plain"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->firstArg, 1);
  first->Close();
  engine::Engine::RunFrames(10);
  auto* second = dynamic_cast<PlainWindow*>(manager->GetWindow("Plain"));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->firstArg, 2);
  EXPECT_EQ(completed, 0);
  second->Close();
  EXPECT_EQ(completed, 1);
}

// With no window to wait for, Start raises the completion event before it returns. The counter is
// shared with the second sequence, so it must stay at 1 while that one waits for Pop.
TEST_F(WindowTest, AnEmptySequenceCompletesAtOnceAndOthersClosingsAreIgnored) {
  auto empty = manager->CreateSequence();
  int completed = 0;
  empty->OnSequenceCompleted += [&] { ++completed; };
  empty->Start();
  EXPECT_EQ(completed, 1);

  auto sequence = manager->CreateSequence();
  sequence->OnSequenceCompleted += [&] { ++completed; };
  sequence->AddWindow("Pop", {});
  sequence->Start();
  OpenAndWait("Plain")->Close();
  EXPECT_EQ(completed, 1) << "the closing of another key is ignored";
}

TEST_F(WindowTest, ASequenceLivesUntilItCompletesAndIsDroppedWithItsManager) {
  {
    // The block drops the test's own pointer, so from here on the running sequence has to be kept
    // alive by something else.
    auto sequence = manager->CreateSequence();
    sequence->AddWindow("Plain", {}).AddWindow("Pop", {});
    sequence->Start();
  }
  EXPECT_EQ(WindowSequence::RunningCount(), 1u) << "kept alive while it runs";
  engine::Engine::RunFrames(10);
  ASSERT_NE(manager->GetWindow("Plain"), nullptr);

  // The scene's manager goes; a later closing of the key drops the sequence.
  engine::Object::Destroy(manager->gameObject());
  engine::Engine::RunFrames(1);
  auto* next = engine::ui::RectTransform::Create<WindowsManager>("Windows2", canvas->transform());
  // The old sequence is still waiting for "Plain" and hears this closing, although the window
  // belongs to the new manager. Its own manager is gone, so it is dropped instead of going on to
  // Pop.
  OpenAndWaitOn(next, "Plain")->Close();
  EXPECT_EQ(WindowSequence::RunningCount(), 0u);
  engine::Engine::RunFrames(10);
  EXPECT_FALSE(next->IsOpen("Pop")) << "the dropped sequence opens nothing";

  manager = next;
  auto left = manager->CreateSequence();
  left->AddWindow("Plain", {});
  left->Start();
  engine::Engine::RunFrames(10);
  EXPECT_EQ(WindowSequence::RunningCount(), 1u);
  // The running count is static, so a sequence that survived the reset would carry over into later
  // tests of the same process.
  engine::Engine::Reset();
  EXPECT_EQ(WindowSequence::RunningCount(), 0u) << "a reset drops running sequences";
}

}  // namespace
}  // namespace window_test

/*
 * Drives the demo scene with text commands and checks what they touched, printed and returned.
 * Most tests pass a whole script to the fixture's Script, which returns the exit code, output and
 * error text; tests about state kept between commands, or about the terminal loop, hold a Session
 * of their own. The scene, frame driver, platform events and game hooks last for the whole test,
 * so a second script carries on where the first stopped. Durations are measured in game time, and
 * WaitingTest adds changes that happen after a set amount of it.
 */
#include <sstream>

#include "app/commands/CommandParser.h"
#include "tests/app/demo/DemoController.h"
#include "tests/app/demo/DemoScene.h"
#include "app/run/InteractiveLoop.h"
#include "app/run/ScriptRunner.h"
#include "app/run/Session.h"
#include "app/run/VirtualFrameDriver.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/WindowBack.h"
#include "platform/audio/AudioLog.h"
#include "platform/services/share/NativeShare.h"
#include "platform/services/store/Store.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/events/PointerEventData.h"
#include "tests/app/AppTest.h"

namespace app_test {
namespace {

using App::ScriptRunner;

// Output and errors are kept apart because a failing run still has a transcript of the commands
// before the failure.
struct ScriptRun {
  int code;
  std::string out;
  std::string err;
};

// Records presses and drags on its rectangle, with the game time they came at.
struct PadRecorder : Behaviour, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler,
                     IEndDragHandler {
  // Entry i of both lists belongs to the same press as long as presses do not overlap, so ups[i] -
  // downs[i] is how long press i lasted.
  std::vector<float> downs, ups;
  // Both hold only the latest value. After a drag, draggedTo minus pressedAt is the distance it
  // covered, because the drag's own press was the last to set pressedAt.
  Vector2 pressedAt, draggedTo;
  int begins = 0, ends = 0;
  void OnPointerDown(PointerEventData& e) override {
    downs.push_back(Time::time());
    pressedAt = e.position;
  }
  void OnPointerUp(PointerEventData&) override { ups.push_back(Time::time()); }
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData& e) override { draggedTo = e.position; }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

// Stores the clock with each change, so the time away is the difference between a true entry and
// the false entry after it.
struct PauseRecorder : Behaviour {
  std::vector<std::pair<bool, DateTime>> calls;
  void OnApplicationPause(bool paused) override { calls.emplace_back(paused, DateTime::Now()); }
};

class SessionTest : public AppTest {
 protected:
  // The order matters: the base class resets the engine first, the scene must be registered before
  // it is loaded by name, and the step lets it come up before a test looks for its objects.
  void SetUp() override {
    AppTest::SetUp();
    events = std::make_unique<App::PlatformEvents>();
    App::DemoScene::Register();
    SceneManager::LoadScene(App::DemoScene::SceneName);
    Engine::Step();
  }

  // Each call makes a new Session, so the numbers of the last printed screen do not carry over to
  // the next script, while the state of the scene does. The name "test.script" is what error texts
  // start with, followed by the line, as in "test.script:2:".
  ScriptRun Script(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    App::Session session(driver, *events, game);
    const int code = ScriptRunner::Run(in, "test.script", session, out, err);
    return {code, out.str(), err.str()};
  }

  // Needs the demo scene to be loaded, since the canvas it finds is used at once. It looks the
  // canvas up on each call and so keeps no pointer across scene changes.
  static App::DemoController* Demo() { return GameObject::Find("Canvas")->GetComponent<App::DemoController>(); }

  // An input field "Form/<name>" over the demo.
  // A field named `name`, labelled by the same word.
  static InputField* FormField(const std::string& name) {
    Canvas* canvas = MakeCanvas("Form", 20);
    auto* field = Rect(name, canvas->transform(), {500, 100}, {300, 60})->gameObject()->AddComponent<InputField>();
    // The image gives the field a graphic that the pointer can hit; without one a tap would have
    // nothing to land on and could not select the field.
    field->gameObject()->AddComponent<Image>();
    AccessibleLabel::On(field->gameObject(), name);
    field->SetTextComponent(TextAt("Text", field->transform(), "", {150, 30}, {300, 60}));
    Engine::Step();
    return field;
  }

  App::VirtualFrameDriver driver;
  // Made after the engine's reset, which drops the platform's listeners.
  std::unique_ptr<App::PlatformEvents> events;
  // Its hooks start out empty. A test that wants one sets it before calling Script, which hands
  // this object to the new session.
  App::GameSession game;
};

// The button is tapped once by number and once by path, which gives 2 taps and 2 of the bar's 10
// marks. Opening the panel renumbers the screen: Open panel moves from [2] to [3] and is marked as
// covered, and [1] is now what closes the panel.
TEST_F(SessionTest, AScriptThatHoldsPassesAndPrintsItsTranscript) {
  const ScriptRun run = Script(
      "# the demo\n"
      "expect Taps: 0\n"
      "tap 1\n"
      "tap Canvas/TapButton\n"
      "expect Taps: 2\n"
      "expect [##--------] 20%\n"
      "tap 2\n"
      "expect A panel on top\n"
      "expect [3] Open panel (covered)\n"
      "tap 1\n"
      "expect-not A panel on top\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Demo()->taps(), 2);
  EXPECT_NE(run.out.find("> tap Canvas/TapButton\n== Demo"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("# the demo"), std::string::npos) << "comments are not echoed";
}

TEST_F(SessionTest, AFailedExpectationStopsTheScriptWithWhatFailed) {
  const ScriptRun run = Script("tap 1\nexpect Taps: 5\ntap 1\n");
  EXPECT_EQ(run.code, ScriptRunner::CommandFailed);
  EXPECT_NE(run.err.find("test.script:2: expected the screen to show \"Taps: 5\" within 5 s; the screen is:\n== Demo"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Taps: 1"), std::string::npos) << "the screen as it was";
  EXPECT_EQ(Demo()->taps(), 1) << "nothing runs after the failure";

  // The count is still 1 from the script before, so the text stays on the screen and the command
  // fails. Line numbers start at 1 again for each script.
  const ScriptRun shown = Script("expect-not Taps: 1\n");
  EXPECT_EQ(shown.code, ScriptRunner::CommandFailed);
  EXPECT_NE(shown.err.find("test.script:1: expected the screen not to show \"Taps: 1\""), std::string::npos);
}

TEST_F(SessionTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
  const ScriptRun run = Script("tap 1\nfrobnicate\nwait soon\ntap 1\n");
  EXPECT_EQ(run.code, ScriptRunner::ScriptError);
  EXPECT_NE(run.err.find("test.script:2: unknown command 'frobnicate'"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("test.script:3: 'soon' is not a time"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Demo()->taps(), 0);
}

TEST_F(SessionTest, TargetsThatAreNotThereFail) {
  struct Case {
    std::string script;
    std::string error;
  };
  // An empty error marks a case that should pass. Searching for an empty string succeeds in any
  // text, so for that case only the exit code is really tested.
  const Case cases[] = {
      {"tap 9\n", "test.script:1: there is no [9] on the screen; nothing was touched (waited 5 s)"},
      {"hold Canvas/Nothing 1\n", "test.script:1: no active object at 'Canvas/Nothing'; nothing was touched (waited 5 s)"},
      {"tap Canvas\n", ""},
      {"type hello\n", "test.script:1: no input field is selected: tap one first"},
  };
  for (const Case& c : cases) {
    // Cases share one scene, so a panel opened by an earlier touch would change what the next case
    // finds on the screen.
    Demo()->ClosePanel();
    const ScriptRun run = Script(c.script);
    EXPECT_EQ(run.code, c.error.empty() ? ScriptRunner::Passed : ScriptRunner::CommandFailed) << c.script;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.script << " -> " << run.err;
  }
}

TEST_F(SessionTest, ATouchThatCannotReachItsTargetSaysWhy) {
  Canvas* canvas = MakeCanvas("Probe", 50);
  // With its raycast target off, the text lets the pointer through. The tap is carried out and the
  // script passes, but the transcript says that it reached nothing.
  TextAt("Label", canvas->transform(), "Just text", {500, 30}, {200, 40})->SetRaycastTarget(false);
  Button* off = ButtonAt("Away", canvas->transform(), "Away", {1500, 250});
  Button* locked = ButtonAt("Locked", canvas->transform(), "Locked", {150, 60});
  locked->SetInteractable(false);
  ButtonAt("Under", canvas->transform(), "Under", {850, 60});
  // Made after the button and centred on the same point, so it lies above it and takes the pointer
  // first. Created before the button, it would cover nothing.
  Rect("Cover", canvas->transform(), {850, 60}, {300, 100})->gameObject()->AddComponent<Image>();
  (void)off;
  Engine::Step();
  struct Case {
    std::string script;
    int code;
    std::string said;
  };
  const Case cases[] = {
      {"tap Probe/Away\n", ScriptRunner::CommandFailed,
       "'Probe/Away' is off the screen (out of view); nothing was touched (waited 5 s)"},
      {"hold \"Probe/Away\" 1\n", ScriptRunner::CommandFailed, "'Probe/Away' is off the screen"},
      {"tap Probe/Locked\n", ScriptRunner::CommandFailed, "'Probe/Locked' is disabled; nothing was touched (waited 5 s)"},
      {"drag Probe/Under 10 0\n", ScriptRunner::CommandFailed,
       "'Probe/Under' is covered by 'Probe/Cover', which takes the pointer; nothing was touched (waited 5 s)"},
      {"tap Probe/Label\n", ScriptRunner::Passed, "Nothing takes the pointer at 'Probe/Label'; the tap reached nothing."},
  };
  for (const Case& c : cases) {
    const ScriptRun run = Script(c.script);
    EXPECT_EQ(run.code, c.code) << c.script << run.err;
    // Failures are told in the error text, but the tap on the label passes and only leaves a note,
    // so both texts are searched as one.
    EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << c.script << " -> " << run.out << run.err;
  }
  // A button out of view is still listed, with a mark, so a reader of the screen learns that it
  // exists and why it can't be tapped.
  const ScriptRun screen = Script("screen\n");
  EXPECT_NE(screen.out.find("Away (off screen)"), std::string::npos) << screen.out;
}

TEST_F(SessionTest, NumbersReferToTheLastPrintedScreen) {
  // One session is kept for the whole test, because the numbers belong to the screen that this
  // session printed last.
  App::Session session(driver, *events, game);
  auto run = [&](const std::string& line) { return session.Execute(App::CommandParser::Parse(line).command.value()); };
  using Status = App::Session::Outcome::Status;
  session.ShowScreen();  // [1] Tap, [2] Open panel
  // A layer on top that takes number 1 on the next screen, away from the Tap button.
  Canvas* extra = MakeCanvas("Extra", 20);
  int news = 0;
  ButtonAt("New", extra->transform(), "New", {50, 25})->onClick().AddListener([&] { ++news; });
  Engine::Step();
  // The new layer would take [1] on a fresh screen, but none has been printed since, so 1 still
  // means Tap. Numbering from the live screen would have raised news instead.
  EXPECT_EQ(run("tap 1").status, Status::Done);
  EXPECT_EQ(Demo()->taps(), 1) << "[1] of the printed screen";
  EXPECT_EQ(news, 0);

  session.ShowScreen();  // [1] New, [2] Tap, [3] Open panel
  // This opens the panel, yet Execute does not renumber anything: the next tap on 1 still goes to
  // New, as printed before.
  EXPECT_EQ(run("tap 3").status, Status::Done);
  EXPECT_EQ(run("tap 1").message, "") << "the screen printed last still counts";
  EXPECT_EQ(news, 1);
  Demo()->ClosePanel();
  session.ShowScreen();  // [1] New, [2] Tap, [3] Open panel
  // The two targets vanish in different ways. A destroyed object can't come back, so its message
  // mentions no wait; an inactive one might be shown again, so the command gives it the full 5 s
  // first.
  Object::Destroy(GameObject::Find("Extra"));
  GameObject::Find("Canvas/OpenButton")->SetActive(false);
  Engine::Step();
  const auto gone = run("tap 1");
  EXPECT_EQ(gone.status, Status::Failed);
  EXPECT_EQ(gone.message, "[1] New is gone (type 'screen' for the screen now)");
  const auto hidden = run("tap 3");
  EXPECT_EQ(hidden.status, Status::Failed);
  EXPECT_EQ(hidden.message, "[3] Open panel is no longer shown; nothing was touched (waited 5 s)");
}

TEST_F(SessionTest, HoldDragAndWaitTakeTheirTimeOnVirtualTime) {
  Canvas* canvas = MakeCanvas("Pads", 20);
  auto* pad = Rect("Pad", canvas->transform(), {500, 250}, {400, 200});
  pad->gameObject()->AddComponent<Image>();
  auto* recorder = pad->gameObject()->AddComponent<PadRecorder>();
  Engine::Step();

  const float start = Time::time();
  // After the hold, "drag 1" can name the pad by number, because its canvas has a higher order
  // than the demo's and comes first on the screen.
  const ScriptRun run = Script("hold Pads/Pad 2\nwait 1.5\ndrag 1 120 -60 0.5\n");
  ASSERT_EQ(run.code, ScriptRunner::Passed) << run.err;
  // The sizes are asserted, not just expected, because the checks below index both lists up to 1.
  ASSERT_EQ(recorder->downs.size(), 2u);
  ASSERT_EQ(recorder->ups.size(), 2u);
  // The tolerance is two and a half frames at 60 frames a second, about 0.04 s, since a press and
  // its release can only fall on whole frames.
  EXPECT_NEAR(recorder->ups[0] - recorder->downs[0], 2.0f, 2.5f / 60) << "held for 2 s of game time";
  EXPECT_NEAR(recorder->ups[1] - recorder->downs[1], 0.5f, 2.5f / 60) << "dragged for 0.5 s";
  EXPECT_NEAR(Time::time() - start, 2 + 1.5 + 0.5, 6.0f / 60);
  // There were two presses but only one drag: holding does not move the pointer, so it begins
  // none.
  EXPECT_EQ(recorder->begins, 1);
  EXPECT_EQ(recorder->ends, 1);
  EXPECT_NEAR(recorder->draggedTo.x - recorder->pressedAt.x, 120, 1e-3);
  EXPECT_NEAR(recorder->draggedTo.y - recorder->pressedAt.y, -60, 1e-3);
}

TEST_F(SessionTest, LeavingPausesMovesTheClockOnAndResumes) {
  auto* pauses = GameObject::Create("Pauses")->AddComponent<PauseRecorder>();
  Engine::Step();
  const DateTime before = DateTime::Now();
  const float gameTime = Time::time();
  const ScriptRun run = Script("leave 3h\nleave 1d10m\n");
  ASSERT_EQ(run.code, ScriptRunner::Passed) << run.err;
  // Each leave gives one pause and one resume, so entries 0 and 1 belong to the 3 hours and
  // entries 2 and 3 to the day and ten minutes.
  ASSERT_EQ(pauses->calls.size(), 4u);
  EXPECT_TRUE(pauses->calls[0].first);
  EXPECT_FALSE(pauses->calls[1].first);
  // The clock moves between the two calls, so a game that notes the time when paused and compares
  // it on resume sees the whole absence.
  EXPECT_EQ(pauses->calls[1].second - pauses->calls[0].second, TimeSpan::FromHours(3));
  EXPECT_EQ(pauses->calls[3].second - pauses->calls[2].second, TimeSpan::FromMinutes(24 * 60 + 10));
  // 3 h plus 24 h 10 min is 27 h 10 min, and ten minutes are a sixth of an hour.
  EXPECT_NEAR((DateTime::Now() - before).TotalHours(), 27 + 1.0 / 6, 1e-3);
  EXPECT_LT(Time::time() - gameTime, 0.1f) << "the game's own time does not run while away";
  EXPECT_FALSE(Application::isPaused());
  EXPECT_NE(run.out.find("Back after 03:00:00; the clock shows 2026-01-15 15:00:00."), std::string::npos) << run.out;
}

TEST_F(SessionTest, SaveGoesThroughTheGamesHook) {
  // Without a hook the command still passes and only says that there is nothing to save.
  ScriptRun run = Script("save\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed);
  EXPECT_NE(run.out.find("Nothing to save"), std::string::npos);
  int saves = 0;
  // The string the hook returns is what appears in the transcript. It runs once for each save
  // command, so the two lines below raise the count to 2.
  game.save = [&]() -> std::string { ++saves; return "Saved."; };
  run = Script("save\nsave\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed);
  EXPECT_EQ(saves, 2);
  EXPECT_NE(run.out.find("Saved."), std::string::npos);
}

TEST_F(SessionTest, TypingGoesIntoTheSelectedField) {
  InputField* field = FormField("Name");
  // Everything after "type " is taken as it stands, with its space and full stop. The underscore
  // in the expected line is only drawn on the screen and is not part of the field's text.
  const ScriptRun run = Script("tap Form/Name\ntype Ada L.\nexpect Name: Ada L._\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
  EXPECT_EQ(field->text(), "Ada L.");
}

TEST_F(SessionTest, WhatThePlatformDidShowsOnTheNextScreen) {
  Canvas* canvas = MakeCanvas("Links", 20);
  Button* mail = ButtonAt("Mail", canvas->transform(), "Mail", {100, 50});
  mail->onClick().AddListener([] {
    // The screen shows the address in its escaped form and the parts decoded: %2F becomes a slash,
    // %2B a plus, %20 a space and %0A a line break. The first line of the body therefore reads
    // "a+b c".
    Application::OpenURL("mailto:help@example.org?subject=SUPPORT%2FPELLUCIA&body=a%2Bb%20c%0A%0Aline");
    NativeShare::Share("Join me: CODE42");
    // Clips are heard by their labels; their names are not shown.
    const auto sound = [](AudioLogEntry::Kind kind, const char* clip, const char* label, bool mute, bool loop) {
      AudioLogEntry entry;
      entry.kind = kind;
      entry.clip = clip;
      entry.label = label;
      entry.mute = mute;
      entry.loop = loop;
      AudioLog::Record(std::move(entry));
    };
    // Two equal one-shots are merged into "a click x2". The one without a label becomes "a sound",
    // the looping Play is listed as music, and the muted shot must not show up at all.
    sound(AudioLogEntry::Kind::PlayOneShot, "Click", "Sounds/CLICK", false, false);
    sound(AudioLogEntry::Kind::PlayOneShot, "Click", "Sounds/CLICK", false, false);
    sound(AudioLogEntry::Kind::PlayOneShot, "Ding", "", false, false);
    sound(AudioLogEntry::Kind::Play, "AliceSpin", "Sounds/MUSIC_ALICE_SPIN", false, true);
    sound(AudioLogEntry::Kind::PlayOneShot, "Muted", "Sounds/SHOT", true, false);
  });
  Button* web = ButtonAt("Web", canvas->transform(), "Web", {400, 50});
  web->onClick().AddListener([] { Application::OpenURL("https://example.org/app?id=1"); });
  Engine::Step();

  // Events belong to the screen printed after them. Once the second button is tapped, the mail
  // from the first must be gone, which the last line checks.
  const ScriptRun run = Script(
      "tap Links/Mail\n"
      "expect opened mail: mailto:help@example.org?subject=SUPPORT%2FPELLUCIA\n"
      "expect to: help@example.org\n"
      "expect subject: SUPPORT/PELLUCIA\n"
      "expect | a+b c\n"
      "expect shared text:\n"
      "expect | Join me: CODE42\n"
      "expect sounds: a click x2, a sound\n"
      "expect music: Alice's theme, spinning\n"
      "expect-not-now Click\n"
      "expect-not-now AliceSpin\n"
      "expect-not-now a shot\n"
      "tap Links/Web\n"
      "expect opened URL: https://example.org/app?id=1\n"
      "expect-not mailto:\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err << run.out;
  EXPECT_NE(run.out.find("-- events --\n  opened mail: mailto:help@example.org"), std::string::npos) << run.out;
}

TEST_F(SessionTest, QuittingEndsTheScriptWithSuccess) {
  // The line after quit could never hold. If the script went on, it would end with CommandFailed,
  // so a pass proves that it stopped there.
  ScriptRun run = Script("quit\nexpect Nothing like this\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;

  Canvas* canvas = MakeCanvas("Exit", 20);
  // Here the game quits by itself through the button, not by a command; the script ends just as
  // well and the transcript says so.
  ButtonAt("Quit", canvas->transform(), "Quit", {100, 50})->onClick().AddListener([] { Application::Quit(); });
  Engine::Step();
  run = Script("tap Exit/Quit\nexpect Nothing like this\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
  EXPECT_NE(run.out.find("The game quit."), std::string::npos);
}

TEST_F(SessionTest, TheTerminalLoopRunsLinesBetweenFramesUntilQuit) {
  App::LineQueue lines;
  // An unknown command, a number that isn't there and an empty line don't end the loop, unlike a
  // script. The two taps before quit count, and the one after it stays in the queue, where TryPop
  // finds it below.
  for (const char* line : {"tap 1", "bogus", "tap 7", "", "tap 1", "quit", "tap 1"}) lines.Push(line);
  std::ostringstream out;
  std::atomic<bool> stop{false};
  App::Session session(driver, *events, game);
  App::InteractiveLoop::Run(session, lines, out, stop, true);
  EXPECT_EQ(Demo()->taps(), 2) << "nothing after quit";
  const std::string text = out.str();
  EXPECT_NE(text.find("unknown command 'bogus'"), std::string::npos) << text;
  EXPECT_NE(text.find("there is no [7] on the screen"), std::string::npos) << text;
  EXPECT_NE(text.find("> "), std::string::npos);
  EXPECT_EQ(lines.TryPop(), std::optional<std::string>("tap 1"));

  // The end of the input ends it too, after running frames in between.
  App::LineQueue closed;
  closed.Push("tap 1");
  // Closing only says that no more lines will come. The tap already queued still runs, which takes
  // the count from 2 to 3, and then the loop returns.
  closed.Close();
  std::ostringstream quiet;
  App::InteractiveLoop::Run(session, closed, quiet, stop, false);
  EXPECT_EQ(Demo()->taps(), 3);
  EXPECT_EQ(quiet.str().find("> "), std::string::npos) << "no prompt without a terminal";
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// Runs `change` once `seconds` of game time have passed.
struct Later : Behaviour {
  // A moment on the game clock, not a delay; After adds the current time to its seconds to get it.
  float at = 0;
  std::function<void()> change;
  void Update() override {
    // The function is taken out of the field before it is called, so later frames find it empty
    // and the change happens once.
    if (change && Time::time() >= at) std::exchange(change, nullptr)();
  }
};

class WaitingTest : public SessionTest {
 protected:
  // The change runs inside a later frame, so it comes only while something drives frames, such as
  // a command that waits. Whatever it captures by reference must still exist then.
  void After(float seconds, std::function<void()> change) {
    auto* later = GameObject::Create("Later")->AddComponent<Later>();
    later->at = Time::time() + seconds;
    later->change = std::move(change);
  }
  // Adds one to *closes for each press of the window's button, so the counter must outlive the
  // window. The press is only counted; the listener does not take the window away.
  static GameCore::UI::WindowSystem::AnimatedWindow* PopWindow(int* closes);
};

TEST_F(WaitingTest, ATouchWaitsForItsTargetToBeThereAndTouchable) {
  struct Case {
    const char* what;
    std::function<void(Canvas*, Button*)> hinder;  // makes the button untouchable for now
    std::function<void(Canvas*, Button*)> clear;   // and touchable again
  };
  // Each case hinders the same button in another way. The cover is centred on the button and added
  // after it, so it takes the pointer; 1600 puts the button out of view and 300 brings it back.
  const Case cases[] = {
      {"shown later", [](Canvas*, Button* b) { b->gameObject()->SetActive(false); },
       [](Canvas*, Button* b) { b->gameObject()->SetActive(true); }},
      {"enabled later", [](Canvas*, Button* b) { b->SetInteractable(false); },
       [](Canvas*, Button* b) { b->SetInteractable(true); }},
      {"uncovered later",
       [](Canvas* c, Button*) { Rect("Cover", c->transform(), {300, 250}, {400, 200})->gameObject()->AddComponent<Image>(); },
       [](Canvas* c, Button*) { Object::Destroy(c->transform()->Find("Cover")->gameObject()); }},
      {"moved into view later",
       [](Canvas*, Button* b) { static_cast<RectTransform*>(b->transform())->SetAnchoredPosition({1600, 250}); },
       [](Canvas*, Button* b) { static_cast<RectTransform*>(b->transform())->SetAnchoredPosition({300, 250}); }},
  };
  for (const Case& c : cases) {
    Canvas* canvas = MakeCanvas("Late", 30);
    int taps = 0;
    Button* button = ButtonAt("Go", canvas->transform(), "Go", {300, 250});
    button->onClick().AddListener([&] { ++taps; });
    c.hinder(canvas, button);
    // 1.5 s is well within the 5 s that a touch waits, so the tap must succeed, but not before the
    // change has come.
    After(1.5f, [&] { c.clear(canvas, button); });
    Engine::Step();
    const float start = Time::time();
    const ScriptRun run = Script("tap Late/Go\n");
    EXPECT_EQ(run.code, ScriptRunner::Passed) << c.what << ": " << run.err;
    EXPECT_EQ(taps, 1) << c.what;
    EXPECT_NEAR(Time::time() - start, 1.5f, 0.1f) << c.what << ": the tap waited for it";
    // The next case builds a canvas with the same name, so this one has to be gone before
    // "Late/Go" is looked up again.
    Object::Destroy(canvas->gameObject());
    Engine::Step();
  }
}

TEST_F(WaitingTest, ANumberTheLastScreenDidNotHaveIsTakenFromTheScreenOnceItShows) {
  App::Session session(driver, *events, game);
  session.ShowScreen();  // [1] Tap, [2] Open panel
  After(0.5f, [] {
    Canvas* extra = MakeCanvas("Extra", 20);
    ButtonAt("New", extra->transform(), "New", {50, 25});
    ButtonAt("Newer", extra->transform(), "Newer", {300, 25});
  });
  // The printed screen had two numbers, so 4 means nothing until the new layer comes. Its buttons
  // then take [1] and [2], Tap becomes [3] and Open panel [4], and the message tells what the
  // number turned out to mean.
  const auto tapped = session.Execute(App::CommandParser::Parse("tap 4").command.value());
  EXPECT_EQ(tapped.status, App::Session::Outcome::Status::Done) << tapped.message;
  EXPECT_EQ(tapped.message, "[4] is Open panel of the screen now.");
  EXPECT_TRUE(Demo()->panel->activeSelf()) << "[4] of the screen with the new layer: Open panel";
}

TEST_F(WaitingTest, ExpectWaitsForTheTextAndExpectNowLooksOnce) {
  After(2, [] { Demo()->OnTap(); });
  const float start = Time::time();
  // The first two commands look at the screen as it is, before the tap due in 2 s. Only the third
  // lets time pass, so the whole script takes about 2 s.
  ScriptRun run = Script("expect-now Taps: 0\nexpect-not-now Taps: 1\nexpect Taps: 1\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
  EXPECT_NEAR(Time::time() - start, 2, 0.1f);
  EXPECT_NE(run.out.find("ok, shown: Taps: 1 (after 2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(after 2 s)\n== Demo"), std::string::npos) << "the screen after a wait is printed\n" << run.out;

  // The count goes from 1 to 2 after a second, which takes "Taps: 1" off the screen and fulfils
  // the expectation.
  After(1, [] { Demo()->OnTap(); });
  run = Script("expect-not Taps: 1\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;

  const float now = Time::time();
  run = Script("expect-now Taps: 3\n");
  EXPECT_EQ(run.code, ScriptRunner::CommandFailed);
  EXPECT_NE(run.err.find("expected the screen to show \"Taps: 3\"; the screen is:"), std::string::npos) << run.err;
  // Exact equality is right here: the command runs no frame, so the clock keeps the very same
  // value.
  EXPECT_EQ(Time::time(), now) << "no time passed";
  // The count stays at 2, so the same text now fails only after the full 5 s.
  run = Script("expect Taps: 3\n");
  EXPECT_EQ(run.code, ScriptRunner::CommandFailed);
  EXPECT_NEAR(Time::time() - now, 5, 0.1f);
}

// A window in the demo's way: it pops in over 0.2 s and fades its backdrop in
// over 0.5 s, as the game's windows do; its button counts closes.
GameCore::UI::WindowSystem::AnimatedWindow* WaitingTest::PopWindow(int* closes) {
  // Uses the window layer if a test has already made one, so there are never two canvases of that
  // name for a path to choose between.
  GameObject* windows = GameObject::Find("Windows");
  Transform* layer = windows ? windows->transform() : MakeCanvas("Windows", 40)->transform();
  RectTransform* root = RectTransform::Create("Window", layer);
  // Anchors at opposite corners with no size of its own make the window fill its parent; the bar
  // below is set up the same way.
  root->SetAnchors({0, 0}, {1, 1});
  root->SetSizeDelta({0, 0});
  auto* window = root->gameObject()->AddComponent<GameCore::UI::WindowSystem::AnimatedWindow>();
  auto* bar = RectTransform::Create("Back", root);
  bar->SetAnchors({0, 0}, {1, 1});
  bar->SetSizeDelta({0, 0});
  window->back = bar->gameObject()->AddComponent<GameCore::UI::WindowSystem::WindowBack>();
  // The image spans the whole view and takes the pointer from the demo beneath. The button is
  // created after it and so stays on top, where it can be tapped.
  Rect("Backdrop", bar, {500, 250}, {1000, 500})->gameObject()->AddComponent<Image>();
  ButtonAt("Close", bar, "Close", {800, 400})->onClick().AddListener([closes] { ++*closes; });
  return window;
}

TEST_F(WaitingTest, TheScreenIsPrintedOnceTheWindowsHaveComeToRest) {
  int closes = 0;
  Button* opener = ButtonAt("Opener", GameObject::Find("Canvas")->transform(), "Opener", {850, 450});
  opener->onClick().AddListener([&] { PopWindow(&closes); });
  Engine::Step();
  const float start = Time::time();
  const ScriptRun run = Script("tap Canvas/Opener\n");
  ASSERT_EQ(run.code, ScriptRunner::Passed) << run.err;
  // The times add up to 0.7 s, so the screen waits for the pop-in as well as for the fade, not
  // just for the longer one.
  EXPECT_NEAR(Time::time() - start, 0.2f + 0.5f, 0.1f) << "the pop-in and the backdrop's fade";
  EXPECT_NE(run.out.find("-- Windows --\n  [1] Close\n-- Canvas --"), std::string::npos) << run.out;

  // Movement that never ends does not hold the screen.
  Tweens::To(nullptr, [] { return 0.f; }, [](float) {}, 1.f, 1.f).SetLoops(-1);
  // This one moves the very button that is tapped next. If endless tweens counted as movement,
  // both the touch and the screen after it would be held up, and the limit of 0.1 s below would be
  // passed.
  TransformTweens::Scale(GameObject::Find("Windows/Window/Back/Close")->transform(), 1.2f, 1).SetLoops(-1);
  const float later = Time::time();
  EXPECT_EQ(Script("tap Windows/Window/Back/Close\n").code, ScriptRunner::Passed);
  EXPECT_EQ(closes, 1);
  EXPECT_LT(Time::time() - later, 0.1f);
}

TEST_F(WaitingTest, TheTerminalWaitsForWhatItIsToldToTap) {
  int closes = 0;
  MakeCanvas("Windows", 40);  // the window manager's layer, where windows come
  After(0.3f, [&] { PopWindow(&closes); });
  App::LineQueue lines;
  lines.Push("tap Windows/Window/Back/Close");
  // The input ends before the window even exists. The loop still has to finish the tap it was
  // given, through the 0.3 s until the window comes and its pop-in, before it returns.
  lines.Close();
  std::ostringstream out;
  std::atomic<bool> stop{false};
  App::Session session(driver, *events, game);
  App::InteractiveLoop::Run(session, lines, out, stop, false);
  EXPECT_EQ(closes, 1) << "typed before the window came, acted on once it had appeared\n" << out.str();
  EXPECT_EQ(out.str().find("nothing was touched"), std::string::npos) << out.str();
}

TEST_F(WaitingTest, ATapOnAWindowThatIsStillAppearingActsOnceItHasAppeared) {
  int closes = 0;
  PopWindow(&closes);
  Engine::Step();  // it starts its pop-in
  const float start = Time::time();
  const ScriptRun run = Script("tap Windows/Window/Back/Close\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
  EXPECT_EQ(closes, 1);
  // Only a lower limit is set, because the run also prints a screen, which may wait for the
  // backdrop. The millisecond allows for rounding in the summed frame times.
  EXPECT_GE(Time::time() - start, 0.2f - 1e-3f) << "after the pop-in";
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

TEST_F(SessionTest, BackspaceAndClearTakeTypedTextBack) {
  InputField* field = FormField("Code");
  // Nothing has been tapped yet, so there is no field to delete from, and the command fails with
  // the same text as typing would.
  ScriptRun run = Script("backspace\n");
  EXPECT_EQ(run.code, ScriptRunner::CommandFailed);
  EXPECT_NE(run.err.find("no input field is selected: tap one first"), std::string::npos) << run.err;

  // Deleting counts characters, not bytes: é takes two bytes in UTF-8, yet "backspace 2" removes
  // both x and é and leaves AB12. Asking for 9 when 3 are left empties the field and is no error.
  run = Script(
      "tap Form/Code\ntype AB12xé\nbackspace 2\nexpect-now Code: AB12_\nbackspace\nexpect-now Code: AB1_\n"
      "backspace 9\nexpect-now Code: (empty)_\ntype XY\nclear\nexpect-now Code: (empty)_\ntype CODE\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err << run.out;
  EXPECT_EQ(field->text(), "CODE");
}

TEST_F(SessionTest, BackWithNoWindowOpenSaysSo) {
  // Having nothing to go back from is not a failure; the script passes and the transcript explains
  // why nothing changed.
  const ScriptRun run = Script("back\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
  EXPECT_NE(run.out.find("Pressed Back; no window is open, so nothing goes back."), std::string::npos) << run.out;
}

TEST_F(SessionTest, TheStoreCommandNamesTheProductTheWayTheScreenDoes) {
  Store::Initialize();
  // Asserted because front() needs at least one product. The title is asserted too, since an empty
  // one would make the search for it below prove little.
  ASSERT_FALSE(Store::products().empty());
  const Product& product = *Store::products().front();
  const std::string title = product.metadata().localizedTitle;
  ASSERT_FALSE(title.empty());
  for (const char* answer : {"approve", "fail"}) {
    // The command answers a purchase that is under way, and an answer settles it, so a new one is
    // started for each of the two answers.
    Store::InitiatePurchase(product.definition().id);
    const ScriptRun run = Script(std::string("store ") + answer + "\n");
    EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
    EXPECT_NE(run.out.find(" the purchase of " + title + "."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(product.definition().id), std::string::npos) << "not by its identifier\n" << run.out;
  }
}

}  // namespace
}  // namespace app_test

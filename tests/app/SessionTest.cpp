#include <sstream>

#include "app/commands/CommandParser.h"
#include "tests/app/demo/DemoController.h"
#include "tests/app/demo/DemoScene.h"
#include "app/run/InteractiveLoop.h"
#include "app/run/ScriptRunner.h"
#include "app/run/Session.h"
#include "app/run/VirtualFrameDriver.h"
#include "platform/audio/AudioLog.h"
#include "platform/services/share/NativeShare.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/events/EventSystemHandlers.h"
#include "platform/ui/events/PointerEventData.h"
#include "tests/app/AppTest.h"

namespace app_test {
namespace {

using App::ScriptRunner;

struct ScriptRun {
  int code;
  std::string out;
  std::string err;
};

// Records presses and drags on its rectangle, with the game time they came at.
struct PadRecorder : Behaviour, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler,
                     IEndDragHandler {
  std::vector<float> downs, ups;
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

struct PauseRecorder : Behaviour {
  std::vector<std::pair<bool, DateTime>> calls;
  void OnApplicationPause(bool paused) override { calls.emplace_back(paused, DateTime::Now()); }
};

class SessionTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    events = std::make_unique<App::PlatformEvents>();
    App::DemoScene::Register();
    SceneManager::LoadScene(App::DemoScene::SceneName);
    Engine::Step();
  }

  ScriptRun Script(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    App::Session session(driver, *events, game);
    const int code = ScriptRunner::Run(in, "test.script", session, out, err);
    return {code, out.str(), err.str()};
  }

  static App::DemoController* Demo() { return GameObject::Find("Canvas")->GetComponent<App::DemoController>(); }

  App::VirtualFrameDriver driver;
  // Made after the engine's reset, which drops the platform's listeners.
  std::unique_ptr<App::PlatformEvents> events;
  App::GameSession game;
};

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
  EXPECT_NE(run.err.find("test.script:2: expected the screen to show \"Taps: 5\"; the screen is:\n== Demo"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Taps: 1"), std::string::npos) << "the screen as it was";
  EXPECT_EQ(Demo()->taps(), 1) << "nothing runs after the failure";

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
  const Case cases[] = {
      {"tap 9\n", "test.script:1: there is no [9] on the last screen"},
      {"hold Canvas/Nothing 1\n", "test.script:1: no active object at 'Canvas/Nothing'"},
      {"tap Canvas\n", ""},
      {"type hello\n", "test.script:1: no input field is selected: tap one first"},
  };
  for (const Case& c : cases) {
    Demo()->ClosePanel();
    const ScriptRun run = Script(c.script);
    EXPECT_EQ(run.code, c.error.empty() ? ScriptRunner::Passed : ScriptRunner::CommandFailed) << c.script;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.script << " -> " << run.err;
  }
}

TEST_F(SessionTest, NumbersReferToTheLastPrintedScreen) {
  App::Session session(driver, *events, game);
  auto run = [&](const std::string& line) { return session.Execute(App::CommandParser::Parse(line).command.value()); };
  using Status = App::Session::Outcome::Status;
  session.ShowScreen();  // [1] Tap, [2] Open panel
  // A layer on top that takes number 1 on the next screen, away from the Tap button.
  Canvas* extra = MakeCanvas("Extra", 20);
  int news = 0;
  ButtonAt("New", extra->transform(), "New", {50, 25})->onClick().AddListener([&] { ++news; });
  Engine::Step();
  EXPECT_EQ(run("tap 1").status, Status::Done);
  EXPECT_EQ(Demo()->taps(), 1) << "[1] of the printed screen";
  EXPECT_EQ(news, 0);

  session.ShowScreen();  // [1] New, [2] Tap, [3] Open panel
  EXPECT_EQ(run("tap 3").status, Status::Done);
  EXPECT_EQ(run("tap 1").message, "") << "the screen printed last still counts";
  EXPECT_EQ(news, 1);
  Demo()->ClosePanel();
  session.ShowScreen();  // [1] New, [2] Tap, [3] Open panel
  Object::Destroy(GameObject::Find("Extra"));
  GameObject::Find("Canvas/OpenButton")->SetActive(false);
  Engine::Step();
  const auto gone = run("tap 1");
  EXPECT_EQ(gone.status, Status::Failed);
  EXPECT_EQ(gone.message, "[1] New is gone (type 'screen' for the screen now)");
  const auto hidden = run("tap 3");
  EXPECT_EQ(hidden.status, Status::Failed);
  EXPECT_EQ(hidden.message, "[3] Open panel is no longer shown (type 'screen' for the screen now)");
}

TEST_F(SessionTest, HoldDragAndWaitTakeTheirTimeOnVirtualTime) {
  Canvas* canvas = MakeCanvas("Pads", 20);
  auto* pad = Rect("Pad", canvas->transform(), {500, 250}, {400, 200});
  pad->gameObject()->AddComponent<Image>();
  auto* recorder = pad->gameObject()->AddComponent<PadRecorder>();
  Engine::Step();

  const float start = Time::time();
  const ScriptRun run = Script("hold Pads/Pad 2\nwait 1.5\ndrag 1 120 -60 0.5\n");
  ASSERT_EQ(run.code, ScriptRunner::Passed) << run.err;
  ASSERT_EQ(recorder->downs.size(), 2u);
  ASSERT_EQ(recorder->ups.size(), 2u);
  EXPECT_NEAR(recorder->ups[0] - recorder->downs[0], 2.0f, 2.5f / 60) << "held for 2 s of game time";
  EXPECT_NEAR(recorder->ups[1] - recorder->downs[1], 0.5f, 2.5f / 60) << "dragged for 0.5 s";
  EXPECT_NEAR(Time::time() - start, 2 + 1.5 + 0.5, 6.0f / 60);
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
  ASSERT_EQ(pauses->calls.size(), 4u);
  EXPECT_TRUE(pauses->calls[0].first);
  EXPECT_FALSE(pauses->calls[1].first);
  EXPECT_EQ(pauses->calls[1].second - pauses->calls[0].second, TimeSpan::FromHours(3));
  EXPECT_EQ(pauses->calls[3].second - pauses->calls[2].second, TimeSpan::FromMinutes(24 * 60 + 10));
  EXPECT_NEAR((DateTime::Now() - before).TotalHours(), 27 + 1.0 / 6, 1e-3);
  EXPECT_LT(Time::time() - gameTime, 0.1f) << "the game's own time does not run while away";
  EXPECT_FALSE(Application::isPaused());
  EXPECT_NE(run.out.find("Back after 03:00:00; the clock shows 2026-01-15 15:00:00."), std::string::npos) << run.out;
}

TEST_F(SessionTest, SaveGoesThroughTheGamesHook) {
  ScriptRun run = Script("save\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed);
  EXPECT_NE(run.out.find("Nothing to save"), std::string::npos);
  int saves = 0;
  game.save = [&]() -> std::string { ++saves; return "Saved."; };
  run = Script("save\nsave\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed);
  EXPECT_EQ(saves, 2);
  EXPECT_NE(run.out.find("Saved."), std::string::npos);
}

TEST_F(SessionTest, TypingGoesIntoTheSelectedField) {
  Canvas* canvas = MakeCanvas("Form", 20);
  auto* field = Rect("Name", canvas->transform(), {500, 100}, {300, 60})->gameObject()->AddComponent<InputField>();
  field->gameObject()->AddComponent<Image>();
  field->SetTextComponent(TextAt("Text", field->transform(), "", {150, 30}, {300, 60}));
  Engine::Step();
  const ScriptRun run = Script("tap Form/Name\ntype Ada L.\nexpect Name: Ada L._\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
  EXPECT_EQ(field->text(), "Ada L.");
}

TEST_F(SessionTest, WhatThePlatformDidShowsOnTheNextScreen) {
  Canvas* canvas = MakeCanvas("Links", 20);
  Button* mail = ButtonAt("Mail", canvas->transform(), "Mail", {100, 50});
  mail->onClick().AddListener([] {
    Application::OpenURL("mailto:help@example.org?subject=SUPPORT%2FPELLUCIA&body=a%2Bb%20c%0A%0Aline");
    NativeShare::Share("Join me: CODE42");
    AudioLog::Record({AudioLogEntry::Kind::PlayOneShot, "Source", "click", 1, false, false, ""});
    AudioLog::Record({AudioLogEntry::Kind::PlayOneShot, "Source", "click", 1, false, false, ""});
    AudioLog::Record({AudioLogEntry::Kind::Play, "Music", "theme", 1, false, true, ""});
    AudioLog::Record({AudioLogEntry::Kind::PlayOneShot, "Source", "muted", 1, true, false, ""});
  });
  Button* web = ButtonAt("Web", canvas->transform(), "Web", {400, 50});
  web->onClick().AddListener([] { Application::OpenURL("https://example.org/app?id=1"); });
  Engine::Step();

  const ScriptRun run = Script(
      "tap Links/Mail\n"
      "expect opened mail: mailto:help@example.org?subject=SUPPORT%2FPELLUCIA\n"
      "expect to: help@example.org\n"
      "expect subject: SUPPORT/PELLUCIA\n"
      "expect | a+b c\n"
      "expect shared text:\n"
      "expect | Join me: CODE42\n"
      "expect sounds: click x2\n"
      "expect music: theme\n"
      "expect-not muted\n"
      "tap Links/Web\n"
      "expect opened URL: https://example.org/app?id=1\n"
      "expect-not mailto:\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err << run.out;
  EXPECT_NE(run.out.find("-- events --\n  opened mail: mailto:help@example.org"), std::string::npos) << run.out;
}

TEST_F(SessionTest, QuittingEndsTheScriptWithSuccess) {
  ScriptRun run = Script("quit\nexpect Nothing like this\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;

  Canvas* canvas = MakeCanvas("Exit", 20);
  ButtonAt("Quit", canvas->transform(), "Quit", {100, 50})->onClick().AddListener([] { Application::Quit(); });
  Engine::Step();
  run = Script("tap Exit/Quit\nexpect Nothing like this\n");
  EXPECT_EQ(run.code, ScriptRunner::Passed) << run.err;
  EXPECT_NE(run.out.find("The game quit."), std::string::npos);
}

TEST_F(SessionTest, TheTerminalLoopRunsLinesBetweenFramesUntilQuit) {
  App::LineQueue lines;
  for (const char* line : {"tap 1", "bogus", "tap 7", "", "tap 1", "quit", "tap 1"}) lines.Push(line);
  std::ostringstream out;
  std::atomic<bool> stop{false};
  App::Session session(driver, *events, game);
  App::InteractiveLoop::Run(session, lines, out, stop, true);
  EXPECT_EQ(Demo()->taps(), 2) << "nothing after quit";
  const std::string text = out.str();
  EXPECT_NE(text.find("unknown command 'bogus'"), std::string::npos) << text;
  EXPECT_NE(text.find("there is no [7] on the last screen"), std::string::npos) << text;
  EXPECT_NE(text.find("> "), std::string::npos);
  EXPECT_EQ(lines.TryPop(), std::optional<std::string>("tap 1"));

  // The end of the input ends it too, after running frames in between.
  App::LineQueue closed;
  closed.Push("tap 1");
  closed.Close();
  std::ostringstream quiet;
  App::InteractiveLoop::Run(session, closed, quiet, stop, false);
  EXPECT_EQ(Demo()->taps(), 3);
  EXPECT_EQ(quiet.str().find("> "), std::string::npos) << "no prompt without a terminal";
}

}  // namespace
}  // namespace app_test

/*
 * Carries out parsed commands on the running game and reports each as an outcome. A touch goes
 * through AwaitTarget, which steps frames while Resolve looks for the object and AimAt checks that
 * it can be touched; the pointer input follows, and Settle lets the screen come to rest before it
 * is printed. last_ is the screen printed last: typed numbers are looked up in it first, and its
 * events stay visible to expectations. Waited puts a limit on the waits for a target, a text or a
 * quiet screen.
 */
#include "app/run/Session.h"

#include <cmath>

#include "app/commands/CommandParser.h"
#include "app/run/DebugPage.h"
#include "app/screen/ScreenActivity.h"
#include "app/screen/ScreenWalker.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowsManager.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/DateTime.h"
#include "platform/services/ads/AdMediation.h"
#include "platform/services/store/Store.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/KeyboardInput.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/physics/Collider2D.h"
#include "platform/ui/physics/IMouseHandler.h"

namespace App {
namespace {

using Kind = Command::Kind;
using Status = Session::Outcome::Status;
namespace ui = engine::ui;

// The caller prints the screen after a done outcome unless showScreen is false.
Session::Outcome Done(std::string message = {}, bool showScreen = true) {
  return {Status::Done, std::move(message), showScreen};
}

Session::Outcome Failed(std::string message) { return {Status::Failed, std::move(message), false}; }

}  // namespace

Session::Session(FrameDriver& driver, PlatformEvents& events, GameSession game)
    : driver_(driver), game_(std::move(game)), events_(events) {}

// Only this method moves last_ on, because the numbers a player types are those of the screen
// printed last.
std::string Session::ShowScreen() {
  last_ = ScreenWalker::Capture();
  last_.events = events_.Take();
  return last_.Render();
}

// Joins the events printed with the last screen to those that came since, so an expectation can
// match either. last_ is left as it is, so looking does not change what the typed numbers mean.
std::string Session::CurrentText() const {
  TextScreen now = ScreenWalker::Capture();
  now.events = last_.events;
  for (std::string& line : events_.Peek()) now.events.push_back(std::move(line));
  return now.Render();
}

double Session::Now() { return engine::Time::unscaledTimeAsDouble(); }

// For 0.51 s at 60 frames a second, ceil(30.6) + 2 makes `most` 33, so the wait is over from frame
// 34 at the latest, even if the clock stands still.
bool Session::Waited(double since, double seconds, int frames) const {
  // Bounded by frames too, in case a driver lets no time pass.
  const int most = static_cast<int>(std::ceil(seconds / FrameDriver::FrameSeconds())) + 2;
  // The small tolerance is there because added-up frame lengths can land just short of the target,
  // which would cost one more frame. A quit request ends the wait at once.
  return Now() - since >= seconds - 1e-6 || frames > most || engine::Application::isQuitRequested();
}

void Session::Settle() {
  // At rest on two frames in a row: what a command starts for the next frame
  // (a window that closes then, and the one that opens after it) shows first.
  const double since = Now();
  int quiet = 0;
  for (int frame = 0; !Waited(since, SettleSeconds, frame); ++frame) {
    // On a quiet screen the first look counts 1 and steps, and the second counts 2 and returns, so
    // one frame still runs. A busy look starts the count again, and an animation without end is
    // left to the time limit.
    quiet = ScreenActivity::Busy().empty() ? quiet + 1 : 0;
    if (quiet >= 2) return;
    driver_.Step();
  }
}

// Sets one of three things: `object` when it can be used, `wait` when a later frame may still
// bring it, or `error` when waiting is useless. AwaitTarget relies on this to choose between
// aiming, stepping and giving up.
Session::Resolved Session::Resolve(const Target& target) {
  Resolved r;
  if (target.number) {
    const TextScreen::Numbered* n = last_.Find(*target.number);
    if (!n) {
      // Not on the screen printed last: on the screen now, once it shows up.
      latest_ = ScreenWalker::Capture();
      // `n` points into latest_, which has to outlive this block: the label and object are read
      // through it further down. last_ stays untouched, so a later number is still looked up in
      // the printed screen first.
      n = latest_.Find(*target.number);
      if (!n) {
        r.wait = "there is no [" + std::to_string(*target.number) + "] on the screen";
        return r;
      }
      r.note = "[" + std::to_string(*target.number) + "] is " + n->label + " of the screen now.";
    }
    r.name = "[" + std::to_string(*target.number) + "] " + n->label;
    r.object = n->object.get();
    // An object that is gone cannot come back, so this fails at once. A hidden one may be shown
    // again, so it is waited for, and the pointer is cleared to keep it from being aimed at.
    if (!r.object) {
      r.error = r.name + " is gone (type 'screen' for the screen now)";
    } else if (!r.object->activeInHierarchy()) {
      r.wait = r.name + " is no longer shown";
      r.object = nullptr;
    }
    return r;
  }
  r.name = "'" + target.path + "'";
  r.object = engine::GameObject::Find(target.path);
  if (!r.object) r.wait = "no active object at " + r.name;
  return r;
}

namespace {

// The object and up to two ancestors: "PrivacyPolicyWindow/Backdrop".
std::string Describe(const engine::GameObject* go) {
  std::string path = go->name();
  int steps = 0;
  for (const engine::Transform* t = go->transform()->parent(); t && steps < 2; t = t->parent(), ++steps)
    path = t->gameObject()->name() + "/" + path;
  return "'" + path + "'";
}

// The edges count as on the screen.
bool OnScreen(engine::Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= ui::Screen::width() && p.y <= ui::Screen::height();
}

// A world object with mouse-style handlers takes touches through the interface on top.
bool TakesMouseThroughUi(const engine::GameObject* go) {
  // Both parts are needed: a collider to be hit, and an active, enabled behaviour that handles the
  // mouse.
  if (!go->GetComponent<ui::Collider2D>()) return false;
  for (const auto& c : go->components())
    if (auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
        b && b->isActiveAndEnabled() && dynamic_cast<const ui::IMouseHandler*>(b))
      return true;
  return false;
}

// What covers the whole screen, when something does.
std::string ScreenCover() {
  if (engine::AdMediation::IsShowing())
    return "the rewarded video covers the screen (" + ScreenWalker::SecondsLeft(engine::AdMediation::showingSecondsLeft()) +
           " left)";
  if (engine::Store::pendingProduct())
    return "the store's payment window covers the screen (type 'store approve' or 'store fail')";
  return {};
}

}  // namespace

// A set point means the touch may go ahead. Each check that fails clears it and leaves its reason
// in `wait`, so the caller can try again on the next frame. The order decides which reason the
// player reads: a place on the screen first, then whatever covers or blocks the object.
Session::Aim Session::AimAt(const Resolved& r, const std::string& touch) {
  Aim aim;
  aim.point = ui::PointerInput::ScreenPointOf(r.object);
  if (!aim.point) {
    aim.wait = r.name + " has no place on the screen";
    return aim;
  }
  if (!OnScreen(*aim.point)) {
    aim.point.reset();
    aim.wait = r.name + " is off the screen (out of view)";
    return aim;
  }
  auto wait = [&](std::string why) {
    aim.point.reset();
    aim.wait = std::move(why);
    return aim;
  };
  if (std::string cover = ScreenCover(); !cover.empty()) return wait(std::move(cover));
  if (ScreenActivity::IsAppearing(r.object)) return wait(r.name + " is still appearing or closing with its window");
  const engine::GameObject* top = ui::EventSystem::ObjectAt(*aim.point);
  // With nothing under the pointer the point stays set: the touch is still sent and the note says
  // that it reached nothing. Otherwise the top object has to belong to the target, so a label
  // inside a button counts as the button, while a window in front of it does not.
  if (!top) {
    aim.note = "Nothing takes the pointer at " + r.name + "; the " + touch + " reached nothing.";
  } else if (!top->transform()->IsChildOf(r.object->transform()) && !TakesMouseThroughUi(r.object)) {
    return wait(r.name + " is covered by " + Describe(top) + ", which takes the pointer");
  } else if (auto* selectable = r.object->GetComponent<ui::Selectable>();
             selectable && (!selectable->isActiveAndEnabled() || !selectable->IsInteractable())) {
    return wait(r.name + " is disabled");
  }
  return aim;
}

// The target is resolved afresh on each frame, so one that is replaced during the wait is found
// again and no old pointer is kept. The first try comes before any step, so a target that is ready
// costs no frame.
Session::Aim Session::AwaitTarget(const Target& target, const std::string& touch) {
  const double since = Now();
  for (int frame = 0;; ++frame) {
    const Resolved r = Resolve(target);
    if (!r.error.empty()) return {std::nullopt, r.error, {}, {}};
    Aim aim = r.object ? AimAt(r, touch) : Aim{std::nullopt, {}, r.wait, {}};
    if (aim.point) {
      // A note about a number found only on the present screen goes before the one from AimAt,
      // with a space between them when both exist.
      if (!r.note.empty()) aim.note = r.note + (aim.note.empty() ? "" : " " + aim.note);
      return aim;
    }
    if (Waited(since, TargetSeconds, frame)) {
      // The last reason for waiting becomes the error, so the message tells what was still in the
      // way when time ran out.
      aim.error = aim.wait + "; nothing was touched (waited " + engine::ToString(TargetSeconds) + " s)";
      return aim;
    }
    driver_.Step();
  }
}

// The store is kept as a plain pointer and not owned, so it has to outlive its use here; with
// null, Leave moves the clock without saving. `offset` is the starting value that Leave adds to.
void Session::KeepClockOffset(const ClockOffset* store, engine::TimeSpan offset) {
  clockStore_ = store;
  clockOffset_ = offset;
}

Session::Outcome Session::Execute(const Command& c) {
  switch (c.kind) {
    case Kind::Nothing: return Done({}, false);
    case Kind::Tap: return Tap(c);
    case Kind::Hold: return Hold(c);
    case Kind::Drag: return Drag(c);
    case Kind::Type: return Type(c);
    case Kind::Backspace: return Erase(c, false);
    case Kind::Clear: return Erase(c, true);
    case Kind::Back: return Back();
    case Kind::Wait:
      // Runs the time asked for and no more: there is no Settle, so a script can look at the
      // middle of an animation.
      driver_.RunFor(c.seconds);
      return Done();
    case Kind::Leave: return Leave(c);
    case Kind::Save:
      if (!game_.save) return Done("Nothing to save: the game's save is not in this build yet.", false);
      return Done(game_.save());
    case Kind::Screen: return Done();
    case Kind::Quit: return {Status::Quit, {}, false};
    case Kind::Help: return Done(CommandParser::HelpText(), false);
    case Kind::Debug: {
      const DebugPage::Result result = DebugPage::Run(c.text);
      return result.ok ? Done(result.message, false) : Failed(result.message);
    }
    case Kind::Expect: return Expect(c, true, true);
    case Kind::ExpectNot: return Expect(c, false, true);
    case Kind::ExpectNow: return Expect(c, true, false);
    case Kind::ExpectNotNow: return Expect(c, false, false);
    case Kind::ExpectState: return ExpectState(c);
    case Kind::Store: {
      engine::Product* pending = engine::Store::pendingProduct();
      if (!pending) return Failed("no store purchase is waiting for payment");
      // Read before the purchase is completed or failed, since the pending product may be gone
      // afterwards.
      const std::string name = ScreenWalker::ProductName(*pending);
      const bool done = c.approve ? engine::Store::CompletePendingPurchase() : engine::Store::FailPendingPurchase();
      if (!done) return Failed("no store purchase is waiting for payment");
      // No pointer or key input has run a frame here, so one is stepped before settling.
      driver_.Step();
      Settle();
      return Done(std::string(c.approve ? "Approved" : "Failed") + " the purchase of " + name + ".");
    }
  }
  return Failed("unknown command");
}

// The touch lands where a finger would: at the object's centre, on whatever
// lies on top there, once it is there to be touched.
Session::Outcome Session::Tap(const Command& c) {
  const Aim aim = AwaitTarget(c.target, "tap");
  if (!aim.point) return Failed(aim.error);
  // The tap runs a frame of its own, so Pace follows to wait for its turn; a Step would add
  // another frame.
  ui::PointerInput::Tap(*aim.point);
  driver_.Pace();
  Settle();
  return Done(aim.note);
}

Session::Outcome Session::Hold(const Command& c) {
  const Aim aim = AwaitTarget(c.target, "hold");
  if (!aim.point) return Failed(aim.error);
  // The pointer stays down while the frames run, so code that times a press sees the full length.
  // The point is fixed at the press and does not follow an object that moves.
  ui::PointerInput::Press(*aim.point);
  driver_.RunFor(c.seconds);
  ui::PointerInput::Release();
  driver_.Pace();
  Settle();
  return Done(aim.note);
}

Session::Outcome Session::Drag(const Command& c) {
  const Aim aim = AwaitTarget(c.target, "drag");
  if (!aim.point) return Failed(aim.error);
  const engine::Vector2 from = *aim.point;
  // One move per frame, at least one.
  const int moves = std::max(1, static_cast<int>(std::ceil(c.seconds / FrameDriver::FrameSeconds() - 1e-6)));
  ui::PointerInput::Press(from);
  for (int i = 1; i <= moves; ++i) {
    driver_.Pace();
    // Measured from the start rather than the previous point, so rounding does not add up and the
    // last move lands on the full distance. Four moves over 100 units go to 25, 50, 75 and 100.
    ui::PointerInput::Move(from + c.delta * (static_cast<float>(i) / moves));
  }
  driver_.Pace();
  ui::PointerInput::Release();
  driver_.Pace();
  Settle();
  return Done(aim.note);
}

Session::Outcome Session::Type(const Command& c) {
  engine::GameObject* selected = ui::EventSystem::currentSelectedGameObject();
  auto* field = selected ? selected->GetComponent<ui::InputField>() : nullptr;
  // The typing call below names no field, so the focus is checked first and the command fails
  // instead of sending text nowhere.
  if (!field || !field->isFocused()) return Failed("no input field is selected: tap one first");
  ui::KeyboardInput::Type(c.text);
  driver_.Pace();
  Settle();
  return Done();
}

namespace {

ui::InputField* FocusedField() {
  engine::GameObject* selected = ui::EventSystem::currentSelectedGameObject();
  auto* field = selected ? selected->GetComponent<ui::InputField>() : nullptr;
  return field && field->isFocused() ? field : nullptr;
}

size_t CodePoints(const std::string& text) {
  size_t n = 0;
  // In UTF-8 the bytes that continue a character have the form 10xxxxxx and are skipped. A letter
  // stored as C3 A9 therefore counts once, which makes one backspace per character.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// What a window is called on the screen: the title of its block.
std::string WindowName(const GameCore::UI::WindowSystem::UIWindow* window) {
  return "'" + ScreenWalker::TitleOf(window->gameObject()) + "'";
}

}  // namespace

Session::Outcome Session::Erase(const Command& c, bool all) {
  ui::InputField* field = FocusedField();
  if (!field) return Failed("no input field is selected: tap one first");
  const size_t length = CodePoints(field->text());
  // Capped at the field's length: a count of 10 on a text of 4 sends 4 backspaces.
  const size_t erase = all ? length : std::min(length, static_cast<size_t>(c.count));
  for (size_t i = 0; i < erase; ++i) {
    ui::KeyboardInput::Backspace();
    driver_.Pace();
  }
  // Without a backspace no frame has run yet, so one is stepped to let time pass as after other
  // commands.
  if (erase == 0) driver_.Step();
  Settle();
  return Done(erase == 0 ? "The field is empty already." : "");
}

// The phone's Back button: the game decides what it does (the window on
// top goes back); the message says what it reached.
Session::Outcome Session::Back() {
  GameCore::UI::WindowSystem::IWindowManager* registered = nullptr;
  GameCore::ManagersHolder::TryGetManager(registered);
  // A missing manager, or one of another class, gives null here and is reported like a screen with
  // no open window. The press is sent all the same.
  const auto* manager = dynamic_cast<const GameCore::UI::WindowSystem::WindowsManager*>(registered);
  const GameCore::UI::WindowSystem::UIWindow* top = manager ? manager->TopWindow() : nullptr;
  // Read before the press: the window may close and go.
  const std::string said =
      !top                    ? "Pressed Back; no window is open, so nothing goes back."
      : !top->takesBackButton ? "Pressed Back; the window " + WindowName(top) + " does not go back: answer it."
                              : "Pressed Back for the window " + WindowName(top) + ".";
  ui::KeyboardInput::Back();
  driver_.Pace();
  Settle();
  return Done(said);
}

// As a phone does when the player switches away: the game is paused, the
// local clock moves on, and the game resumes.
Session::Outcome Session::Leave(const Command& c) {
  // The clock moves while the game is paused, so on resuming it finds the whole absence at once.
  engine::Application::SetPaused(true);
  engine::Clock::Advance(c.duration);
  // The offset adds up over several absences: from zero, 2 hours and then 3 hours are saved as 5.
  // It is saved before the game resumes.
  clockOffset_ = clockOffset_ + c.duration;
  if (clockStore_) clockStore_->Save(clockOffset_);
  engine::Application::SetPaused(false);
  driver_.Step();
  Settle();
  return Done("Back after " + c.duration.ToString() + "; the clock shows " + engine::DateTime::Now().ToString() + ".");
}

// The first look comes before any step, so a condition that already holds passes without game time
// going by. With `present` false it passes at the first look that lacks the text; it does not
// check that the text stays away.
Session::Outcome Session::Expect(const Command& c, bool present, bool wait) {
  const double since = Now();
  for (int frame = 0;; ++frame) {
    const std::string text = CurrentText();
    if ((text.find(c.text) != std::string::npos) == present) {
      std::string said = present ? "ok, shown: " + c.text : "ok, not shown: " + c.text;
      // Rounded to hundredths of a second: 1.2345 becomes 123 after scaling and is printed as
      // 1.23.
      if (frame > 0) said += " (after " + engine::ToString(std::round((Now() - since) * 100) / 100) + " s)";
      // After a wait the screen has changed: it is printed again.
      return Done(said, frame > 0);
    }
    // Without `wait` the first look decides. The message carries the very text that was searched,
    // not a newer capture.
    if (!wait || Waited(since, TargetSeconds, frame))
      return Failed((present ? "expected the screen to show \"" : "expected the screen not to show \"") + c.text +
                    "\"" + (wait ? " within " + engine::ToString(TargetSeconds) + " s" : "") + "; the screen is:\n" +
                    text);
    driver_.Step();
  }
}

// Looks once and compares exact text, so "5" does not match "5.0" and "true" does not match
// "True". A name without a value fails with its own message, which tells a misspelt name from a
// wrong value.
Session::Outcome Session::ExpectState(const Command& c) const {
  if (!game_.probe) return Failed("the game has no state to look at");
  const std::optional<std::string> value = game_.probe(c.text);
  if (!value) return Failed("the game has no state named " + c.text);
  if (*value == c.value) return Done("ok, " + c.text + " is " + c.value, false);
  return Failed("expected " + c.text + " to be " + c.value + ", it is " + *value);
}

}  // namespace App

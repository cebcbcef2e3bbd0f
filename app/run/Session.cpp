#include "app/run/Session.h"

#include <cmath>

#include "app/commands/CommandParser.h"
#include "app/run/DebugPage.h"
#include "app/screen/ScreenWalker.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/DateTime.h"
#include "platform/services/store/Store.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/KeyboardInput.h"
#include "platform/ui/events/PointerInput.h"

namespace App {
namespace {

using Kind = Command::Kind;
using Status = Session::Outcome::Status;
namespace ui = engine::ui;

Session::Outcome Done(std::string message = {}, bool showScreen = true) {
  return {Status::Done, std::move(message), showScreen};
}

Session::Outcome Failed(std::string message) { return {Status::Failed, std::move(message), false}; }

}  // namespace

Session::Session(FrameDriver& driver, PlatformEvents& events, GameSession game)
    : driver_(driver), game_(std::move(game)), events_(events) {}

std::string Session::ShowScreen() {
  last_ = ScreenWalker::Capture();
  last_.events = events_.Take();
  return last_.Render();
}

std::string Session::CurrentText() const {
  TextScreen now = ScreenWalker::Capture();
  now.events = last_.events;
  for (std::string& line : events_.Peek()) now.events.push_back(std::move(line));
  return now.Render();
}

Session::Resolved Session::Resolve(const Target& target) const {
  Resolved r;
  if (target.number) {
    const TextScreen::Numbered* n = last_.Find(*target.number);
    if (!n) {
      r.error = "there is no [" + std::to_string(*target.number) + "] on the last screen";
      return r;
    }
    r.name = "[" + std::to_string(*target.number) + "] " + n->label;
    r.object = n->object.get();
    if (!r.object) r.error = r.name + " is gone (type 'screen' for the screen now)";
    else if (!r.object->activeInHierarchy()) r.error = r.name + " is no longer shown (type 'screen' for the screen now)";
    if (!r.error.empty()) r.object = nullptr;
    return r;
  }
  r.name = "'" + target.path + "'";
  r.object = engine::GameObject::Find(target.path);
  if (!r.object) r.error = "no active object at " + r.name;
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

bool OnScreen(engine::Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= ui::Screen::width() && p.y <= ui::Screen::height();
}

}  // namespace

Session::Aim Session::AimAt(const Resolved& r, const std::string& touch) {
  Aim aim;
  aim.point = ui::PointerInput::ScreenPointOf(r.object);
  if (!aim.point) {
    aim.error = r.name + " has no place on the screen";
    return aim;
  }
  if (!OnScreen(*aim.point)) {
    aim.point.reset();
    aim.error = r.name + " is off the screen (out of view); nothing was touched";
    return aim;
  }
  const engine::GameObject* top = ui::EventSystem::ObjectAt(*aim.point);
  if (!top) {
    aim.note = "Nothing takes the pointer at " + r.name + "; the " + touch + " reached nothing.";
  } else if (!top->transform()->IsChildOf(r.object->transform())) {
    aim.note = r.name + " is covered by " + Describe(top) + ", which takes the pointer; the " + touch + " went there.";
  } else if (auto* selectable = r.object->GetComponent<ui::Selectable>();
             selectable && (!selectable->isActiveAndEnabled() || !selectable->IsInteractable())) {
    aim.note = r.name + " is not interactable now; the " + touch + " did nothing.";
  }
  return aim;
}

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
    case Kind::Wait:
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
    case Kind::Expect: return Expect(c, true);
    case Kind::ExpectNot: return Expect(c, false);
    case Kind::ExpectState: return ExpectState(c);
    case Kind::Store: {
      engine::Product* pending = engine::Store::pendingProduct();
      if (!pending) return Failed("no store purchase is waiting for payment");
      const std::string id = pending->definition().id;
      const bool done = c.approve ? engine::Store::CompletePendingPurchase() : engine::Store::FailPendingPurchase();
      if (!done) return Failed("no store purchase is waiting for payment");
      driver_.Step();
      return Done(std::string(c.approve ? "Approved" : "Failed") + " the purchase of " + id + ".");
    }
  }
  return Failed("unknown command");
}

// The touch lands where a finger would: at the object's centre, on whatever
// lies on top there.
Session::Outcome Session::Tap(const Command& c) {
  const Resolved r = Resolve(c.target);
  if (!r.object) return Failed(r.error);
  const Aim aim = AimAt(r, "tap");
  if (!aim.point) return Failed(aim.error);
  ui::PointerInput::Tap(*aim.point);
  driver_.Pace();
  return Done(aim.note);
}

Session::Outcome Session::Hold(const Command& c) {
  const Resolved r = Resolve(c.target);
  if (!r.object) return Failed(r.error);
  const Aim aim = AimAt(r, "hold");
  if (!aim.point) return Failed(aim.error);
  ui::PointerInput::Press(*aim.point);
  driver_.RunFor(c.seconds);
  ui::PointerInput::Release();
  driver_.Pace();
  return Done(aim.note);
}

Session::Outcome Session::Drag(const Command& c) {
  const Resolved r = Resolve(c.target);
  if (!r.object) return Failed(r.error);
  const Aim aim = AimAt(r, "drag");
  if (!aim.point) return Failed(aim.error);
  const engine::Vector2 from = *aim.point;
  // One move per frame, at least one.
  const int moves = std::max(1, static_cast<int>(std::ceil(c.seconds / FrameDriver::FrameSeconds() - 1e-6)));
  ui::PointerInput::Press(from);
  for (int i = 1; i <= moves; ++i) {
    driver_.Pace();
    ui::PointerInput::Move(from + c.delta * (static_cast<float>(i) / moves));
  }
  driver_.Pace();
  ui::PointerInput::Release();
  driver_.Pace();
  return Done(aim.note);
}

Session::Outcome Session::Type(const Command& c) {
  engine::GameObject* selected = ui::EventSystem::currentSelectedGameObject();
  auto* field = selected ? selected->GetComponent<ui::InputField>() : nullptr;
  if (!field || !field->isFocused()) return Failed("no input field is selected: tap one first");
  ui::KeyboardInput::Type(c.text);
  driver_.Pace();
  return Done();
}

// As a phone does when the player switches away: the game is paused, the
// local clock moves on, and the game resumes.
Session::Outcome Session::Leave(const Command& c) {
  engine::Application::SetPaused(true);
  engine::Clock::Advance(c.duration);
  clockOffset_ = clockOffset_ + c.duration;
  if (clockStore_) clockStore_->Save(clockOffset_);
  engine::Application::SetPaused(false);
  driver_.Step();
  return Done("Back after " + c.duration.ToString() + "; the clock shows " + engine::DateTime::Now().ToString() + ".");
}

Session::Outcome Session::Expect(const Command& c, bool present) const {
  const std::string text = CurrentText();
  const bool shown = text.find(c.text) != std::string::npos;
  if (shown == present) return Done(present ? "ok, shown: " + c.text : "ok, not shown: " + c.text, false);
  return Failed((present ? "expected the screen to show \"" : "expected the screen not to show \"") + c.text +
                "\"; the screen is:\n" + text);
}

Session::Outcome Session::ExpectState(const Command& c) const {
  if (!game_.probe) return Failed("the game has no state to look at");
  const std::optional<std::string> value = game_.probe(c.text);
  if (!value) return Failed("the game has no state named " + c.text);
  if (*value == c.value) return Done("ok, " + c.text + " is " + c.value, false);
  return Failed("expected " + c.text + " to be " + c.value + ", it is " + *value);
}

}  // namespace App

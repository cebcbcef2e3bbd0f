#pragma once
// Runs the player's commands against the running game, the same way for the
// terminal and for scripts; only the frame driver differs. Numbers in
// commands refer to the last screen it printed.
#include <optional>
#include <string>
#include <vector>

#include "app/cli/ClockOffset.h"
#include "app/commands/Command.h"
#include "app/game/StartGame.h"
#include "app/run/FrameDriver.h"
#include "app/screen/PlatformEvents.h"
#include "app/screen/TextScreen.h"
#include "platform/engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace App {

class Session {
 public:
  // How long the front end waits, on game time: for the screen to come to
  // rest before it is printed, and for a command's target (or an expected
  // text) to show up.
  static constexpr double SettleSeconds = 1;
  static constexpr double TargetSeconds = 5;

  struct Outcome {
    enum class Status { Done, Failed, Quit };
    Status status = Status::Done;
    std::string message;      // shown before the screen, when not empty
    bool showScreen = false;  // the command changed or asked for the screen
  };

  // `events` gathers what the platform did; it outlives the session.
  Session(FrameDriver& driver, PlatformEvents& events, GameSession game);

  // `leave` adds its time to `offset` and keeps the sum in `store`, which
  // outlives the session; without a store nothing is kept.
  void KeepClockOffset(const ClockOffset* store, engine::TimeSpan offset);

  Outcome Execute(const Command& command);
  // The screen now, which later numbers refer to; takes the platform events.
  std::string ShowScreen();
  // The screen now with the events of the last screen and those since, as
  // `expect` reads it; numbers of the last screen stay.
  std::string CurrentText() const;

  // Lets frames run until the screen is at rest (ScreenActivity) on two
  // frames in a row, at most SettleSeconds: what is printed next is what the
  // next command acts on.
  void Settle();

  const TextScreen& lastScreen() const { return last_; }
  FrameDriver& driver() { return driver_; }

 private:
  // The object of a target; `error` when it is gone for good, `wait` when it
  // may still come.
  struct Resolved {
    engine::GameObject* object = nullptr;
    std::string name;  // for messages
    std::string error;
    std::string wait;
    std::string note;
  };
  Resolved Resolve(const Target& target);
  // Where a finger touches the resolved object; else `wait` says why it
  // cannot yet (covered, disabled, off the screen, still appearing) and,
  // once the wait is over, `error` why nothing was touched. `note` says why a
  // touch that goes ahead may reach nothing.
  struct Aim {
    std::optional<engine::Vector2> point;
    std::string error;
    std::string wait;
    std::string note;
  };
  static Aim AimAt(const Resolved& r, const std::string& touch);
  // Waits up to TargetSeconds for the target to be there and touchable.
  Aim AwaitTarget(const Target& target, const std::string& touch);
  static double Now();
  // Whether a wait begun at `since` is over after `frames` frames.
  bool Waited(double since, double seconds, int frames) const;

  Outcome Tap(const Command& c);
  Outcome Hold(const Command& c);
  Outcome Drag(const Command& c);
  Outcome Type(const Command& c);
  // Backspace and clear: `count` characters, or all of them.
  Outcome Erase(const Command& c, bool all);
  Outcome Back();
  Outcome Leave(const Command& c);
  // `wait`: up to TargetSeconds for the screen to show (or stop showing) it.
  Outcome Expect(const Command& c, bool present, bool wait);
  Outcome ExpectState(const Command& c) const;

  FrameDriver& driver_;
  GameSession game_;
  PlatformEvents& events_;
  TextScreen last_;
  // The screen now, for a number the last screen did not have.
  TextScreen latest_;
  const ClockOffset* clockStore_ = nullptr;
  engine::TimeSpan clockOffset_;
};

}  // namespace App

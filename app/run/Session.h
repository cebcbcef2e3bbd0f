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

  const TextScreen& lastScreen() const { return last_; }
  FrameDriver& driver() { return driver_; }

 private:
  struct Resolved {
    engine::GameObject* object = nullptr;
    std::string name;  // for messages
    std::string error;
  };
  Resolved Resolve(const Target& target) const;
  // Where a finger touches the resolved object, or why it cannot (`error`);
  // `note` says why the touch will not reach it.
  struct Aim {
    std::optional<engine::Vector2> point;
    std::string error;
    std::string note;
  };
  static Aim AimAt(const Resolved& r, const std::string& touch);

  Outcome Tap(const Command& c);
  Outcome Hold(const Command& c);
  Outcome Drag(const Command& c);
  Outcome Type(const Command& c);
  Outcome Leave(const Command& c);
  Outcome Expect(const Command& c, bool present) const;
  Outcome ExpectState(const Command& c) const;

  FrameDriver& driver_;
  GameSession game_;
  PlatformEvents& events_;
  TextScreen last_;
  const ClockOffset* clockStore_ = nullptr;
  engine::TimeSpan clockOffset_;
};

}  // namespace App

#pragma once
// One command of the front end, as typed or read from a script.
#include <optional>
#include <string>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/time/TimeSpan.h"

namespace App {

// What a pointer command touches: a number of the last printed screen, or
// an object path ("Canvas/Panel/Button").
struct Target {
  std::optional<int> number;
  std::string path;

  std::string ToString() const { return number ? "[" + std::to_string(*number) + "]" : "'" + path + "'"; }
};

struct Command {
  enum class Kind { Tap, Hold, Drag, Type, Backspace, Clear, Back, Wait, Leave, Save, Screen, Quit, Help, Expect, ExpectNot, ExpectNow, ExpectNotNow, ExpectState, Debug, Store, Nothing };

  Kind kind = Kind::Nothing;
  Target target;             // tap, hold, drag
  double seconds = 0;        // hold, drag, wait
  int count = 1;             // backspace: how many characters
  engine::Vector2 delta;     // drag, in screen pixels
  engine::TimeSpan duration;  // leave
  std::string text;          // type, expect, expect-not; the state's name for expect-state
  std::string value;         // expect-state
  bool approve = true;       // store: complete (true) or fail the pending purchase
};

}  // namespace App

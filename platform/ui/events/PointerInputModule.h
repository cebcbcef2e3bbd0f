#pragma once
// Turns queued pointer and key input into UI events, once per frame at its
// start, the way a touch screen's input module does: a press sends enter and
// down events and prepares a drag, moves send enter and exit as the finger
// crosses objects and drag events once it has moved beyond the drag
// threshold, a release sends up, then click when released over the pressed
// object (or drop and end of drag), then exit. A finger that has not moved
// since its press also clicks when the pressed object moved from under it
// and the finger is now over one of that object's parents (a window popping
// in grows its buttons away from a still finger); anything else under it
// takes the click away, as it would after a move. A press and release over a
// world object with a 2D collider also reach its mouse handlers.
#include <string>

#include "platform/engine/math/Vector2.h"

namespace engine::ui {

class PointerEventData;

class PointerInputModule {
 public:
  enum class Kind { Press, Move, Release, Scroll, Text, Backspace, Submit, Cancel, Back };
  struct Event {
    Kind kind;
    Vector2 position;
    Vector2 delta;
    std::string text;
  };

  static void Queue(Event event);
  static bool HasQueued();
  // Handles the queued events (run by the UI's frame work).
  static void Process();

  // The pressed pointer, or null.
  static PointerEventData* pointer();
  static Vector2 lastPosition();

  static void Reset();
};

}  // namespace engine::ui

#pragma once
// The terminal's loop: frames run on the frame driver while the player's
// lines wait in a queue (filled by a reader thread); each line runs between
// two frames, followed by the screen. Ends on `quit`, at the end of the
// input, when the game quits or when `stop` is set (Ctrl-C).
#include <atomic>
#include <ostream>

#include "app/run/LineQueue.h"
#include "app/run/Session.h"

namespace App {

class InteractiveLoop {
 public:
  static void Run(Session& session, LineQueue& lines, std::ostream& out, const std::atomic<bool>& stop,
                  bool prompt);
  // Runs one line; false when it asks to quit.
  static bool RunLine(Session& session, const std::string& line, std::ostream& out);
};

}  // namespace App

#pragma once
// The `hotel` program: reads the command line, prepares the platform, starts
// the game and plays it from the terminal or a script.
#include <iosfwd>

#include "app/cli/Options.h"
#include "platform/engine/time/DateTime.h"

namespace App {

class FrontEnd {
 public:
  // Where the local clock of a scripted run starts, so that runs repeat.
  static engine::DateTime ScriptStart();

  static int Main(int argc, char** argv);
  // The exit status: 0, or ScriptRunner's codes for a script, or 2 when the
  // folders or the script cannot be used. Without a script the lines come
  // from `in`, read by a thread that may outlive the call (std::cin).
  static int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);
};

}  // namespace App

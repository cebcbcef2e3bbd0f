#pragma once
// Runs a script: every line is read first (an unknown command or a bad
// argument stops it before anything runs), then the commands run in order,
// each followed by the screen when it changed it. The first failed
// expectation or command ends the run.
#include <istream>
#include <ostream>
#include <string>

#include "app/run/Session.h"

namespace App {

class ScriptRunner {
 public:
  static constexpr int Passed = 0;
  static constexpr int CommandFailed = 1;
  static constexpr int ScriptError = 2;

  // `name` labels the messages ("demo.script:12: ..."). The transcript goes
  // to `out`, what failed to `err`.
  static int Run(std::istream& in, const std::string& name, Session& session, std::ostream& out, std::ostream& err);
};

}  // namespace App

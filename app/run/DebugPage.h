#pragma once
// The debug console's options page in the terminal: `debug` prints it
// (properties with their values, buttons numbered), `debug N` presses
// button N, `debug set NAME VALUE` sets a property, `debug code CODE`
// unlocks a console that asks for its entry code.
#include <string>

namespace App {

class DebugPage {
 public:
  struct Result {
    bool ok = true;
    std::string message;
  };
  static Result Run(const std::string& arguments);
  static std::string Render();
};

}  // namespace App

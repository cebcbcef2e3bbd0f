#pragma once
// Reads command lines:
//   tap N|PATH               hold N|PATH SECONDS        drag N|PATH DX DY [SECONDS]
//   type TEXT                backspace [N]              clear
//   back                     wait SECONDS               leave DURATION
//   save  screen  quit  help expect TEXT                expect-not TEXT
//   # comment (and empty lines): nothing
// A target is a number of the last screen or an object path; a path with
// blanks is put in double quotes (tap alone takes the rest of the line).
// Durations are a number with a unit, s, m, h or d (90s, 10m, 1.5h, 1d),
// or several of them (1h30m); a bare number is seconds.
#include <optional>
#include <string>
#include <string_view>

#include "app/commands/Command.h"

namespace App {

class CommandParser {
 public:
  struct Result {
    std::optional<Command> command;
    std::string error;  // set when there is no command
  };

  static Result Parse(std::string_view line);
  static std::optional<engine::TimeSpan> ParseDuration(std::string_view text);
  // The command list shown by `help`.
  static std::string HelpText();
};

}  // namespace App

#pragma once
// The seam between the front end and the game.
//
// The front end prepares the platform (data folder, log file, resources
// folder, debug flag, random seed, clock, screen) and then calls StartGame
// once, before the first frame; the front end then runs the frames and the
// player's commands. StartGame starts the game: it registers the scenes and
// loads the first one, and hands back the hooks the commands need.
//
// The game's start-up (GameEntry, which builds every service and loads the
// scene "Main") goes here. Until it does, StartGame runs the front end's demo
// scene (app/demo), registered as "Main" only when no other "Main" exists.
#include <functional>
#include <optional>
#include <string>

#include "app/cli/Options.h"

namespace App {

struct GameSession {
  // Saves the game at once (the `save` command) and says what became of it;
  // empty while the game has no save.
  std::function<std::string()> save;
  // A value of the game by name, as text (the `expect-state` command); none
  // when there is no such value.
  std::function<std::optional<std::string>(const std::string& name)> probe;
};

GameSession StartGame(const Options& options);

}  // namespace App

/*
 * Runs the player's lines between frames until something ends the loop. Run drains all waiting
 * lines before it steps a frame, and RunLine parses, executes and prints one of them. The end
 * conditions are tested after each line as well as before each frame, so a long pasted input does
 * not delay the end.
 */
#include "app/run/InteractiveLoop.h"

#include "app/commands/CommandParser.h"
#include "platform/engine/app/Application.h"

namespace App {

bool InteractiveLoop::RunLine(Session& session, const std::string& line, std::ostream& out) {
  const CommandParser::Result parsed = CommandParser::Parse(line);
  if (!parsed.command) {
    out << parsed.error << "\n";
    return true;
  }
  const Session::Outcome outcome = session.Execute(*parsed.command);
  // The empty test has to come first, since back() needs at least one character.
  if (!outcome.message.empty()) out << outcome.message << (outcome.message.back() == '\n' ? "" : "\n");
  if (outcome.status == Session::Outcome::Status::Quit) return false;
  if (outcome.showScreen) out << session.ShowScreen();
  return true;
}

void InteractiveLoop::Run(Session& session, LineQueue& lines, std::ostream& out, const std::atomic<bool>& stop,
                          bool prompt) {
  auto ended = [&] { return stop.load() || engine::Application::isQuitRequested(); };
  out << session.ShowScreen();
  if (prompt) out << "> " << std::flush;
  while (!ended()) {
    while (auto line = lines.TryPop()) {
      if (!RunLine(session, *line, out)) return;
      if (ended()) return;
      if (prompt) out << "> ";
      out << std::flush;
    }
    // A line pushed just after the drain keeps the queue unfinished, so it runs in the next round
    // instead of being lost.
    if (lines.Finished()) return;
    session.driver().Step();
  }
}

}  // namespace App

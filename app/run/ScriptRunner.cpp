/*
 * Runs a script in two passes. The first parses the lines into steps and reports the bad ones, and
 * the second executes the steps on the session. A quit command, or the game quitting by itself,
 * ends the run early but still counts as passed.
 */
#include "app/run/ScriptRunner.h"

#include <vector>

#include "app/commands/CommandParser.h"
#include "platform/engine/app/Application.h"

namespace App {

int ScriptRunner::Run(std::istream& in, const std::string& name, Session& session, std::ostream& out,
                      std::ostream& err) {
  struct Step {
    int line;
    std::string text;
    Command command;
  };
  std::vector<Step> steps;
  std::string line;
  bool bad = false;
  for (int number = 1; std::getline(in, line); ++number) {
    // getline leaves the carriage return of a Windows line ending, which would otherwise reach the
    // parser as part of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CommandParser::Result parsed = CommandParser::Parse(line);
    if (!parsed.command) {
      err << name << ":" << number << ": " << parsed.error << "\n";
      // Parsing goes on after a bad line, so one run reports them all.
      bad = true;
      continue;
    }
    // Lines without a command are dropped, but they have been counted, so messages keep the
    // script's own line numbers.
    if (parsed.command->kind != Command::Kind::Nothing) steps.push_back({number, line, *parsed.command});
  }
  if (bad) return ScriptError;

  out << session.ShowScreen();
  for (const Step& step : steps) {
    out << "> " << step.text << "\n";
    const Session::Outcome outcome = session.Execute(step.command);
    if (outcome.status == Session::Outcome::Status::Failed) {
      // Flushed first so that the transcript stands before the error when both streams go to one
      // terminal.
      out.flush();
      err << name << ":" << step.line << ": " << outcome.message << "\n";
      return CommandFailed;
    }
    if (!outcome.message.empty()) out << outcome.message << (outcome.message.back() == '\n' ? "" : "\n");
    if (outcome.status == Session::Outcome::Status::Quit) break;
    if (outcome.showScreen) out << session.ShowScreen();
    if (engine::Application::isQuitRequested()) {
      out << "The game quit.\n";
      break;
    }
  }
  return Passed;
}

}  // namespace App

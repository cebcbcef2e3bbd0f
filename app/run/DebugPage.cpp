/*
 * Prints the debug console's options as text and carries out the arguments of the debug command.
 * Run makes sure the console is enabled, shown and unlocked before it touches a property or a
 * button; "code" is handled ahead of the lock test because it is what opens the lock. Render
 * numbers the buttons from 1 across all categories and Run counts the same way, so a printed
 * number presses the button beside it.
 */
#include "app/run/DebugPage.h"

#include <exception>

#include "platform/engine/core/Log.h"
#include "platform/services/debug/DebugConsole.h"

namespace App {
namespace {

using Console = engine::DebugConsole;

// Text of nothing but blanks gives an empty string. For "  a b " the first kept index is 2 and the
// last is 4, so 4 - 2 + 1 = 3 characters remain.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// `rest` is written before the word is cut out of `text`, so the two must be different strings.
// Without a space the whole text is the word.
std::string FirstWord(const std::string& text, std::string& rest) {
  const size_t end = text.find(' ');
  rest = end == std::string::npos ? std::string() : Trim(text.substr(end + 1));
  return text.substr(0, end);
}

}  // namespace

std::string DebugPage::Render() {
  const Console::Page& page = Console::Options();
  std::string out = "== Debug options\n";
  std::string category;
  for (const auto& p : page.properties) {
    // A heading is printed when the category differs from the previous entry's, so entries share
    // one only when they stand next to each other.
    if (p.category != category) out += "-- " + (category = p.category) + "\n";
    out += "  " + p.displayName + " = " + (p.get ? p.get() : "") + "\n";
  }
  category.clear();
  int number = 0;
  for (const auto& b : page.buttons) {
    ++number;
    if (b.category != category) out += "-- " + (category = b.category) + "\n";
    out += "  (" + std::to_string(number) + ") " + b.displayName + "\n";
  }
  return out;
}

DebugPage::Result DebugPage::Run(const std::string& arguments) {
  if (!Console::IsEnabled())
    return {false, "The debug page is not available: it opens for debug builds (--debug) and testers once the game is connected to its server."};
  std::string rest;
  const std::string args = Trim(arguments);
  const std::string word = FirstWord(args, rest);
  if (word == "code") {
    if (!Console::IsPanelShown()) Console::ShowPanel(true);
    return Console::Unlock(rest) ? Result{true, Render()} : Result{false, "Wrong entry code."};
  }
  if (!Console::IsPanelShown()) Console::ShowPanel(true);
  if (Console::IsLocked()) return {false, "The debug console asks for its entry code: debug code CODE"};
  if (word.empty()) return {true, Render()};
  const Console::Page& page = Console::Options();
  if (word == "set") {
    std::string value;
    std::string name = rest;
    // The property's display name may hold blanks: the value is the last word.
    const size_t split = rest.rfind(' ');
    // For "debug set Game Speed 2" the rest is "Game Speed 2", which splits into the name "Game
    // Speed" and the value "2".
    if (split == std::string::npos) return {false, "debug set needs a property and a value"};
    name = Trim(rest.substr(0, split));
    value = Trim(rest.substr(split + 1));
    for (const auto& p : page.properties)
      if (p.displayName == name) {
        // A property without a setter is refused with the same message as a bad value.
        if (!p.set || !p.set(value)) return {false, "'" + value + "' is not a value of " + name};
        return {true, name + " = " + p.get()};
      }
    return {false, "There is no property '" + name + "' on the debug page"};
  }
  size_t used = 0;
  int number = 0;
  try {
    number = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoi stops at the first character that is no digit: "3x" gives 3 with one character used out
  // of two, and is refused. After an exception `used` is 0, which never equals the length of a
  // word.
  if (used != word.size() || number < 1 || number > static_cast<int>(page.buttons.size()))
    return {false, "There is no debug button (" + word + ")"};
  const auto& button = page.buttons[static_cast<size_t>(number - 1)];
  try {
    // An exception from the button's action is logged and becomes a failed result, so it does not
    // end the front end.
    if (button.press) button.press();
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
    return {false, button.displayName + " failed: " + e.what()};
  }
  return {true, "Pressed " + button.displayName + "."};
}

}  // namespace App

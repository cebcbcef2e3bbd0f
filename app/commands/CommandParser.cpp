/*
 * Turns one typed or scripted line into a Command, or into a message that says what is wrong with
 * it. Parse cuts off the first word, picks the branch for it and lets the small helpers read
 * targets, numbers, durations and text from the rest. The helpers work on views into the caller's
 * line, and whatever goes into the result is copied. Nothing is executed or looked up here, so a
 * target that parses may still not exist on the screen.
 */
#include "app/commands/CommandParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace App {
namespace {

using Kind = Command::Kind;

// The longest span `leave` and `wait` accept: a hundred years.
constexpr double kMaxSeconds = 100.0 * 365 * 24 * 3600;

// The casts to unsigned char matter for bytes above 127: isspace is undefined for negative values,
// which a plain char can hold.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
  s = Trim(s);
  size_t end = 0;
  while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
  rest = Trim(s.substr(end));
  return s.substr(0, end);
}

// Reads a number only if it fills the whole text, so 5x is refused while 1e3 is 1000. A plus sign
// is dropped first because from_chars does not take one, and the finite test is there because it
// does take inf and nan.
std::optional<double> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A value in double quotes (no escapes) or one word; `rest` gets what follows.
std::optional<std::string> Word(std::string_view s, std::string_view& rest, std::string& error) {
  // An empty result has two meanings: with error set, a quote was left open; with error still
  // empty, there was no word at all. Callers use this to choose their message. A quoted empty
  // string does count as a word.
  s = Trim(s);
  if (!s.empty() && s.front() == '"') {
    const size_t close = s.find('"', 1);
    if (close == std::string_view::npos) {
      error = "a quote is not closed";
      return std::nullopt;
    }
    rest = Trim(s.substr(close + 1));
    return std::string(s.substr(1, close - 1));
  }
  std::string_view word = FirstWord(s, rest);
  if (word.empty()) return std::nullopt;
  return std::string(word);
}

// A word made of digits alone is a button number, anything else is a path: 12 is button 12, while
// Item2 and -1 are paths. Digits that give 0 or do not fit an int are an error and do not fall
// back to a path.
std::optional<Target> TargetOf(const std::string& word, std::string& error) {
  if (word.empty()) {
    error = "the target is empty";
    return std::nullopt;
  }
  bool digits = true;
  for (char c : word) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  Target t;
  if (digits) {
    int n = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc() || n <= 0) {
      error = "there is no button [" + word + "]";
      return std::nullopt;
    }
    t.number = n;
  } else {
    t.path = word;
  }
  return t;
}

// Adds an error message to ParseDuration, so hold, drag and wait accept 1m30s as well as 90.
std::optional<double> Seconds(std::string_view text, std::string& error) {
  auto span = CommandParser::ParseDuration(text);
  if (!span) {
    error = "'" + std::string(text) + "' is not a time (seconds, or a duration such as 90s, 10m, 3h, 1d)";
    return std::nullopt;
  }
  return span->TotalSeconds();
}

// Text after the command word: quotes around it are dropped, so blanks at
// its ends can be kept.
std::string TextArgument(std::string_view rest) {
  // The length test keeps a lone quote from counting as both the opening and the closing one. Only
  // the outer pair is removed, so quotes inside the text stay.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') return std::string(rest.substr(1, rest.size() - 2));
  return std::string(rest);
}

// Error and Ok keep the rule that a result holds either a command or a message, not both.
CommandParser::Result Error(std::string message) { return {std::nullopt, std::move(message)}; }

CommandParser::Result Ok(Command c) { return {std::move(c), {}}; }

}  // namespace

std::optional<engine::TimeSpan> CommandParser::ParseDuration(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // A bare number is tried first, because the loop below insists on a unit after each number.
  if (auto bare = Number(text)) {
    if (*bare < 0 || *bare > kMaxSeconds) return std::nullopt;
    return engine::TimeSpan::FromSeconds(*bare);
  }
  double total = 0;
  // Each turn takes one number and its unit and adds them up: 1h30m is 1 * 3600 + 30 * 60 = 5400
  // seconds. The units may come in any order and may repeat.
  while (!text.empty()) {
    size_t end = 0;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    // The first case is a part that does not begin with a number, such as a minus sign or the
    // blank in 1h 30m; the second is a number with no unit after it, as in 1h30.
    if (end == 0 || end == text.size()) return std::nullopt;
    // The scan lets several dots through, so 1.2.3s is refused only here.
    const auto value = Number(text.substr(0, end));
    if (!value) return std::nullopt;
    double unit = 0;
    switch (text[end]) {
      case 's': unit = 1; break;
      case 'm': unit = 60; break;
      case 'h': unit = 3600; break;
      case 'd': unit = 86400; break;
      default: return std::nullopt;
    }
    total += *value * unit;
    text.remove_prefix(end + 1);
  }
  // The limit applies to the sum, since parts that are each short enough can exceed it together.
  // No lower bound is needed because the scan takes no minus sign.
  if (total > kMaxSeconds) return std::nullopt;
  return engine::TimeSpan::FromSeconds(total);
}

CommandParser::Result CommandParser::Parse(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // Blank lines and comments succeed with the kind Nothing. A # counts only at the start of the
  // line; later on it belongs to the arguments.
  if (trimmed.empty() || trimmed.front() == '#') return Ok(Command{});

  std::string_view rest;
  std::string word(FirstWord(trimmed, rest));
  // Only the command word ignores case; paths, texts and state names keep theirs.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string error;
  Command c;

  // Shared by the commands that stand alone, so that an extra word is reported instead of being
  // dropped.
  auto noArguments = [&](Kind kind) {
    if (!rest.empty()) return Error(word + " takes no arguments");
    c.kind = kind;
    return Ok(c);
  };

  if (word == "save") return noArguments(Kind::Save);
  if (word == "screen") return noArguments(Kind::Screen);
  if (word == "quit") return noArguments(Kind::Quit);
  if (word == "help") return noArguments(Kind::Help);
  if (word == "back") return noArguments(Kind::Back);
  if (word == "clear") return noArguments(Kind::Clear);
  if (word == "debug") {
    c.kind = Kind::Debug;
    // Not checked here: an empty rest is accepted, and the text is handed on as it is.
    c.text = std::string(rest);
    return Ok(c);
  }

  if (word == "store") {
    if (rest == "approve" || rest == "fail") {
      c.kind = Kind::Store;
      c.approve = rest == "approve";
      return Ok(c);
    }
    return Error("usage: store approve|fail");
  }

  if (word == "tap") {
    if (rest.empty()) return Error("tap needs a button number or an object path");
    std::string_view after;
    // An unquoted path may contain blanks here: it is the whole rest.
    auto target = rest.front() == '"' ? Word(rest, after, error) : std::optional<std::string>(std::string(rest));
    if (!target) return Error(error);
    if (!after.empty()) return Error("tap takes one target; put a path with blanks in quotes");
    auto t = TargetOf(*target, error);
    if (!t) return Error(error);
    c.kind = Kind::Tap;
    c.target = *t;
    return Ok(c);
  }

  if (word == "hold" || word == "drag") {
    std::string_view after;
    auto target = Word(rest, after, error);
    // With no message from Word the target was simply absent, so the command supplies its own.
    if (!target) return Error(error.empty() ? word + " needs a button number or an object path" : error);
    auto t = TargetOf(*target, error);
    if (!t) return Error(error);
    c.target = *t;
    std::vector<std::string_view> args;
    // Cuts what follows the target into words, so the count can be checked before any of them is
    // read.
    while (!after.empty()) {
      std::string_view next;
      args.push_back(FirstWord(after, next));
      after = next;
    }
    if (word == "hold") {
      if (args.size() != 1) return Error("usage: hold N|PATH SECONDS");
      auto s = Seconds(args[0], error);
      if (!s) return Error(error);
      c.kind = Kind::Hold;
      c.seconds = *s;
      return Ok(c);
    }
    if (args.size() != 2 && args.size() != 3) return Error("usage: drag N|PATH DX DY [SECONDS]");
    // Both distances may be negative or fractional, since Number takes a sign and decimals.
    const auto dx = Number(args[0]);
    const auto dy = Number(args[1]);
    if (!dx || !dy) return Error("drag needs the distance in screen pixels, as two numbers DX DY");
    c.kind = Kind::Drag;
    c.delta = engine::Vector2(static_cast<float>(*dx), static_cast<float>(*dy));
    // The default is set first and replaced only when a third argument is there.
    c.seconds = 0.2;
    if (args.size() == 3) {
      auto s = Seconds(args[2], error);
      if (!s) return Error(error);
      c.seconds = *s;
    }
    return Ok(c);
  }

  if (word == "backspace") {
    if (!rest.empty()) {
      const auto n = Number(rest);
      // The range is tested before the cast to int, so the cast cannot overflow. The floor test
      // refuses fractions: 2.5 differs from its floor of 2.
      if (!n || *n < 1 || *n > 10000 || std::floor(*n) != *n)
        return Error("usage: backspace [N] (N characters, 1 by default)");
      c.count = static_cast<int>(*n);
    }
    c.kind = Kind::Backspace;
    return Ok(c);
  }

  if (word == "type") {
    c.text = TextArgument(rest);
    // Reached with nothing after the word or with an empty pair of quotes; quoted blanks are text
    // and pass.
    if (c.text.empty()) return Error("type needs the text to type");
    c.kind = Kind::Type;
    return Ok(c);
  }

  if (word == "wait") {
    if (rest.empty()) return Error("usage: wait SECONDS");
    auto s = Seconds(rest, error);
    if (!s) return Error(error);
    c.kind = Kind::Wait;
    c.seconds = *s;
    return Ok(c);
  }

  if (word == "leave") {
    if (rest.empty()) return Error("usage: leave DURATION (such as 90s, 10m, 3h, 1d)");
    // Calls ParseDuration directly, as Command holds this span as a TimeSpan and not in seconds.
    auto span = ParseDuration(rest);
    if (!span) return Error("'" + std::string(rest) + "' is not a duration (such as 90s, 10m, 3h, 1d)");
    c.kind = Kind::Leave;
    c.duration = *span;
    return Ok(c);
  }

  if (word == "expect" || word == "expect-not" || word == "expect-now" || word == "expect-not-now") {
    c.text = TextArgument(rest);
    if (c.text.empty()) return Error(word + " needs the text to look for");
    // The last case needs no test of its own, because the condition above lets in just these four
    // words.
    c.kind = word == "expect"       ? Kind::Expect
             : word == "expect-not" ? Kind::ExpectNot
             : word == "expect-now" ? Kind::ExpectNow
                                    : Kind::ExpectNotNow;
    return Ok(c);
  }

  if (word == "expect-state") {
    // Splits at the first space, so the value may contain spaces itself. A quoted empty value is
    // accepted, which lets a script expect an empty state.
    const size_t blank = rest.find(' ');
    if (rest.empty() || blank == std::string_view::npos)
      return Error("usage: expect-state NAME VALUE (such as store:CurrentSession 2, or balance:C 180)");
    c.kind = Kind::ExpectState;
    c.text = std::string(rest.substr(0, blank));
    c.value = TextArgument(rest.substr(blank + 1));
    return Ok(c);
  }

  return Error("unknown command '" + word + "' (type 'help' for the list)");
}

// Written by hand and not derived from Parse, so a command added there needs its line here as
// well.
std::string CommandParser::HelpText() {
  return "Commands (numbers refer to the last printed screen):\n"
         "  tap N|PATH                 tap a numbered button, or an object by path (Canvas/Panel/Button); waits up\n"
         "                             to 5 s for it to show and be tappable (not covered, disabled or appearing)\n"
         "  hold N|PATH SECONDS        press and hold (waits like tap)\n"
         "  drag N|PATH DX DY [SEC]    press, move by DX DY screen pixels (up is +DY) over SEC (0.2 s), release\n"
         "  type TEXT                  type into the selected input field\n"
         "  backspace [N]              delete the last N characters (1) of the selected input field; clear: all\n"
         "  back                       press the phone's Back button (the window on top goes back)\n"
         "  wait SECONDS               let time pass (also 2s, 1m ...)\n"
         "  leave DURATION             leave the game for a while: pause, move the clock on, resume (90s, 10m, 3h, 1d)\n"
         "  store approve|fail         complete or fail the store purchase waiting for payment\n"
         "  save                       save the game now\n"
         "  screen                     print the screen again\n"
         "  expect TEXT                check that the screen shows TEXT, waiting up to 5 s for it (scripts stop\n"
         "                             when it does not)\n"
         "  expect-not TEXT            check that it does not, waiting up to 5 s for it to go\n"
         "  expect-now TEXT            check at once that the screen shows TEXT; expect-not-now: that it does not\n"
         "  expect-state NAME VALUE    check a value of the game: store:KEY (the key-value store), balance:A|B|C,\n"
         "                             server:online (True/False), chips:D (the chips on the server),\n"
         "                             save:containers (what the save file on disk holds)\n"
         "  debug [N | set NAME VALUE]  the debug options page (debug builds and testers): show it, press N, set a value\n"
         "  help                       this list\n"
         "  quit                       end the game (it saves as it closes)\n"
         "  # ...                      a comment\n"
         "Put a path with blanks in double quotes: hold \"Canvas/Big Button\" 2\n";
}

}  // namespace App

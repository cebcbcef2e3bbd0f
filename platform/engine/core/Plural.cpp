/*
 * Picks the word form for an amount by reading the number back out of its displayed text.
 * PluralForm splits the forms at each bar, PluralIndex applies the rule for that many forms, and
 * Read sorts the text into a whole number, a fraction, a scaled number or none. Only the first
 * number in the text counts.
 */
#include "platform/engine/core/Plural.h"

#include <cctype>
#include <vector>

namespace engine {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The scales of the readable big numbers: "K", "M", "B", "T", then pairs of
// one letter ("aa", "Aa", "AA" ...) and "Inf".
bool IsScale(std::string_view word) {
  // Case matters for one letter, so "k" is no scale; a pair needs the same letter twice in either
  // case. An empty word falls through and is no scale.
  if (word.size() == 1) return word == "K" || word == "M" || word == "B" || word == "T";
  if (word.size() == 2) return std::tolower(static_cast<unsigned char>(word[0])) == std::tolower(static_cast<unsigned char>(word[1]));
  return word == "Inf";
}

// How an amount reads for its plural: a whole number (its last two digits),
// a fraction, a scaled number, or no number at all.
struct Amount {
  enum class Kind { None, Whole, Fraction, Scaled } kind = Kind::None;
  int lastTwoDigits = 0;
  // Kept apart from the last two digits because 101 ends in 01 as well.
  bool isOne = false;
};

Amount Read(std::string_view text) {
  Amount amount;
  size_t i = 0;
  while (i < text.size() && !IsDigit(text[i])) ++i;
  if (i == text.size()) return amount;
  std::string digits;
  while (i < text.size() && IsDigit(text[i])) digits += text[i++];
  bool fraction = false;
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && IsDigit(text[i + 1])) {
    fraction = true;
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  size_t j = i;
  while (j < text.size() && text[j] == ' ') ++j;
  size_t letters = 0;
  while (j + letters < text.size() && IsLetter(text[j + letters])) ++letters;
  // The whole run of letters must be a scale: "5 B" is scaled, "5 Books" is whole.
  if (IsScale(text.substr(j, letters))) {
    amount.kind = Amount::Kind::Scaled;
    return amount;
  }
  if (fraction) {
    amount.kind = Amount::Kind::Fraction;
    return amount;
  }
  amount.kind = Amount::Kind::Whole;
  // Working on text lets the number be of any length: "12345" leaves "45".
  const std::string_view tail = std::string_view(digits).substr(digits.size() > 2 ? digits.size() - 2 : 0);
  for (char c : tail) amount.lastTwoDigits = amount.lastTwoDigits * 10 + (c - '0');
  const size_t firstNonZero = digits.find_first_not_of('0');
  amount.isOne = firstNonZero != std::string::npos && digits.substr(firstNonZero) == "1";
  return amount;
}

}  // namespace

size_t PluralIndex(std::string_view text, size_t formCount) {
  if (formCount <= 1) return 0;
  const Amount amount = Read(text);
  if (formCount == 2) return amount.kind == Amount::Kind::Whole && amount.isOne ? 0 : 1;
  switch (amount.kind) {
    case Amount::Kind::Whole: {
      // 111 gives 1 and 11, so it fails the first test and ends as form 2; 121 gives 1 and 21,
      // form 0; 12 gives 2 and 12, form 2; 22 gives form 1.
      const int n10 = amount.lastTwoDigits % 10, n100 = amount.lastTwoDigits;
      if (n10 == 1 && n100 != 11) return 0;
      if (n10 >= 2 && n10 <= 4 && (n100 < 12 || n100 > 14)) return 1;
      return 2;
    }
    case Amount::Kind::Fraction:
      return 1;
    default:
      return 2;
  }
}

std::string PluralForm(std::string_view amount, std::string_view forms) {
  std::vector<std::string_view> list;
  size_t start = 0;
  while (true) {
    const size_t bar = forms.find('|', start);
    list.push_back(forms.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  const size_t index = PluralIndex(amount, list.size());
  return std::string(list[index < list.size() ? index : list.size() - 1]);
}

}  // namespace engine

/*
 * Turns integer amounts into label text, either grouped in full or shortened to whole thousands or
 * millions. The separators come from one culture shared by the whole process, so SetCulture
 * affects later grouped texts but not the short form.
 */
#include "slots/model/MoneyFormatter.h"

#include <cstdint>
#include <cstdlib>

namespace Tavrin::UI::Utils {
namespace {

NumberCulture& CurrentCulture() {
  static NumberCulture culture;
  return culture;
}

void TrimEnd(std::string& text, char c) {
  while (!text.empty() && text.back() == c) text.pop_back();
}

}  // namespace

void MoneyFormatter::SetCulture(NumberCulture culture) { CurrentCulture() = std::move(culture); }

const NumberCulture& MoneyFormatter::Culture() { return CurrentCulture(); }

std::string MoneyFormatter::ConvertValueToN1Format(int value) {
  const NumberCulture& culture = Culture();
  // Widened first, since the lowest int has no positive counterpart in int.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(value));
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 1234 the separator falls before the 2, where three digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += culture.groupSeparator;
    text += digits[i];
  }
  text += culture.decimalSeparator + "0";
  // The decimal separator shields the whole part's zeros: "1,000.0" becomes "1,000.", then
  // "1,000".
  TrimEnd(text, '0');
  TrimEnd(text, ',');
  TrimEnd(text, '.');
  return text;
}

std::string MoneyFormatter::CheckPrefixValue(int value, int prefixSize, const std::string& prefix,
                                             const std::string& currRes) {
  if (prefixSize <= 0 || !currRes.empty() || value < prefixSize) return currRes;
  return std::to_string(value / prefixSize) + prefix;
}

std::string MoneyFormatter::ConvertValueToPrefixSize(int value) {
  std::string result;
  // Millions go first; a filled result passes through the next call unchanged.
  result = CheckPrefixValue(value, MEGA, "M", result);
  result = CheckPrefixValue(value, KILO, "K", result);
  return result.empty() ? std::to_string(value) : result;
}

}  // namespace Tavrin::UI::Utils

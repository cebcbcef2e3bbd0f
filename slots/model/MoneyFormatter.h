#pragma once
// Chips as the slot labels show them, in the number culture set here (the
// game's language decides it; "," groups and "." marks decimals by default).
#include <string>

namespace Tavrin::UI::Utils {

// How a culture writes numbers: the group separator (",", ".", a space or a
// no-break space, as UTF-8) and the decimal separator.
struct NumberCulture {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  static NumberCulture Invariant() { return {}; }
};

class MoneyFormatter {
 public:
  static constexpr int KILO = 1000;
  static constexpr int MEGA = 1000000;

  static void SetCulture(NumberCulture culture);
  static const NumberCulture& Culture();

  // The number with one decimal and group separators ("{0:N1}" of the
  // culture), then the trailing '0', ',' and '.' characters removed:
  // 1234 -> "1,234" (or "1.234", "1 234").
  static std::string ConvertValueToN1Format(int value);
  // `currRes` unchanged when `prefixSize` <= 0, `currRes` is not empty or
  // `value` < `prefixSize`; otherwise the whole quotient followed by `prefix`.
  static std::string CheckPrefixValue(int value, int prefixSize, const std::string& prefix,
                                      const std::string& currRes);
  // 2500000 -> "2M", 2500 -> "2K", 999 -> "999".
  static std::string ConvertValueToPrefixSize(int value);
};

}  // namespace Tavrin::UI::Utils

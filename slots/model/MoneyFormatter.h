#pragma once
// Chips as the slot labels show them.
#include <string>

namespace Tavrin::UI::Utils {

class MoneyFormatter {
 public:
  static constexpr int KILO = 1000;
  static constexpr int MEGA = 1000000;

  // The number with group separators and no decimals ("{0:N1}" with the
  // trailing '0', ',' and '.' characters removed): 1234 -> "1,234".
  static std::string ConvertValueToN1Format(int value);
  // `currRes` unchanged when `prefixSize` <= 0, `currRes` is not empty or
  // `value` < `prefixSize`; otherwise the whole quotient followed by `prefix`.
  static std::string CheckPrefixValue(int value, int prefixSize, const std::string& prefix,
                                      const std::string& currRes);
  // 2500000 -> "2M", 2500 -> "2K", 999 -> "999".
  static std::string ConvertValueToPrefixSize(int value);
};

}  // namespace Tavrin::UI::Utils

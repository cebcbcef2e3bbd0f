/*
 * Gives each currency's member name as a view of a literal; a value outside the enum, such as
 * CurrencyType 3, gives "Unknown".
 */
#include "framework/shared/CurrencyType.h"

namespace Currency {

std::string_view ToString(CurrencyType type) {
  switch (type) {
    case CurrencyType::A: return "A";
    case CurrencyType::B: return "B";
    case CurrencyType::C: return "C";
  }
  return "Unknown";
}

std::string_view ToString(RemoteCurrencyType type) {
  switch (type) {
    case RemoteCurrencyType::D: return "D";
  }
  return "Unknown";
}

}  // namespace Currency

#include "slots/model/MoneyFormatter.h"

#include "platform/engine/core/StringFormat.h"

namespace Tavrin::UI::Utils {
namespace {

void TrimEnd(std::string& text, char c) {
  while (!text.empty() && text.back() == c) text.pop_back();
}

}  // namespace

std::string MoneyFormatter::ConvertValueToN1Format(int value) {
  std::string text = engine::Format("{0:N1}", value);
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
  result = CheckPrefixValue(value, MEGA, "M", result);
  result = CheckPrefixValue(value, KILO, "K", result);
  return result.empty() ? std::to_string(value) : result;
}

}  // namespace Tavrin::UI::Utils

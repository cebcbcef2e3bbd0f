/*
 * Builds the grouped text in one forward pass, finding group borders by the number of digits still
 * to come.
 */
#include "economy/numbers/BigIntegerExtensions.h"

namespace GamesCore::Extensions {

std::string BigIntegerExtensions::ToReadableString(const bignum::BigInteger& value) {
  const std::string digits = value.ToString();
  std::string text;
  text.reserve(digits.size() + digits.size() / 3 + 1);
  for (size_t i = 0; i < digits.size(); ++i) {
    // Skipping index 0 keeps a full first group from starting with a space: 123456 gives "123 456
    // ".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  text += ' ';
  return text;
}

}  // namespace GamesCore::Extensions

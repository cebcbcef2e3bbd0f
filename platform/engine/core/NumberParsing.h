#pragma once
#include <string_view>

namespace engine {

// A float from decimal text in the invariant culture, with every "," read as
// ".": surrounding white space, a sign, a decimal point and an exponent are
// accepted, as are "NaN", "Infinity" and "-Infinity"; beyond the float range
// the result is an infinity or 0. Anything else raises FormatException.
float ParseDecimalFloat(std::string_view value);

// The text without the white space (' ', '\t' to '\r') that number parsing
// allows around a number.
std::string_view TrimWhiteSpace(std::string_view text);

// A 32-bit int from invariant integer text: surrounding white space and one
// sign allowed. TryParseInt32 is false for anything else, or out of range;
// ParseInt32 raises FormatException, or OverflowException out of range.
bool TryParseInt32(std::string_view text, int& value);
int ParseInt32(std::string_view text);

// A double from invariant decimal text (white space, a sign, a point and an
// exponent); beyond the double range an infinity or 0. Anything else raises
// FormatException.
double ParseDecimalDouble(std::string_view text);

}  // namespace engine

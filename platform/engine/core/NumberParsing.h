#pragma once
#include <string_view>

namespace engine {

// A float from decimal text in the invariant culture, with every "," read as
// ".": surrounding white space, a sign, a decimal point and an exponent are
// accepted, as are "NaN", "Infinity" and "-Infinity"; beyond the float range
// the result is an infinity or 0. Anything else raises FormatException.
float ParseDecimalFloat(std::string_view value);

}  // namespace engine

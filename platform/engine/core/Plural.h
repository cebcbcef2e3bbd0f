#pragma once
// The word that goes with an amount, chosen from its plural forms: the
// format spec "{0:coin|coins}" prints "coin" for 1 and "coins" otherwise, so
// a term says "{0} {0:coin|coins}". The number of forms picks the rule:
//   two forms   one|other        (English): one for exactly 1;
//   three forms one|few|many     (Russian): one for 1, 21, 101 ... but not
//               11; few for 2-4, 22-24 ... but not 12-14, and for fractions
//               ("1,5"); many for the rest (5-20, 25 ...);
//   one form    always that one.
// The amount is read from its text as the screen shows it: a sign or a
// prefix before the first digit is skipped ("+5", "$40", "x2"), a fraction
// may use a point or a comma, and a scale after the number ("12,5 K",
// "3 M") counts as many. A text without a digit takes the last form.
#include <string>
#include <string_view>

namespace engine {

// The index (0 based) of the form for `amount` among `formCount` forms.
size_t PluralIndex(std::string_view amount, size_t formCount);

// The form for `amount` among `forms` separated by '|'.
std::string PluralForm(std::string_view amount, std::string_view forms);

}  // namespace engine

/*
 * Checks the choice of a noun form by the amount shown beside it. The choice works on the amount
 * as text, so formatted, scaled and very long numbers are handled without being converted first.
 * The number of forms in the list, split at the bars, selects the rule: two forms separate one
 * from the rest, three follow the last digits. The format function reaches the same choice through
 * a spec after the colon.
 */
#include "platform/engine/core/Plural.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/StringFormat.h"

namespace {

using engine::Format;
using engine::PluralForm;

constexpr const char* English = "coin|coins";
constexpr const char* Russian = "монета|монеты|монет";

TEST(PluralTest, TwoFormsTakeTheFirstForExactlyOne) {
  struct Case {
    const char* amount;
    const char* expected;
  };
  // Signs, a currency mark and leading zeros do not matter, so "-1", "$1" and "01" count as one.
  // "21" and "101" stay plural here, unlike under the three-form rule, and text without digits
  // takes the second form.
  const std::vector<Case> cases = {
      {"1", "coin"},   {"0", "coins"},   {"2", "coins"},   {"11", "coins"},   {"21", "coins"},
      {"01", "coin"},  {"+1", "coin"},   {"$1", "coin"},   {"1.5", "coins"},  {"1,0 K", "coins"},
      {"101", "coins"}, {"", "coins"},   {"many", "coins"}, {"-1", "coin"},
  };
  for (const Case& c : cases) EXPECT_EQ(PluralForm(c.amount, English), c.expected) << c.amount;
}

TEST(PluralTest, ThreeFormsFollowTheLastDigits) {
  struct Case {
    const char* amount;
    const char* expected;
  };
  // The last two digits are looked at before the last one: 21 ends in 1 and takes the first form,
  // but 111 ends in 11 and takes the third. Likewise 104 takes the second form and 114 the third.
  const std::vector<Case> cases = {
      {"1", "монета"},   {"21", "монета"},   {"101", "монета"},  {"1001", "монета"},
      {"11", "монет"},   {"111", "монет"},   {"0", "монет"},     {"5", "монет"},    {"20", "монет"},
      {"2", "монеты"},   {"4", "монеты"},    {"22", "монеты"},   {"104", "монеты"},
      {"12", "монет"},   {"14", "монет"},    {"114", "монет"},
      // Fractions take the second form, scaled amounts the third.
      {"1,5", "монеты"}, {"12.5", "монеты"}, {"12,5 K", "монет"}, {"1,0 K", "монет"}, {"3 M", "монет"},
      {"2,0 aa", "монет"}, {"4 Bb", "монет"},
      // A unit after the number is no scale.
      {"21 min", "монета"}, {"3 h", "монеты"},
      // Digits past any integer type.
      {"123456789012345678901", "монета"}, {"", "монет"},
  };
  for (const Case& c : cases) EXPECT_EQ(PluralForm(c.amount, Russian), c.expected) << c.amount;
}

TEST(PluralTest, TheFormatSpecChoosesTheWordForItsArgument) {
  EXPECT_EQ(Format("{0} {0:coin|coins}", 1), "1 coin");
  EXPECT_EQ(Format("{0} {0:coin|coins}", 250), "250 coins");
  EXPECT_EQ(Format("{0} {0:монета|монеты|монет}", 21), "21 монета");
  EXPECT_EQ(Format("{0} {0:монета|монеты|монет}", "12,5 K"), "12,5 K монет");
  EXPECT_EQ(Format("За {0} {0:кристалл|кристалла|кристаллов}", 3), "За 3 кристалла");
  // The double prints as "1", and the word agrees with that printed text.
  EXPECT_EQ(Format("{0} {0:shot|shots}", 1.0), "1 shot");
  EXPECT_EQ(Format("{0:one|}", 2), "") << "an empty form is printed as it is";
}

}  // namespace

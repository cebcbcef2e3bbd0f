/*
 * Feeds formula texts to the parser and checks values, error messages, size limits and the tree
 * that comes out. Parsing cuts each bracket out into a store and leaves a token such as &0; in its
 * place, then builds a tree of nodes over big integers. Values are worked out when the expression
 * is read, so parse errors and arithmetic errors arise at different moments, and parameters or
 * constants can change between two reads. A parser keeps its bracket store after a failed parse,
 * so tests that expect errors use a new parser for each text unless that carry-over is what they
 * examine.
 */
#include "economy/numbers/expression/ExpressionParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "economy/numbers/expression/CustomFunction.h"
#include "economy/numbers/expression/Expression.h"
#include "economy/numbers/expression/MultiParameterList.h"
#include "economy/numbers/expression/Number.h"
#include "economy/numbers/expression/OperationNegate.h"
#include "economy/numbers/expression/OperationProduct.h"
#include "economy/numbers/expression/OperationReciprocal.h"
#include "economy/numbers/expression/OperationSum.h"
#include "economy/numbers/expression/Parameter.h"
#include "platform/engine/core/Exceptions.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using namespace ExpressionEngine;

class ExpressionParserTest : public testing_support::EngineTest {};

// The message of the ParseException `text` raises, or "" when it parses.
std::string ParseError(ExpressionParser& parser, const std::string& text) {
  // Parses without reading the value, so arithmetic errors such as a division by zero do not show
  // here. Any other type of exception passes through and fails the test.
  try {
    parser.EvaluateExpression(text);
  } catch (const ExpressionParser::ParseException& error) {
    return error.what();
  }
  return "";
}

std::string ParseError(const std::string& text) {
  // A new parser for each text, so brackets left behind by an earlier failure cannot satisfy a
  // token in this one.
  ExpressionParser parser;
  return ParseError(parser, text);
}

TEST_F(ExpressionParserTest, EvaluatesFormulasInBigIntegerArithmetic) {
  struct Case {
    const char* text;
    BigInteger value;
  };
  // Division cuts towards zero, so 7/2 is 3 and -7/2 is -3, not -4. It also binds to the factor
  // before it: 10*3/4 is 10 * (3/4) = 0, while the bracketed form gives 30/4 = 7. An unknown name
  // is a parameter that starts at 0, and an empty side of a plus or minus counts as 0.
  const std::vector<Case> cases = {
      {"2+3*4", 14},
      {"2^3^2", 512},  // powers chain from the right
      {"-2^2", -4},
      {"5--3", 2},
      {"7/2", 3},
      {"-7/2", -3},
      {"10/2/5", 1},
      {"10*3/4", 0},  // 10 * (3 / 4)
      {"(10*3)/4", 7},
      {"((2))", 2},
      {"2(3)", 3},  // text around a bracket is dropped
      {"x+1", 1},
      {" 42 ", 42},
      {"1-2+3", 2},
      {"1-(2+3)", -4},
      {"100-20-30", 50},
      {"2*3*4", 24},
      {"8/2*2", 8},
      {"6/2^2", 1},
      {"2*3^2", 18},
      {"2^(1+2)", 8},
      {"(2+3)*(4-1)", 15},
      {"-(3)", -3},
      {"+", 0},
      {"-", 0},
      {"1+", 1},
      {"(1,2)+3", 4},
      {"x*y+z", 0},
      {"a.b_1+1", 1},
      {"$cash+\xC2\xA7x+Abc+2", 2},
      {"\xC2\xA0 5 \xE3\x80\x80", 5},  // white space beyond ASCII is trimmed too
      {"99999999999999999999*99999999999999999999", BigInteger::Parse("9999999999999999999800000000000000000001")},
      {"10^30/10^28", 100},
      {"2^62+2^62", BigInteger(1) << 63},
      {"(1)+& 0;", 2},  // a token's index is read as an integer text
  };
  for (const Case& c : cases) EXPECT_EQ(ExpressionParser::Eval(c.text), c.value) << c.text;
}

// A comma makes a list whose plain value is its first entry, or 0 when it has none.
TEST_F(ExpressionParserTest, ListsGiveTheirFirstValueAndAllValues) {
  struct Case {
    const char* text;
    BigInteger value;
    // No value means that the formula is not a list at all, which differs from the empty list that
    // a lone comma gives.
    std::optional<std::vector<BigInteger>> multi;
  };
  const std::vector<Case> cases = {
      {"1, 2", 1, std::vector<BigInteger>{1, 2}},
      {"3,", 3, std::vector<BigInteger>{3}},
      {",", 0, std::vector<BigInteger>{}},
      {"2*3, 10-4, x", 6, std::vector<BigInteger>{6, 6, 0}},
      {"5", 5, std::nullopt},
      {"(1,2)", 1, std::vector<BigInteger>{1, 2}},  // the token stands for the list itself
  };
  for (const Case& c : cases) {
    const Expression expression = Expression::Parse(c.text);
    EXPECT_EQ(expression.Value(), c.value) << c.text;
    EXPECT_EQ(expression.MultiValue(), c.multi) << c.text;
  }
}

TEST_F(ExpressionParserTest, MalformedFormulasRaiseOneOfThreeMessages) {
  const std::string bracket = "Bracket not closed!";
  const std::string token = "Can't parse substitude token";
  const std::string end = "Reached unexpected end within the parsing tree";
  struct Case {
    const char* text;
    // A reference to one of the three strings above, which live as long as the table does.
    const std::string& message;
  };
  // A minus sign is accepted at the start of a term but not right after *, / or ^, so 2*-3 fails
  // where 5--3 parses. An empty bracket gets the same message as an open one. In "(1)+&1;" the
  // store holds just entry 0, so index 1 points at nothing, and an index too large for an integer
  // ends in the token error as well.
  const std::vector<Case> cases = {
      {"()", bracket},   {"(1", bracket},   {"((1)", bracket}, {"2*()", bracket}, {"", end},
      {"   ", end},      {"1.5", end},      {"1e3", end},      {"1 000", end},    {"2*-3", end},
      {"a*-b", end},     {"a/-b", end},     {"a^-b", end},     {"2*", end},       {"*2", end},
      {"5/", end},       {"/5", end},       {"2^", end},       {"1)", end},       {"_x", end},
      {"1x", end},       {"x y", end},      {"&0;", token},    {"a&1;", token},   {"&x;", token},
      {"(1)+&1;", token}, {"(1)+&99999999999;", token}, {"ab;&0;", token},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << '"' << c.text << '"';
}

TEST_F(ExpressionParserTest, EvaluationErrorsComeFromTheBigIntegerType) {
  EXPECT_THROW(ExpressionParser::Eval("1/0"), engine::DivideByZeroException);
  EXPECT_THROW(ExpressionParser::Eval("10/(5-5)"), engine::DivideByZeroException);
  EXPECT_THROW(ExpressionParser::Eval("2^(0-1)"), engine::ArgumentOutOfRangeException);
  // The exponent has to fit a 32-bit integer, and 3000000000 does not.
  EXPECT_THROW(ExpressionParser::Eval("2^3000000000"), engine::OverflowException);
  // The range check comes before the sign check: an exponent of -1 is reported as out of range,
  // this one as an overflow, even though the base is 1.
  EXPECT_THROW(ExpressionParser::Eval("1^(0-3000000000)"), engine::OverflowException);
  // The error comes when the value is read, not when the text is parsed.
  ExpressionParser parser;
  // Both parameters start at 0, so the same expression first divides by zero and then, with 9 and
  // 2 set, gives 4.
  const Expression expression = parser.EvaluateExpression("x/y");
  EXPECT_THROW(expression.Value(), engine::DivideByZeroException);
  expression.Parameters().at("y")->SetValue(2);
  expression.Parameters().at("x")->SetValue(9);
  EXPECT_EQ(expression.Value(), 4);
}

TEST_F(ExpressionParserTest, TokensPointingAtTheirOwnBracketAreRefused) {
  // In "(&0;)" the bracket becomes entry 0 and its content refers to entry 0 again, so following
  // the token would never end. The parser has to refuse it with its ordinary error.
  for (const char* text : {"(&0;)", "((&1;))", "((&0;))", "(1+(&1;))", "f(&0;)", "(&0;)*2"})
    EXPECT_EQ(ParseError(text), "Can't parse substitude token") << text;
  // Tokens the parse cut out itself still work, also in pieces of the same text.
  EXPECT_EQ(ExpressionParser::Eval("(2)+&0;"), 4);
  EXPECT_EQ(ExpressionParser::Eval("((1+2)*(3))^(2)"), 81);
}

// Both brackets and chained powers make the parse go deeper, so both are bounded.
TEST_F(ExpressionParserTest, NestingIsBoundedWithTheParsersError) {
  // Two levels give "((1))".
  const auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  // Powers chain from the right, so each further "^1" adds a level: a count of 2 gives "1^1^1".
  const auto chained = [](int count) {
    std::string text = "1";
    for (int i = 0; i < count; ++i) text += "^1";
    return text;
  };
  EXPECT_EQ(ExpressionParser::Eval(nested(100)), 1);
  EXPECT_EQ(ExpressionParser::Eval(chained(100)), 1);
  EXPECT_EQ(ParseError(nested(5000)), "Formula nested too deeply");
  EXPECT_EQ(ParseError(chained(10000)), "Formula nested too deeply");
  // Past the length bound before their depth counts.
  EXPECT_EQ(ParseError(nested(50000)), "Formula too long");
  EXPECT_EQ(ParseError(chained(100000)), "Formula too long");
  // A depth equal to the limit is already refused.
  EXPECT_EQ(ParseError(nested(ExpressionParser::MaxDepth)), "Formula nested too deeply");
  EXPECT_EQ(ExpressionParser::Eval(nested(ExpressionParser::MaxDepth - 2)), 1);
}

TEST_F(ExpressionParserTest, FormulasPastTheDocumentedBoundsAreRefusedBeforeTheParse) {
  const auto repeat = [](const std::string& piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += piece;
    return text;
  };
  const size_t max = ExpressionParser::MaxLength;
  const int depth = ExpressionParser::MaxDepth;
  // The longest sum that fits: one digit plus pairs of "+1". With a limit of 10 it would have 1 +
  // 2 * 4 = 9 characters, and one more pair makes 11, so the case that appends "+1" passes the
  // limit for odd and even limits alike.
  const std::string longSum = "1" + repeat("+1", (max - 1) / 2);
  ASSERT_LE(longSum.size(), max);
  // The pairs lie on either side of each limit. Spaces count towards the length although they are
  // trimmed later, and an accepted depth goes up to one below the maximum.
  const struct {
    std::string text;
    std::string error;  // "" parses
  } cases[] = {
      {longSum, ""},
      {std::string(max - 1, ' ') + "7", ""},
      {std::string(max, ' ') + "7", "Formula too long"},
      {longSum + "+1", "Formula too long"},
      {std::string(depth - 1, '(') + "1" + std::string(depth - 1, ')'), ""},
      {std::string(depth, '(') + "1" + std::string(depth, ')'), "Formula nested too deeply"},
      {"1" + repeat("^1", depth - 1), ""},
      {"1" + repeat("^1", depth), "Formula nested too deeply"},
      // Brackets and powers add up: each bracket's content is parsed below the powers before it.
      {repeat("1^(", depth / 2) + "1" + std::string(depth / 2, ')'), "Formula nested too deeply"},
      {"(" + repeat("^1", depth) + ")", "Formula nested too deeply"},
      // Powers split by another operator are separate runs.
      {"1" + repeat("^1", depth - 10) + "+1" + repeat("^1", depth - 10), ""},
      // An unclosed bracket is still the parse's own error.
      {std::string(2 * depth, '(') + "1", "Bracket not closed!"},
  };
  for (const auto& c : cases) {
    ExpressionParser parser;
    EXPECT_EQ(ParseError(parser, c.text), c.error) << c.text.size() << " bytes: " << c.text.substr(0, 40);
  }
  // Refused before the parse: the bracket store holds nothing of it.
  ExpressionParser parser;
  // The empty bracket at the end would be an error of its own if the parse ever reached it, so the
  // depth message shows that the check ran first.
  EXPECT_EQ(ParseError(parser, std::string(depth + 1, '(') + "1" + std::string(depth + 1, ')') + "+()"),
            "Formula nested too deeply");
  EXPECT_EQ(ExpressionParser::Eval("(2+3)*4"), 20);
}

// Two bounds apply to a power: the exponent's integer range and the size of the result. The cases
// here meet the second.
TEST_F(ExpressionParserTest, PowersPastTheDocumentedSizeRaiseTheOverflow) {
  // Read from the right, the exponent is 21^7 = 1801088541. That still fits a 32-bit integer, so
  // it is the size of the result that gets refused.
  EXPECT_THROW(ExpressionParser::Eval("3^21^7"), engine::OverflowException);
  EXPECT_THROW(ExpressionParser::Eval("10^999999999"), engine::OverflowException);
  EXPECT_THROW(ExpressionParser::Eval("(0-2)^40000"), engine::OverflowException);
  // About 29,900 bits, below the 2^32768 that the next line still allows, whereas 40000 bits above
  // are too many.
  EXPECT_EQ(ExpressionParser::Eval("10^9000"), BigInteger::Pow(10, 9000));
  EXPECT_EQ(ExpressionParser::Eval("2^32768"), BigInteger(1) << 32768);
  // Bases of 0, 1 and -1 stay small whatever the exponent.
  EXPECT_EQ(ExpressionParser::Eval("0^2000000000"), 0);
  EXPECT_EQ(ExpressionParser::Eval("1^2000000000"), 1);
  // An odd exponent, so the sign has to survive the shortcut for small bases.
  EXPECT_EQ(ExpressionParser::Eval("(0-1)^1999999999"), -1);
}

TEST_F(ExpressionParserTest, FuzzedTextsParseOrFailCleanly) {
  // A fixed seed, so a failure can be repeated with the same texts.
  std::mt19937 random(20261227);
  // The digit 9, both brackets and the power sign appear twice, which makes them more frequent and
  // the nesting richer.
  const std::string alphabet = "0123456789+-*/^(),&; ax9(^)";
  std::uniform_int_distribution<size_t> length(0, 48);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  int parsed = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // The length is drawn once, when the loop starts. A draw of 0 leaves the empty text, which has
    // to fail like any other malformed formula.
    for (size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
    try {
      ExpressionParser::Eval(text);
      ++parsed;
    } catch (const std::exception&) {
      // A malformed formula or an evaluation error: both are the caller's to handle.
    }
    BigInteger number;
    // A text that happens to be a plain number must also survive being printed and read again.
    if (BigInteger::TryParse(text, number)) {
      EXPECT_EQ(BigInteger::Parse(number.ToString()), number) << text;
    }
  }
  // Guards the test itself: if nearly every text were refused, evaluation would hardly be
  // exercised.
  EXPECT_GT(parsed, 100);
}

TEST_F(ExpressionParserTest, TextFormsShowTheTreeShape) {
  struct Case {
    const char* text;
    const char* form;
  };
  // Subtraction is kept as a sum with a negated term, and a parameter shows its current value in
  // square brackets. A division has no text form, which leaves the gap in "( 2 *  )".
  const std::vector<Case> cases = {
      {"42", "42"},
      {"x", "x[0]"},
      {"2+3", "( 2 + 3 )"},
      {"1+(2+3)", "( 1 + 2 + 3 )"},  // a sum inside a sum is merged
      {"a-b-c", "( a[0] + ( -b[0] ) + ( -c[0] ) )"},
      {"5--3", "( 5 + ( -3 ) )"},
      {"-x", "( -x[0] )"},
      {"2*3", "( 2 * 3 )"},
      {"2^3", "( 2^3 )"},
      {"2^3^2", "( 2^( 3^2 ) )"},
      {"6/3", ""},
      {"2*(6/3)", "( 2 *  )"},
      {"1, x", "1, x[0]"},
      {"(1+2)*x", "( ( 1 + 2 ) * x[0] )"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expression::Parse(c.text).ToString(), c.form) << c.text;
}

TEST_F(ExpressionParserTest, ParametersAreSharedPerNameAndReadAtEveryEvaluation) {
  const Expression expression = Expression::Parse("x*x+y");
  // Three names in the text but two parameters: both uses of x are one object, so a single
  // SetValue() changes each of them.
  ASSERT_EQ(expression.Parameters().size(), 2u);
  const auto x = expression.Parameters().at("x");
  const auto y = expression.Parameters().at("y");
  EXPECT_EQ(x->Name, "x");
  EXPECT_EQ(expression.Value(), 0);
  x->SetValue(3);
  y->SetValue(1);
  // 3 * 3 + 1. Read twice to show that evaluating does not alter the tree.
  EXPECT_EQ(expression.Value(), 10);
  EXPECT_EQ(expression.Value(), 10);
  x->SetValue(BigInteger::Pow(10, 20));
  EXPECT_EQ(expression.Value(), BigInteger::Pow(10, 40) + 1);
  EXPECT_EQ(expression.ToString(), "( ( x[100000000000000000000] * x[100000000000000000000] ) + y[1] )");
}

TEST_F(ExpressionParserTest, DelegatesAssignValuesToTheirSlots) {
  const Expression expression = Expression::Parse("a*10+b");
  // "zz" is not in the formula: an empty slot.
  const ExpressionDelegate f = expression.ToDelegate({"b", "zz", "a"});
  EXPECT_EQ(f({1, 99, 2}), 21);
  // Sets b to 5 while a stays at 2 from the call before, so 25. Parameters keep their values
  // between calls.
  EXPECT_EQ(f({5}), 25);  // fewer values: a keeps its value
  EXPECT_EQ(f({1, 2, 3, 4}), 31);  // extra values are ignored
  EXPECT_EQ(f({}), 31);
  // The delegate writes into the expression's own parameters, so the 3 from the third call is
  // visible here.
  EXPECT_EQ(expression.Parameters().at("a")->Value(), 3);

  const Expression list = Expression::Parse("a, a*2, a+b");
  const MultiResultDelegate g = list.ToMultiResultDelegate({"a", "b"});
  EXPECT_EQ(g({4, 1}), (std::vector<BigInteger>{4, 8, 5}));
  // Not a list, so there is no multiple result, although the formula has a value.
  EXPECT_EQ(Expression::Parse("a+1").ToMultiResultDelegate({"a"})({1}), std::nullopt);

  const Expression direct = Expression::Parse("p-q");
  // A null slot skips its value: q stays at 0 and 7 - 0 is 7. The next call fills the slot and
  // gets 5.
  EXPECT_EQ(direct.Invoke({7, 2}, {direct.Parameters().at("p"), nullptr}), 7);
  EXPECT_EQ(direct.Invoke({7, 2}, {direct.Parameters().at("p"), direct.Parameters().at("q")}), 5);
  EXPECT_EQ(direct.InvokeMultiResult({1}, {direct.Parameters().at("p")}), std::nullopt);
}

// Parser and expression are gone when the delegate is called, so the delegate has to keep the tree
// and its parameters alive by itself.
TEST_F(ExpressionParserTest, DelegatesOutliveTheExpressionTheyCameFrom) {
  ExpressionDelegate f;
  {
    ExpressionParser parser;
    f = parser.EvaluateExpression("n^2").ToDelegate({"n"});
  }
  EXPECT_EQ(f({12}), 144);
}

TEST_F(ExpressionParserTest, RegisteredFunctionsAndConstants) {
  ExpressionParser parser;
  std::vector<BigIntegerArray> calls;
  parser.AddFunc("max", [&](const BigIntegerArray& args) {
    calls.push_back(args);
    // The function can be called with no arguments, as "max(,)" does below, and max_element on an
    // empty range gives an end iterator that must not be read.
    return args.empty() ? BigInteger(0) : *std::max_element(args.begin(), args.end());
  });
  BigInteger ten = 10;
  // Captures the variable by reference, so that changing it later shows when a constant is read.
  parser.AddConst("ten", [&] { return ten; });

  EXPECT_EQ(parser.Evaluate("max(3, 7, 5)"), 7);
  EXPECT_EQ(parser.Evaluate("max(2)+1"), 3);
  // A list in an inner bracket is passed on as separate arguments. Were it reduced to its first
  // value, the result would be 1.
  EXPECT_EQ(parser.Evaluate("max((1,9))"), 9);
  EXPECT_EQ(parser.Evaluate("max(,)"), 0);
  EXPECT_EQ(calls.back(), BigIntegerArray{});
  EXPECT_EQ(parser.Evaluate("ten*2"), 20);
  EXPECT_EQ(parser.Evaluate("max (4,6)"), 4);  // "max " is no name: the bracket alone is left

  const Expression e = parser.EvaluateExpression("max(ten, 3)");
  // The constant appears by name in the text form, without its value, and is not listed among the
  // parameters.
  EXPECT_EQ(e.ToString(), "max( ten, 3 )");
  ten = 2;
  EXPECT_EQ(e.Value(), 3);  // constants are read when evaluated
  EXPECT_TRUE(e.Parameters().empty());

  // Names of constants and functions are not identifiers.
  EXPECT_EQ(ParseError(parser, "max"), "Reached unexpected end within the parsing tree");
  // The empty bracket fails before the function comes into play, so a call without arguments needs
  // the comma.
  EXPECT_EQ(ParseError(parser, "max()"), "Bracket not closed!");

  // Adding a name that exists replaces the earlier constant.
  parser.AddConst("ten", [] { return BigInteger(11); });
  EXPECT_EQ(parser.Evaluate("ten"), 11);
  parser.RemoveConst("ten");
  EXPECT_EQ(parser.Evaluate("ten"), 0);  // now a parameter
  parser.RemoveFunc("max");
  // Without the function, "max" is just text in front of a bracket and is dropped. The list (1,2)
  // then gives its first value.
  EXPECT_EQ(parser.Evaluate("max(1,2)"), 1);
  // Removing a name that was not registered does nothing.
  parser.RemoveFunc("absent");
  parser.RemoveConst("absent");
  EXPECT_EQ(parser.Evaluate("max"), 0);
}

TEST_F(ExpressionParserTest, BracketStoreIsEmptiedOnlyAfterASuccessfulParse) {
  ExpressionParser parser;
  // The first bracket is stored as entry 0 before the second one is found to be open.
  EXPECT_EQ(ParseError(parser, "(1)+("), "Bracket not closed!");
  EXPECT_EQ(parser.Evaluate("&0;"), 1);  // the failed parse left "1" in the store
  // The parse before this one succeeded and emptied the store, so the same token now points at
  // nothing.
  EXPECT_EQ(ParseError(parser, "&0;"), "Can't parse substitude token");
  EXPECT_EQ(parser.Evaluate("(5)"), 5);
  EXPECT_EQ(ParseError(parser, "&0;"), "Can't parse substitude token");
}

TEST_F(ExpressionParserTest, NodesValueAndDescribeThemselves) {
  const auto two = std::make_shared<Number>(2);
  const auto three = std::make_shared<Number>(3);
  const auto inner = std::make_shared<OperationSum>(std::vector<IValuePtr>{two, three});
  // A sum inside a sum is spliced in flat, which the text form shows: 2 + 3 - 2 + 2 + 3 = 8. The
  // same node may appear twice.
  const OperationSum outer({inner, std::make_shared<OperationNegate>(two), inner});
  EXPECT_EQ(outer.Value(), 8);
  EXPECT_EQ(outer.ToString(), "( 2 + 3 + ( -2 ) + 2 + 3 )");
  EXPECT_EQ(OperationSum({}).Value(), 0);
  // A sum of nothing is 0, but a product or a reciprocal without operands has no value to start
  // from and throws.
  EXPECT_THROW(OperationProduct({}).Value(), engine::InvalidOperationException);
  EXPECT_THROW(OperationReciprocal({}).Value(), engine::InvalidOperationException);
  // The first operand is divided by the second, cut towards zero as in parsed formulas.
  EXPECT_EQ(OperationReciprocal({std::make_shared<Number>(-7), two}).Value(), -3);
  EXPECT_EQ(MultiParameterList({}).Value(), 0);
  EXPECT_EQ(MultiParameterList({}).ToString(), "");

  Parameter p("rate");
  EXPECT_EQ(p.ToString(), "rate[0]");
  p.SetValue(-4);
  EXPECT_EQ(p.ToString(), "rate[-4]");

  // Starts as true, so the check below fails if the function is not called at all.
  bool sawArguments = true;
  // No parameter list marks a constant: the function is called with empty arguments and the text
  // form has no brackets.
  const CustomFunction constant("pi", [&](const BigIntegerArray& args) {
    sawArguments = !args.empty();
    return BigInteger(3);
  }, std::nullopt);
  EXPECT_EQ(constant.Value(), 3);
  EXPECT_FALSE(sawArguments);
  EXPECT_EQ(constant.ToString(), "pi");
}

// A default expression has no tree. Reading its value throws, while asking for multiple values
// just reports that there are none.
TEST_F(ExpressionParserTest, EmptyExpressionHasNoValue) {
  const Expression empty;
  EXPECT_THROW(empty.Value(), engine::NullReferenceException);
  EXPECT_EQ(empty.MultiValue(), std::nullopt);
}

}  // namespace

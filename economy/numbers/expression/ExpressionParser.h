#pragma once
// Parses formula text into an Expression. The text is split by the first
// operator character it contains, in the order , + - * / ^, so that character
// binds loosest; bracketed parts are cut out first and parsed when reached.
// Numbers are integers, identifiers become parameters worth 0 until set, and
// registered constants and functions may be called by name.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "economy/numbers/expression/Expression.h"
#include "economy/numbers/expression/ExpressionDelegate.h"
#include "economy/numbers/expression/IValue.h"

namespace ExpressionEngine {

class ExpressionParser {
 public:
  // A malformed formula: "Bracket not closed!", "Can't parse substitude token"
  // (also for a token that points at its own bracket or one around it),
  // "Reached unexpected end within the parsing tree", "Formula nested too
  // deeply" past MaxDepth nested brackets and chained powers, or "Formula too
  // long" past MaxLength bytes. The last two are found by one pass over the
  // text before it is parsed, so a hostile formula costs no parse.
  class ParseException : public std::runtime_error {
   public:
    explicit ParseException(const std::string& message) : std::runtime_error(message) {}
  };

  using ConstGetter = std::function<bignum::BigInteger()>;
  static constexpr int MaxDepth = 256;
  // Room for a few amounts of the largest size a power may give
  // (OperationPower::MaxResultBits, about 9,900 digits each).
  static constexpr size_t MaxLength = 32768;

  ExpressionParser() = default;

  // Add, or replace the entry of that name.
  void AddFunc(const std::string& name, ExpressionDelegate function);
  void AddConst(const std::string& name, ConstGetter getter);
  // Remove the entry of that name when present.
  void RemoveFunc(std::string_view name);
  void RemoveConst(std::string_view name);

  // A new Expression whose tree is the parse of `text`. After a ParseException
  // the bracket store keeps what the failed parse put there.
  Expression EvaluateExpression(std::string_view text);
  bignum::BigInteger Evaluate(std::string_view text);
  static bignum::BigInteger Eval(std::string_view text);

 private:
  // Refuses a text past MaxLength, or one whose brackets and chained powers
  // alone take the parse past MaxDepth.
  static void CheckBounds(std::string_view text);
  static int FindClosingBracket(const std::string& text, int start, char open, char close);
  void SubstitudeBracket(std::string& text, int index);
  // `depth` counts the nesting so far; bracket tokens below `floor` were not
  // cut out by this text or its enclosing pieces and are refused.
  IValuePtr Parse(std::string_view text, int depth, size_t floor);
  bool ValidIdentifier(std::string_view text) const;

  // Texts cut out of brackets during one parse, addressed by "&index;" tokens.
  std::vector<std::string> m_BracketHeap;
  std::map<std::string, ConstGetter, std::less<>> m_Consts;
  std::map<std::string, ExpressionDelegate, std::less<>> m_Funcs;
  // The Expression under construction, set during EvaluateExpression.
  std::optional<Expression> m_Context;
};

}  // namespace ExpressionEngine

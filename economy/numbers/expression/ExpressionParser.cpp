/*
 * Turns formula text into a tree of IValue nodes by repeated splitting. EvaluateExpression checks
 * the bounds, then Parse moves the outermost brackets into m_BracketHeap, leaving "&index;"
 * tokens, and splits at the loosest operator present. Each piece goes through Parse again until it
 * is a call, a constant, a token, a number or an identifier. Identifiers are entered in the
 * Expression held by m_Context, which must be set before Parse runs. Store and context serve the
 * whole recursion, so one parser handles one formula at a time.
 */
#include "economy/numbers/expression/ExpressionParser.h"

#include <algorithm>
#include <memory>

#include "economy/numbers/expression/CustomFunction.h"
#include "economy/numbers/expression/MultiParameterList.h"
#include "economy/numbers/expression/Number.h"
#include "economy/numbers/expression/OperationNegate.h"
#include "economy/numbers/expression/OperationPower.h"
#include "economy/numbers/expression/OperationProduct.h"
#include "economy/numbers/expression/OperationReciprocal.h"
#include "economy/numbers/expression/OperationSum.h"
#include "economy/numbers/expression/Parameter.h"

namespace ExpressionEngine {
namespace {

constexpr const char* kBracketNotClosed = "Bracket not closed!";
constexpr const char* kBadToken = "Can't parse substitude token";
constexpr const char* kUnexpectedEnd = "Reached unexpected end within the parsing tree";
constexpr const char* kTooDeep = "Formula nested too deeply";
constexpr const char* kTooLong = "Formula too long";

// Length of the white-space character (as the runtime's Trim knows them, in
// UTF-8) starting at `i`, or 0.
size_t WhiteSpaceAt(std::string_view s, size_t i) {
  // Gives 0 past the end, so a sequence cut short by the end of the text matches nothing and needs
  // no length check.
  const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  const unsigned c = byte(i);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (c == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) return 3;  // U+1680
  if (c == 0xE2 && byte(i + 1) == 0x80) {
    const unsigned t = byte(i + 2);
    if ((t >= 0x80 && t <= 0x8A) || t == 0xA8 || t == 0xA9 || t == 0xAF) return 3;  // U+2000-200A, 2028, 2029, 202F
  }
  if (c == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;  // U+3000
  return 0;
}

std::string_view Trim(std::string_view s) {
  size_t begin = 0;
  while (size_t n = WhiteSpaceAt(s, begin)) begin += n;
  size_t end = s.size();
  while (end > begin) {
    size_t n = 0;
    // Going backwards, a character's length isn't known, so each length is tried, and the match
    // must end exactly at `end`. The last byte of "à" (C3 A0) is therefore not mistaken for part
    // of U+00A0 (C2 A0).
    for (size_t len = 1; len <= 3 && len <= end - begin && n == 0; ++len)
      if (WhiteSpaceAt(s, end - len) == len) n = len;
    if (n == 0) break;
    end -= n;
  }
  return s.substr(begin, end - begin);
}

// The pieces are views into `s`, which must outlive them. Empty pieces are kept: "1++2" split at
// "+" gives "1", "" and "2".
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = s.find(separator); i != std::string_view::npos; i = s.find(separator, start)) {
    pieces.push_back(s.substr(start, i - start));
    start = i + 1;
  }
  pieces.push_back(s.substr(start));
  return pieces;
}

bool Contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// Which operator characters a text holds, found in one pass.
struct Operators {
  explicit Operators(std::string_view s) {
    for (char c : s) {
      switch (c) {
        case ',': comma = true; break;
        case '+': plus = true; break;
        case '-': minus = true; break;
        case '*': star = true; break;
        case '/': slash = true; break;
        case '^': caret = true; break;
        default: break;
      }
    }
  }
  bool comma = false, plus = false, minus = false, star = false, slash = false, caret = false;
};

// The first character of `s`, lower-cased, is one of "abcdefghijklmnopqrstuvwxyz§$".
bool StartsIdentifier(std::string_view s) {
  const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  const unsigned c = byte(0);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$') return true;
  if (c == 0xC2 && byte(1) == 0xA7) return true;  // '§'
  if (c == 0xC4 && byte(1) == 0xB0) return true;  // U+0130 lower-cases to 'i'
  if (c == 0xE2 && byte(1) == 0x84 && byte(2) == 0xAA) return true;  // KELVIN SIGN lower-cases to 'k'
  return false;
}

}  // namespace

// Trees hold their own copy of the delegate, so replacing or removing an entry affects later
// parses only.
void ExpressionParser::AddFunc(const std::string& name, ExpressionDelegate function) {
  m_Funcs.insert_or_assign(name, std::move(function));
}

void ExpressionParser::AddConst(const std::string& name, ConstGetter getter) {
  m_Consts.insert_or_assign(name, std::move(getter));
}

void ExpressionParser::RemoveFunc(std::string_view name) {
  if (auto found = m_Funcs.find(name); found != m_Funcs.end()) m_Funcs.erase(found);
}

void ExpressionParser::RemoveConst(std::string_view name) {
  if (auto found = m_Consts.find(name); found != m_Consts.end()) m_Consts.erase(found);
}

void ExpressionParser::CheckBounds(std::string_view text) {
  if (text.size() > MaxLength) throw ParseException(kTooLong);
  // The parse goes one level deeper for every bracket and, within a run of
  // powers, for every "^": the deepest point of those alone is a depth the
  // parse reaches at least. Per open bracket: the depth its content is parsed
  // at, and the powers chained so far in it.
  struct Level {
    int entry;
    int chained;
  };
  // The first level is the text outside brackets. In "(a^b^c)" the bracket's content is at depth
  // 2, and the two "^" reach 3 and 4, just as Parse would.
  std::vector<Level> levels{{1, 0}};
  levels.reserve(MaxDepth + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    Level& level = levels.back();
    int depth = 0;
    switch (text[i]) {
      case '(':
        depth = level.entry + level.chained + 1;
        levels.push_back({depth, 0});
        break;
      case ')':
        // The outermost level stays, so a stray ")" can't empty the stack that levels.back()
        // relies on.
        if (levels.size() > 1) levels.pop_back();
        break;
      case '^':
        depth = level.entry + ++level.chained;
        break;
      case ',': case '+': case '-': case '*': case '/':
        // Parse splits at these before "^", so powers on either side land in separate pieces and
        // their chains don't add up.
        level.chained = 0;
        break;
      default:
        break;
    }
    if (depth <= MaxDepth) continue;
    // Too deep, if the brackets open here all close; an unclosed one is the
    // parse's own error, which it finds before it goes down. They all close
    // when the rest holds that many more ")" than "(": one bracket at a time,
    // the count of the surplus passes through every number on its way.
    const std::ptrdiff_t open = static_cast<std::ptrdiff_t>(levels.size() - 1);
    std::ptrdiff_t closing = 0;
    if (open > 0)
      for (char c : text.substr(i + 1)) closing += (c == ')') - (c == '(');
    if (closing >= open) throw ParseException(kTooDeep);
    return;
  }
}

Expression ExpressionParser::EvaluateExpression(std::string_view text) {
  CheckBounds(text);
  Expression expression;
  // The copy shares its state with `expression`, so parameters that Parse enters through m_Context
  // appear in the returned formula.
  m_Context = expression;
  expression.SetExpressionTree(Parse(text, 0, 0));
  m_Context.reset();
  // Token numbers are positions in this store, so emptying it restarts them at 0 for the next
  // formula.
  m_BracketHeap.clear();
  return expression;
}

bignum::BigInteger ExpressionParser::Evaluate(std::string_view text) { return EvaluateExpression(text).Value(); }

// The new parser has no registered functions or constants, so their names get no special meaning
// here.
bignum::BigInteger ExpressionParser::Eval(std::string_view text) { return ExpressionParser().Evaluate(text); }

// Expects `open` at `start`; otherwise the depth is 0 at once and `start` itself is returned. For
// "(a(b)c)" the depth runs 1, 2, 1, 0 and the result is 6; -1 means the bracket never closes.
int ExpressionParser::FindClosingBracket(const std::string& text, int start, char open, char close) {
  int depth = 0;
  for (int i = start; i < static_cast<int>(text.size()); ++i) {
    if (text[i] == open) ++depth;
    if (text[i] == close) --depth;
    if (depth == 0) return i;
  }
  return -1;
}

void ExpressionParser::SubstitudeBracket(std::string& text, int index) {
  const int closing = FindClosingBracket(text, index, '(', ')');
  // Covers both a missing bracket (-1) and an empty pair: in "f()" the index is 1 and the closing
  // one 2, so a call needs at least one argument.
  if (closing <= index + 1) throw ParseException(kBracketNotClosed);
  // For "2*(3+4)" this stores "3+4" and leaves "2*&0;". Inner brackets stay in the stored text and
  // are cut out when that is parsed.
  m_BracketHeap.push_back(text.substr(index + 1, closing - index - 1));
  const std::string token = "&" + std::to_string(m_BracketHeap.size() - 1) + ";";
  text = text.substr(0, index) + token + text.substr(closing + 1);
}

IValuePtr ExpressionParser::Parse(std::string_view input, int depth, size_t floor) {
  // CheckBounds counts only brackets and powers, but every operator split also goes one level
  // down: "1+2*3" reaches depth 3. The limit is therefore enforced here too.
  if (++depth > MaxDepth) throw ParseException(kTooDeep);
  std::string_view text = Trim(input);
  std::string substituted;  // the text with its brackets replaced by tokens
  if (Contains(text, '(')) {
    // Tokens cut out below are numbered from here. A piece without brackets keeps its caller's
    // floor, because its tokens were made by the text it was split from.
    floor = m_BracketHeap.size();
    substituted = text;
    for (size_t open = substituted.find('('); open != std::string_view::npos; open = substituted.find('('))
      SubstitudeBracket(substituted, static_cast<int>(open));
    // `text` now views the local string, which lives until this call returns and so outlasts the
    // parsing of all pieces.
    text = substituted;
  }

  // The order of the tests below is the precedence. Operators within brackets are hidden behind
  // tokens by now, so "2*(3+4)" is seen as a product, not a sum.
  const Operators operators(text);
  if (operators.comma) {
    std::vector<IValuePtr> values;
    for (std::string_view piece : Split(text, ','))
      if (std::string_view s = Trim(piece); !s.empty()) values.push_back(Parse(s, depth, floor));
    return std::make_shared<MultiParameterList>(std::move(values));
  }
  if (operators.plus) {
    std::vector<IValuePtr> values;
    for (std::string_view piece : Split(text, '+'))
      if (std::string_view s = Trim(piece); !s.empty()) values.push_back(Parse(s, depth, floor));
    // A lone term needs no sum around it, so "+5" gives just the node for 5.
    if (values.size() == 1) return values[0];
    return std::make_shared<OperationSum>(std::move(values));
  }
  if (operators.minus) {
    const std::vector<std::string_view> pieces = Split(text, '-');
    std::vector<IValuePtr> values;
    // Only the pieces after a "-" are negated. "5-3-1" becomes the sum of 5, -3 and -1, which
    // keeps subtraction left to right; "-3" has an empty first piece and gives just the negation.
    if (!Trim(pieces[0]).empty()) values.push_back(Parse(pieces[0], depth, floor));
    for (size_t i = 1; i < pieces.size(); ++i)
      if (std::string_view s = Trim(pieces[i]); !s.empty())
        values.push_back(std::make_shared<OperationNegate>(Parse(s, depth, floor)));
    if (values.size() == 1) return values[0];
    return std::make_shared<OperationSum>(std::move(values));
  }
  // Tested before "/", so "a*b/c" is the product of a and b/c, and "a/b*c" that of a/b and c.
  // Unlike empty terms of a sum, empty factors are not skipped but parsed.
  if (operators.star) {
    std::vector<IValuePtr> values;
    for (std::string_view piece : Split(text, '*')) values.push_back(Parse(piece, depth, floor));
    return std::make_shared<OperationProduct>(std::move(values));
  }
  if (operators.slash) {
    std::vector<IValuePtr> values;
    for (std::string_view piece : Split(text, '/')) values.push_back(Parse(piece, depth, floor));
    return std::make_shared<OperationReciprocal>(std::move(values));
  }
  if (operators.caret) {
    // Splitting at the first "^" groups powers to the right: "2^3^2" is 2^(3^2), or 512.
    const size_t caret = text.find('^');
    IValuePtr base = Parse(text.substr(0, caret), depth, floor);
    IValuePtr power = Parse(text.substr(caret + 1), depth, floor);
    return std::make_shared<OperationPower>(std::move(base), std::move(power));
  }

  // A function call: a registered name directly followed by a bracket token.
  const size_t ampersand = text.find('&');
  if (ampersand != std::string_view::npos && ampersand > 0) {
    if (const auto function = m_Funcs.find(text.substr(0, ampersand)); function != m_Funcs.end()) {
      // What follows the name is the bracket token, so this parses the bracket's content. A list
      // there is unpacked into separate arguments: "f(1,2)" passes two, "f(1)" one.
      IValuePtr arguments = Parse(text.substr(function->first.size()), depth, floor);
      std::vector<IValuePtr> params;
      if (const auto* list = dynamic_cast<const MultiParameterList*>(arguments.get())) params = list->Parameters();
      else params.push_back(std::move(arguments));
      return std::make_shared<CustomFunction>(function->first, function->second, std::move(params));
    }
  }
  if (const auto constant = m_Consts.find(text); constant != m_Consts.end()) {
    // The node keeps its own copy of the getter and calls it on each read, so the constant may
    // change between reads and the tree doesn't depend on the parser's table.
    ConstGetter getter = constant->second;
    return std::make_shared<CustomFunction>(
        constant->first, [getter](const BigIntegerArray&) { return getter(); }, std::nullopt);
  }

  // A bracket token: the text around it is dropped, so 2(3) is 3.
  const size_t semicolon = text.find(';');
  if (ampersand != std::string_view::npos && semicolon != std::string_view::npos && semicolon >= 2) {
    // Read as a big integer so that a long run of digits can't overflow before the range check.
    // The floor stops endless recursion: in "(&0;)" the bracket becomes entry 0, its content is
    // parsed with floor 1, and the "&0;" inside is refused.
    bignum::BigInteger index;
    if (semicolon > ampersand &&
        bignum::BigInteger::TryParse(text.substr(ampersand + 1, semicolon - ampersand - 1), index) &&
        index.FitsInt32() && index >= static_cast<int64_t>(floor) &&
        index < static_cast<int64_t>(m_BracketHeap.size())) {
      // A copy: parsing it may add to the store.
      // Its own tokens are those cut out from here on.
      return Parse(std::string(m_BracketHeap[static_cast<size_t>(index.ToInt32())]), depth, m_BracketHeap.size());
    }
    throw ParseException(kBadToken);
  }

  if (bignum::BigInteger value; bignum::BigInteger::TryParse(text, value)) return std::make_shared<Number>(std::move(value));

  if (ValidIdentifier(text)) {
    Expression::ParameterMap& parameters = m_Context->Parameters();
    // Each occurrence of a name yields the same Parameter, so setting it once changes them all; in
    // "a*a" both factors are one node.
    auto found = parameters.find(text);
    if (found == parameters.end())
      found = parameters.emplace(std::string(text), std::make_shared<Parameter>(std::string(text))).first;
    return found->second;
  }
  throw ParseException(kUnexpectedEnd);
}

bool ExpressionParser::ValidIdentifier(std::string_view text) const {
  text = Trim(text);
  // Only the first character must be a letter, "§" or "$"; later ones may be anything but a plain
  // space.
  if (text.empty() || Contains(text, ' ') || !StartsIdentifier(text)) return false;
  // A registered function's name without brackets is no parameter, so Parse ends in an error for
  // it.
  return m_Consts.find(text) == m_Consts.end() && m_Funcs.find(text) == m_Funcs.end();
}

}  // namespace ExpressionEngine

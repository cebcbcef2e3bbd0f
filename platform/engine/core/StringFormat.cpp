/*
 * Writes values as text and fills "{index,alignment:spec}" items in format strings, after the
 * conventions of .NET formatting. FormatComposite walks the format, copies plain runs and passes
 * each item's spec to the argument's ToString. That method sends a spec with a bar to the plural
 * rules and otherwise picks by the value's type: the shortest round-trip text, fixed-point,
 * zero-padded integers or time span patterns. Malformed items, unknown numeric specs and indexes
 * without an argument raise FormatException.
 */
#include "platform/engine/core/StringFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Plural.h"

namespace engine {
namespace {

std::string Shortest(double value, bool isFloat) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Narrowing back to float makes the shortest text the float's own: 0.1f prints "0.1" and not
  // "0.10000000149011612".
  std::to_chars_result r = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                                   : std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, r.ptr);
  // The runtime writes exponents as "E+XX".
  if (auto e = text.find('e'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    const char sign = exponent[0] == '-' ? '-' : '+';
    if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
    while (exponent.size() < 2) exponent.insert(0, "0");
    text = mantissa + "E" + sign + exponent;
  }
  return text;
}

// Takes bare digits without a sign. A comma follows a digit when the count left is a multiple of
// three: in "1234567" after the 1 (6 left) and the 4 (3 left), giving "1,234,567".
std::string GroupThousands(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    const size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

// Fixed-point text with `decimals` digits, halves away from zero, optionally grouped.
std::string Fixed(double value, int decimals, bool grouped) {
  const double scale = std::pow(10.0, decimals);
  // Rounded before printing because printf may send an exact half to the even digit: 2.5 without
  // decimals would print "2", here it becomes 3 first.
  double rounded = std::round(std::fabs(value) * scale) / scale;
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string text(buffer);
  std::string integral = text.substr(0, text.find('.'));
  std::string fraction = text.find('.') == std::string::npos ? "" : text.substr(text.find('.'));
  if (grouped) integral = GroupThousands(integral);
  // A value that rounds to zero loses its sign: -0.001 with two decimals prints "0.00".
  const bool negative = value < 0 && rounded != 0;
  return (negative ? "-" : "") + integral + fraction;
}

int SpecPrecision(std::string_view spec, int fallback) {
  // A lone letter takes the caller's default, so "N" means two decimals and "N0" none; anything
  // but an integer after the letter raises.
  if (spec.size() <= 1) return fallback;
  int value = 0;
  auto r = std::from_chars(spec.data() + 1, spec.data() + spec.size(), value);
  if (r.ec != std::errc() || r.ptr != spec.data() + spec.size()) throw FormatException("Format specifier was invalid.");
  return value;
}

// Custom TimeSpan formats: d, dd, h, hh, m, mm, s, ss, f.., '\' escapes, quoted literals.
std::string FormatTimeSpan(TimeSpan span, std::string_view spec) {
  if (spec.empty() || spec == "c" || spec == "t" || spec == "T") return span.ToString();
  const TimeSpan t = span.Duration();
  std::string out;
  for (size_t i = 0; i < spec.size();) {
    const char c = spec[i];
    // The run length is the least width: 5 hours print as "5" for "h" and "05" for "hh". Longer
    // values are not cut.
    size_t run = 1;
    while (i + run < spec.size() && spec[i + run] == c) ++run;
    auto two = [](int v, size_t width) {
      std::string s = std::to_string(v);
      while (s.size() < width) s.insert(0, "0");
      return s;
    };
    switch (c) {
      case 'd': out += two(t.Days(), run); i += run; break;
      case 'h': out += two(t.Hours(), run); i += run; break;
      case 'm': out += two(t.Minutes(), run); i += run; break;
      case 's': out += two(t.Seconds(), run); i += run; break;
      case 'f': {
        const int64_t fraction = t.Ticks() % TimeSpan::TicksPerSecond;
        // Padded to seven digits and then cut, not rounded: 2500000 ticks give "25" for "ff",
        // 50000 give "00".
        std::string digits = two(static_cast<int>(fraction), 7).substr(0, run);
        out += digits;
        i += run;
        break;
      }
      case '\\':
        // Moves on two characters whatever the run, so a doubled backslash writes one; a backslash
        // at the end writes nothing.
        if (i + 1 < spec.size()) out += spec[i + 1];
        i += 2;
        break;
      case '\'':
      case '"': {
        // A literal without its closing quote runs to the end of the spec.
        const size_t end = spec.find(c, i + 1);
        out += std::string(spec.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
        i = end == std::string::npos ? spec.size() : end + 1;
        break;
      }
      default:
        // Separators land here too, so "hh:mm" is refused and the colon must be escaped or quoted.
        throw FormatException("Input string was not in a correct format.");
    }
  }
  return out;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return TrimEnd(text);
}

}  // namespace

std::string ToString(float value) { return Shortest(value, true); }
std::string ToString(double value) { return Shortest(value, false); }

std::string FormatArg::ToString(std::string_view spec) const {
  // Tested before the type, so a number, a string or a time span can choose a word; the value is
  // first written without a spec and PluralForm reads that text.
  if (spec.find('|') != std::string_view::npos) return PluralForm(ToString(), spec);
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          // Strings and bools ignore the spec.
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          return FormatTimeSpan(v, spec);
        } else {
          const double asDouble = static_cast<double>(v);
          if (spec.empty() || spec == "G" || spec == "g") {
            if constexpr (std::is_same_v<T, double>) return Shortest(v, isFloat_);
            else return std::to_string(v);
          }
          const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
          switch (kind) {
            case 'N': return Fixed(asDouble, SpecPrecision(spec, 2), true);
            case 'F': return Fixed(asDouble, SpecPrecision(spec, 2), false);
            case 'D': {
              if constexpr (std::is_same_v<T, double>) throw FormatException("Format specifier was invalid.");
              else {
                std::string digits = std::to_string(v);
                const bool negative = !digits.empty() && digits[0] == '-';
                if (negative) digits.erase(0, 1);
                const int width = SpecPrecision(spec, 0);
                while (static_cast<int>(digits.size()) < width) digits.insert(0, "0");
                // The width counts digits only: -5 with "D3" prints "-005".
                return (negative ? "-" : "") + digits;
              }
            }
            default: throw FormatException("Format specifier was invalid.");
          }
        }
      },
      value_);
}

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  // Where the next braces are, found once per brace (not once per run).
  size_t nextOpen = 0, nextClose = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') { out += '{'; ++i; continue; }
      const size_t close = format.find('}', i);
      if (close == std::string_view::npos) throw FormatException("Input string was not in a correct format.");
      std::string_view item = format.substr(i + 1, close - i - 1);
      std::string_view spec;
      // Split at the first colon and before looking for a comma, so later colons and commas belong
      // to the spec.
      if (auto colon = item.find(':'); colon != std::string_view::npos) {
        spec = item.substr(colon + 1);
        item = item.substr(0, colon);
      }
      // "{index[,alignment][:format]}": blanks may follow the index and surround the alignment.
      int alignment = 0;
      if (auto comma = item.find(','); comma != std::string_view::npos) {
        std::string_view width = Trim(item.substr(comma + 1));
        item = item.substr(0, comma);
        auto w = std::from_chars(width.data(), width.data() + width.size(), alignment);
        if (width.empty() || w.ec != std::errc() || w.ptr != width.data() + width.size())
          throw FormatException("Input string was not in a correct format.");
      }
      // Only blanks after the index are dropped; "{ 0}" fails because from_chars skips no white
      // space.
      item = TrimEnd(item);
      int index = -1;
      auto r = std::from_chars(item.data(), item.data() + item.size(), index);
      if (r.ec != std::errc() || r.ptr != item.data() + item.size() || index < 0)
        throw FormatException("Input string was not in a correct format.");
      if (index >= static_cast<int>(args.size()))
        throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
      std::string text = args[index].ToString(spec);
      // A positive alignment pads on the left, a negative one on the right: for 42, 5 puts three
      // blanks before it and -5 puts them after. Longer text is kept whole.
      const size_t width = static_cast<size_t>(alignment < 0 ? -static_cast<long>(alignment) : alignment);
      if (text.size() < width) {
        if (alignment > 0) text.insert(0, width - text.size(), ' ');
        else text.append(width - text.size(), ' ');
      }
      out += text;
      i = close;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') ++i;
      else throw FormatException("Input string was not in a correct format.");
      out += '}';
    } else {
      // The run up to the next brace in one piece.
      if (nextOpen <= i) nextOpen = std::min(format.find('{', i), format.size());
      if (nextClose <= i) nextClose = std::min(format.find('}', i), format.size());
      // Both positions lie past i here, since i is not on a brace, so the run has at least one
      // character.
      const size_t end = std::min(nextOpen, nextClose);
      out.append(format.substr(i, end - i));
      // Stops one short because the loop's ++i then lands on the brace.
      i = end - 1;
    }
  }
  return out;
}

}  // namespace engine

#pragma once
// Composite formatting as the game's runtime does it: "{0}", "{1}" and so on
// are replaced by the text of the arguments; "{{" and "}}" are braces;
// "{0,5}" right-aligns the text in five characters, "{0,-5}" left-aligns it.
// Booleans print as "True" and "False"; any type with a ToString() member
// prints through it. A spec of words between bars, "{0:coin|coins}", prints
// the word that goes with the argument's amount (engine/core/Plural.h).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/time/TimeSpan.h"

namespace engine {

// One argument of a composite format, kept in the form its format spec needs.
class FormatArg {
 public:
  using Value = std::variant<std::string, int64_t, uint64_t, double, bool, TimeSpan>;

  FormatArg(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT
  FormatArg(std::string text) : value_(std::move(text)) {}  // NOLINT
  FormatArg(std::string_view text) : value_(std::string(text)) {}  // NOLINT
  FormatArg(bool value) : value_(value) {}  // NOLINT
  FormatArg(TimeSpan value) : value_(value) {}  // NOLINT
  template <std::signed_integral T>
    requires(!std::is_same_v<T, bool>)
  FormatArg(T value) : value_(static_cast<int64_t>(value)) {}  // NOLINT
  template <std::unsigned_integral T>
    requires(!std::is_same_v<T, bool>)
  FormatArg(T value) : value_(static_cast<uint64_t>(value)) {}  // NOLINT
  template <std::floating_point T>
  FormatArg(T value) : value_(static_cast<double>(value)), isFloat_(std::is_same_v<T, float>) {}  // NOLINT
  template <class T>
    requires requires(const T& t) { { t.ToString() } -> std::convertible_to<std::string>; }
  FormatArg(const T& value) : value_(std::string(value.ToString())) {}  // NOLINT
  template <class T>
    requires std::is_enum_v<T>
  FormatArg(T value) : value_(static_cast<int64_t>(value)) {}  // NOLINT

  // The text of the argument under a format spec ("N1", "F2", "D3", "hh\:mm\:ss", "coin|coins", or empty).
  std::string ToString(std::string_view spec = {}) const;

  const Value& value() const { return value_; }

 private:
  Value value_;
  bool isFloat_ = false;
};

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatComposite(format, std::vector<FormatArg>{FormatArg(args)...});
}

// The runtime's default text of a float and of a double (shortest round trip).
std::string ToString(float value);
std::string ToString(double value);
inline std::string ToString(bool value) { return value ? "True" : "False"; }

}  // namespace engine

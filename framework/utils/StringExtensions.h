#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace GameCore::Extensions {

struct StringExtensions {
  // True for an absent or empty text.
  static bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool IsNullOrEmpty(const char* text) { return !text || !*text; }
  // True when every character is a decimal digit (so also for the empty text).
  static bool IsNumeric(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
};

}  // namespace GameCore::Extensions

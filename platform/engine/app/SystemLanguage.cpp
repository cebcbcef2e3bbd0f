/*
 * Turns a SystemLanguage into its English name by using its numeric value as an index into a fixed
 * table. The views point to string literals, so they stay valid for the whole run.
 */
#include "platform/engine/app/SystemLanguage.h"

#include <array>

namespace engine {

std::string_view ToString(SystemLanguage language) {
  // Order matters: entry n names the language with value n, from 0 to 42.
  static constexpr std::array<std::string_view, 43> names = {
      "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian",     "Catalan",
      "Chinese",   "Czech",      "Danish",     "Dutch",      "English",       "Estonian",
      "Faroese",   "Finnish",    "French",     "German",     "Greek",         "Hebrew",
      "Hungarian", "Icelandic",  "Indonesian", "Italian",    "Japanese",      "Korean",
      "Latvian",   "Lithuanian", "Norwegian",  "Polish",     "Portuguese",    "Romanian",
      "Russian",   "SerboCroatian", "Slovak",  "Slovenian",  "Spanish",       "Swedish",
      "Thai",      "Turkish",    "Ukrainian",  "Vietnamese", "ChineseSimplified", "ChineseTraditional",
      "Unknown"};
  const int index = static_cast<int>(language);
  // Checked as a signed int, so a negative value is caught before the cast to size_t.
  if (index < 0 || index >= static_cast<int>(names.size())) return "Unknown";
  return names[static_cast<size_t>(index)];
}

}  // namespace engine

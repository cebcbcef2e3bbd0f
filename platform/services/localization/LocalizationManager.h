#pragma once
// The localisation package: a table from term ("Buttons/LOADING") to text
// per language, the current language and its code, switching languages
// (remembered in the preference "Language") and an event when the language
// changes. Texts use the composite format of engine::Format for their
// parameters ("{0}"). A term the current language lacks reads as the term.
//
// The languages are listed in resources/Localization/Terms/Languages.json
//   { "languages": [ { "name": "English", "code": "en" }, ... ] }
// and each language's terms are in resources/Localization/Terms/<name>.json
//   { "terms": { "Buttons/LOADING": "Loading", ... } }
// The first language of the list is the default.
#include <string>
#include <vector>

#include "platform/engine/core/Event.h"

namespace engine {

class LocalizationManager {
 public:
  static constexpr const char* LanguagePreference = "Language";

  static std::string GetTranslation(const std::string& term);
  static bool TryGetTranslation(const std::string& term, std::string& translation);
  static std::vector<std::string> GetTermsList();

  static const std::string& CurrentLanguage();
  static const std::string& CurrentLanguageCode();
  // Switches to a language by name, remembering the choice.
  static void SetCurrentLanguage(const std::string& language);
  // Switches to a language; a language that is not listed is ignored, and
  // the code is the list's. Raises OnLocalizeEvent when the language changed
  // (or when forced).
  static void SetLanguageAndCode(const std::string& language, const std::string& code,
                                 bool rememberLanguage = true, bool force = false);

  static std::vector<std::string> GetAllLanguages();
  static std::vector<std::string> GetAllLanguagesCode();
  static bool HasLanguage(const std::string& language);
  // The language of a code ("ru"), or empty. Without an exact match, "ru-RU"
  // also finds "ru".
  static std::string GetLanguageFromCode(const std::string& code, bool exactMatch = true);
  static std::string GetLanguageCode(const std::string& language);

  // The language changed.
  static Event<>& OnLocalizeEvent();
};

}  // namespace engine

/*
 * Serves translated terms for one current language, read from JSON text assets. Lookups go through
 * Loaded, which reads the language list on first use and picks a language; Select then replaces
 * the term table with that language's own. Later changes go through SetLanguageAndCode, which
 * raises the change event. Missing or malformed assets are logged and leave an empty or partial
 * result.
 */
#include "platform/services/localization/LocalizationManager.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/app/PlayerPrefs.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/resources/Resources.h"

namespace engine {
namespace {

constexpr const char* Folder = "Localization/Terms/";

struct Language {
  std::string name;
  std::string code;
};

struct LocalizationState {
  bool loaded = false;
  std::vector<Language> languages;
  int current = -1;
  std::map<std::string, std::string> terms;
  Event<> changed;
};

LocalizationState& S() {
  static LocalizationState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = LocalizationState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

std::map<std::string, std::string> ReadTerms(const std::string& language) {
  std::map<std::string, std::string> terms;
  const TextAsset* file = Resources::Load<TextAsset>(Folder + language);
  if (!file) {
    Log::Error("[Localization] No terms for the language " + language);
    return terms;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(file->text());
    for (auto it = root.at("terms").begin(); it != root.at("terms").end(); ++it)
      if (it->is_string()) terms[it.key()] = it->get<std::string>();
  } catch (const std::exception& e) {
    Log::Error("[Localization] The terms of " + language + " are unreadable: " + e.what());
  }
  return terms;
}

// Reads S() directly, since Loaded itself calls it; other callers must run Loaded first, or the
// list may still be empty.
int IndexOf(const std::string& name) {
  const auto& languages = S().languages;
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i].name == name) return static_cast<int>(i);
  return -1;
}

// If the terms cannot be read, the language still becomes current with an empty table, and
// GetTranslation then returns the terms themselves.
void Select(int index) {
  LocalizationState& s = S();
  s.current = index;
  s.terms = index >= 0 ? ReadTerms(s.languages[index].name) : std::map<std::string, std::string>();
}

LocalizationState& Loaded() {
  LocalizationState& s = S();
  if (s.loaded) return s;
  // Set before reading, so a missing or broken list is reported once and not read again at each
  // lookup.
  s.loaded = true;
  if (const TextAsset* list = Resources::Load<TextAsset>(std::string(Folder) + "Languages")) {
    try {
      const nlohmann::json root = nlohmann::json::parse(list->text());
      // An entry without a name throws and ends the loop, but languages read before it stay
      // usable; a missing code becomes an empty string.
      for (const auto& l : root.at("languages"))
        s.languages.push_back(Language{l.at("name").get<std::string>(), l.value("code", std::string())});
    } catch (const std::exception& e) {
      Log::Error(std::string("[Localization] The language list is unreadable: ") + e.what());
    }
  } else {
    Log::Error("[Localization] The language list is missing");
  }
  // The first language is the default. With English and German listed, a remembered German gives
  // 1, while a remembered name not in the list gives -1 from IndexOf and leaves 0.
  int index = s.languages.empty() ? -1 : 0;
  if (PlayerPrefs::HasKey(LocalizationManager::LanguagePreference)) {
    const int remembered = IndexOf(PlayerPrefs::GetString(LocalizationManager::LanguagePreference));
    if (remembered >= 0) index = remembered;
  }
  // This first choice raises no change event.
  Select(index);
  return s;
}

const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

// On a miss, translation is left as it was.
bool LocalizationManager::TryGetTranslation(const std::string& term, std::string& translation) {
  const LocalizationState& s = Loaded();
  auto it = s.terms.find(term);
  if (it == s.terms.end()) return false;
  translation = it->second;
  return true;
}

std::string LocalizationManager::GetTranslation(const std::string& term) {
  std::string translation;
  return TryGetTranslation(term, translation) ? translation : term;
}

std::vector<std::string> LocalizationManager::GetTermsList() {
  std::vector<std::string> terms;
  for (const auto& [term, text] : Loaded().terms) terms.push_back(term);
  return terms;
}

const std::string& LocalizationManager::CurrentLanguage() {
  const LocalizationState& s = Loaded();
  return s.current >= 0 ? s.languages[s.current].name : Empty();
}

const std::string& LocalizationManager::CurrentLanguageCode() {
  const LocalizationState& s = Loaded();
  return s.current >= 0 ? s.languages[s.current].code : Empty();
}

void LocalizationManager::SetCurrentLanguage(const std::string& language) {
  SetLanguageAndCode(language, GetLanguageCode(language));
}

void LocalizationManager::SetLanguageAndCode(const std::string& language, const std::string& code,
                                             bool rememberLanguage, bool force) {
  LocalizationState& s = Loaded();
  const int index = IndexOf(language);
  if (index < 0) {
    Log::Warning("[Localization] Unknown language " + language);
    return;
  }
  // With force, the terms are read again and the event is raised even for the current language.
  if (index == s.current && !force) return;
  Select(index);
  if (rememberLanguage) PlayerPrefs::SetString(LanguagePreference, language);
  // Raised last, so handlers already find the new terms and any stored preference.
  s.changed.Invoke();
}

std::vector<std::string> LocalizationManager::GetAllLanguages() {
  std::vector<std::string> names;
  for (const Language& l : Loaded().languages) names.push_back(l.name);
  return names;
}

std::vector<std::string> LocalizationManager::GetAllLanguagesCode() {
  std::vector<std::string> codes;
  for (const Language& l : Loaded().languages) codes.push_back(l.code);
  return codes;
}

bool LocalizationManager::HasLanguage(const std::string& language) {
  Loaded();
  return IndexOf(language) >= 0;
}

// Tries the full code first, then the part before the hyphen: with only en-US listed, en-GB finds
// it through en unless exactMatch is set. A code without a hyphen is its own base, and the first
// match in list order wins.
std::string LocalizationManager::GetLanguageFromCode(const std::string& code, bool exactMatch) {
  const auto& languages = Loaded().languages;
  for (const Language& l : languages)
    if (l.code == code) return l.name;
  if (exactMatch) return {};
  const std::string base = code.substr(0, code.find('-'));
  for (const Language& l : languages)
    if (l.code.substr(0, l.code.find('-')) == base) return l.name;
  return {};
}

std::string LocalizationManager::GetLanguageCode(const std::string& language) {
  Loaded();
  const int index = IndexOf(language);
  return index >= 0 ? S().languages[index].code : std::string();
}

// Goes past Loaded, so subscribing does not itself read the language files.
Event<>& LocalizationManager::OnLocalizeEvent() { return S().changed; }

}  // namespace engine

#pragma once
// The framework's own small localisation (apart from the localisation
// package): a table from alias to text, read from the built-in text resource
// "Localization/" + the language's name, for the LocalizedText components of
// templates. One shared instance, created on first use; it loads the table
// of its language (Russian by default) when created.
//
// Switching the language loads that language's table before the switch is
// announced, so the localized texts that refresh on the switch show the new
// language (a missing file leaves an empty table).
#include <memory>
#include <string>

#include "framework/localization/LocalizationAliases.h"
#include "platform/engine/app/SystemLanguage.h"
#include "platform/engine/core/Event.h"

namespace Localization {

class LocalizationManager {
 public:
  static LocalizationManager& Instance();

  LocalizationAliases Aliases;
  engine::Event<engine::SystemLanguage> OnLanguageSwitch;

  engine::SystemLanguage Language() const { return _language; }
  // A different language is stored, its table loaded and the switch announced.
  void SetLanguage(engine::SystemLanguage language);
  // "Localization/" + the language's name.
  std::string PathToLocaleFile() const;
  // The file of PathToLocaleFile in the built-in resources, with ".txt".
  std::string FullPath() const;

  // The alias's text; "error_" + alias when the table has none.
  std::string GetText(const std::string& alias) const;
  bool TryGetText(const std::string& alias, std::string& text) const;
  bool TryAddAlias(const std::string& alias, const std::string& text);
  // False for an empty alias or text, an alias in the table, or a text some pair has.
  bool CheckAddEnable(const std::string& alias, const std::string& text) const;
  void Edit(const std::string& oldAlias, const std::string& newAlias, const std::string& text);

  void ImportLocale();
  // Authoring: writes "{}" as the current language's file, creating its folder.
  void CreateLocaleFile();
  void SaveLocale() {}

 private:
  LocalizationManager();
  void LogSwitch(engine::SystemLanguage language);

  engine::SystemLanguage _language = engine::SystemLanguage::Russian;
};

}  // namespace Localization

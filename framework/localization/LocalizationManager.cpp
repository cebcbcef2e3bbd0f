/*
 * Holds the alias table of the current language behind one lazily built instance. Creation and a
 * language switch both go through ImportLocale, which refills Aliases from the text resource;
 * GetText and the editing methods then work on that table in memory. Edits are not written back to
 * the file, so the next import discards them.
 */
#include "framework/localization/LocalizationManager.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/json/JsonUtility.h"

namespace Localization {
namespace {

std::unique_ptr<LocalizationManager>& Shared() {
  // The initialiser runs once, so the reset hook is registered a single time and the pointer
  // starts out null. After the hook has run, the next Instance() builds a new manager with the
  // default language; a reference kept from before would dangle.
  static std::unique_ptr<LocalizationManager> instance = [] {
    engine::Engine::AddResetHook([] { Shared().reset(); });
    return std::unique_ptr<LocalizationManager>();
  }();
  return instance;
}

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
  auto& shared = Shared();
  if (!shared) {
    shared.reset(new LocalizationManager());
    shared->ImportLocale();
  }
  return *shared;
}

LocalizationManager::LocalizationManager() {
  OnLanguageSwitch += engine::Bind<&LocalizationManager::LogSwitch>(this);
}

void LocalizationManager::LogSwitch(engine::SystemLanguage language) {
  engine::Log::Info("Language switch to " + std::string(engine::ToString(language)));
}

void LocalizationManager::SetLanguage(engine::SystemLanguage language) {
  // Setting the current language again neither reloads the table nor raises the event, so edits in
  // memory survive it.
  if (language == _language) return;
  _language = language;
  ImportLocale();
  OnLanguageSwitch.Invoke(language);
}

std::string LocalizationManager::PathToLocaleFile() const {
  return "Localization/" + std::string(engine::ToString(_language));
}

std::string LocalizationManager::FullPath() const { return engine::Resources::FilePath(PathToLocaleFile() + ".txt"); }

void LocalizationManager::ImportLocale() {
  const std::string path = PathToLocaleFile();
  // Emptied before loading, so that a missing or malformed file cannot leave the previous
  // language's texts in place.
  Aliases = LocalizationAliases();
  const engine::TextAsset* file = engine::Resources::Load<engine::TextAsset>(path);
  if (!file) {
    engine::Log::Error("File " + path + " not exist ! Create new if in editor.");
    return;
  }
  engine::Log::Info(engine::Format("Import Locale from path {0} OK!", path));
  try {
    // Assigned only once parsing has succeeded; an exception leaves the empty table from above.
    Aliases = serial::JsonUtility::FromJson<LocalizationAliases>(file->text());
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
}

void LocalizationManager::CreateLocaleFile() {
  const std::filesystem::path file = FullPath();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Truncation discards the content of a locale file that already exists.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "{}";
}

std::string LocalizationManager::GetText(const std::string& alias) const {
  std::string text;
  if (TryGetText(alias, text)) return text;
  // Makes a missing entry visible on screen: alias "play" without a pair shows as "error_play".
  return "error_" + alias;
}

bool LocalizationManager::TryGetText(const std::string& alias, std::string& text) const {
  if (auto found = Aliases[alias]) {
    // Moves out of the optional's own copy, so the table keeps its text.
    text = std::move(*found);
    return true;
  }
  text.clear();
  return false;
}

// Texts must be unique as well as aliases: with a pair ok=Yes in the table, both ok=Fine and
// confirm=Yes are turned down.
bool LocalizationManager::CheckAddEnable(const std::string& alias, const std::string& text) const {
  if (alias.empty() || text.empty()) return false;
  return !Aliases.ContainsKey(alias) && !Aliases.ContainsValue(text);
}

bool LocalizationManager::TryAddAlias(const std::string& alias, const std::string& text) {
  if (!CheckAddEnable(alias, text)) return false;
  Aliases.Add(alias, text);
  return true;
}

// Skips the checks of CheckAddEnable. Under an unchanged alias the pair keeps its place; a renamed
// one is removed and appended at the end, and a missing oldAlias just results in the append.
void LocalizationManager::Edit(const std::string& oldAlias, const std::string& newAlias, const std::string& text) {
  if (oldAlias == newAlias) {
    Aliases.Set(oldAlias, text);
    return;
  }
  Aliases.Remove(oldAlias);
  Aliases.Add(newAlias, text);
}

}  // namespace Localization

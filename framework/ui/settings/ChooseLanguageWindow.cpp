/*
 * Builds a row for each entry of languageNames and routes its click back to this window. The click
 * handler turns the row's code into a language name, switches the localization to it and saves the
 * preferences.
 */
#include "framework/ui/settings/ChooseLanguageWindow.h"

#include "platform/engine/app/PlayerPrefs.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows {

void ChooseLanguageWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                                const GameCore::UI::WindowSystem::WindowArgs& args) {
  _wManager = winManager;
  auto* parent = content.get();
  // The manager is stored before this exit, so it is set even when no rows can be built.
  if (!parent || !languageItemView) return;
  for (const LanguageName& language : languageNames) {
    engine::GameObject* row = engine::Instantiate(languageItemView, parent);
    auto* view = row ? row->GetComponent<LanguageItemView>() : nullptr;
    if (!view) continue;
    view->Initialize(language.langName, language.langCode);
    view->onClicked = engine::Bind<&ChooseLanguageWindow::OnLanguageItemClicked>(this);
  }
}

void ChooseLanguageWindow::OnLanguageItemClicked(LanguageItemView* row) {
  if (!row) return;
  const std::string language = engine::LocalizationManager::GetLanguageFromCode(row->LangCode(), true);
  // A code that resolves to no name leaves both the language and the saved preferences as they
  // were.
  if (language.empty()) return;
  engine::LocalizationManager::SetLanguageAndCode(language, row->LangCode());
  engine::PlayerPrefs::Save();
}

}  // namespace UI::Windows

/*
 * Connects a label to the shared LocalizationManager between Awake and OnDestroy. TxtType decides
 * whether a language switch looks the alias up again.
 */
#include "framework/localization/LocalizedText.h"

#include "framework/localization/LocalizationManager.h"

namespace Localization {

void LocalizedText::Awake() {
  engine::ui::Text::Awake();
  LocalizationManager::Instance().OnLanguageSwitch += engine::Bind<&LocalizedText::OnLanguageSwitch>(this);
}

void LocalizedText::OnDestroy() {
  // The handler is bound to this object, so leaving it subscribed would let a later switch call
  // into a destroyed label.
  LocalizationManager::Instance().OnLanguageSwitch -= engine::Bind<&LocalizedText::OnLanguageSwitch>(this);
  engine::ui::Text::OnDestroy();
}

void LocalizedText::SetAlias(std::string alias) {
  TxtType = TextType::Localized;
  _alias = std::move(alias);
  engine::ui::Text::SetText(LocalizationManager::Instance().GetText(_alias));
}

void LocalizedText::SetText(std::string text) {
  // Turns off the refresh; the old alias is still stored but no longer used.
  TxtType = TextType::Simple;
  engine::ui::Text::SetText(std::move(text));
}

void LocalizedText::OnLanguageSwitch(engine::SystemLanguage) {
  if (TxtType == TextType::Localized) engine::ui::Text::SetText(LocalizationManager::Instance().GetText(_alias));
}

}  // namespace Localization

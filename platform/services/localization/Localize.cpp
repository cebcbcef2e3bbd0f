/*
 * Setting a term, enabling and a language change all end in OnLocalize, which looks the term up
 * and writes it to the label beside it.
 */
#include "platform/services/localization/Localize.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/graphics/Text.h"

namespace engine {

void Localize::SetTerm(std::string term) {
  term_ = std::move(term);
  OnLocalize();
}

void Localize::OnLocalize() {
  if (term_.empty()) return;
  if (auto* text = GetComponent<ui::Text>()) text->SetText(LocalizationManager::GetTranslation(term_));
}

// A language change while disabled went unheard, so the label is refreshed here.
void Localize::OnEnable() {
  LocalizationManager::OnLocalizeEvent() += Bind<&Localize::OnLocalize>(this);
  OnLocalize();
}

void Localize::OnDisable() { LocalizationManager::OnLocalizeEvent() -= Bind<&Localize::OnLocalize>(this); }

}  // namespace engine

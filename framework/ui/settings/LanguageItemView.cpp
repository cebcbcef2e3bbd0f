/*
 * Fills a row with a language's name and flag and keeps its mark in step with the localization
 * manager's current code. Initialize stores the code that later OnLocalizeEvent calls compare
 * against, so the row updates its mark without help from its list. A tap only reports the row
 * through onClicked; acting on the choice is left to whoever set that callback.
 */
#include "framework/ui/settings/LanguageItemView.h"

#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/graphics/Graphic.h"

namespace UI::Windows {

void LanguageItemView::Awake() {
  engine::LocalizationManager::OnLocalizeEvent() += engine::Bind<&LanguageItemView::OnLanguageChanged>(this);
  if (auto* b = button.get()) b->onClick().AddListener(engine::Bind<&LanguageItemView::OnClick>(this));
}

void LanguageItemView::OnDestroy() {
  engine::LocalizationManager::OnLocalizeEvent() -= engine::Bind<&LanguageItemView::OnLanguageChanged>(this);
  if (auto* b = button.get()) b->onClick().RemoveListener(engine::Bind<&LanguageItemView::OnClick>(this));
}

void LanguageItemView::Initialize(const std::string& langName, const std::string& langCode) {
  _langCode = langCode;
  if (auto* t = text.get()) t->SetText(langName);
  if (auto* flag = flagImage.get()) {
    auto* sprite = engine::Resources::Load<engine::Sprite>(std::string(FlagsPath) + "/" + langCode);
    flag->SetSprite(sprite);
    // A language with no flag sprite hides the image object; a later Initialize that finds one
    // shows it again.
    flag->gameObject()->SetActive(sprite != nullptr);
  }
  SetSelected(engine::LocalizationManager::CurrentLanguageCode() == langCode);
}

void LanguageItemView::SetSelected(bool selected) {
  if (auto* icon = selectedIcon.get()) icon->gameObject()->SetActive(selected);
  // Taps are blocked through the raycast targets of the graphics under the button, so the button
  // itself stays enabled.
  if (auto* b = button.get())
    for (auto* graphic : b->GetComponentsInChildren<engine::ui::Graphic>(true)) graphic->SetRaycastTarget(!selected);
}

void LanguageItemView::OnLanguageChanged() { SetSelected(engine::LocalizationManager::CurrentLanguageCode() == _langCode); }

void LanguageItemView::OnClick() {
  if (onClicked) onClicked(this);
}

}  // namespace UI::Windows

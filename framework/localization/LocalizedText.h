#pragma once
// A text label showing either a plain text (SetText) or the in-house
// translation of an alias (SetAlias). A localized text shows its alias's
// text again when the in-house language switches; a plain one keeps its text.
#include <string>

#include "platform/engine/app/SystemLanguage.h"
#include "platform/ui/graphics/Text.h"

namespace Localization {

class LocalizedText : public engine::ui::Text {
 public:
  enum class TextType { Simple = 0, Localized = 1 };

  TextType TxtType = TextType::Simple;

  const std::string& Alias() const { return _alias; }
  void SetAlias(std::string alias);
  // A plain text; reads back as text().
  void SetText(std::string text) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLanguageSwitch(engine::SystemLanguage language);

  std::string _alias;
};

}  // namespace Localization

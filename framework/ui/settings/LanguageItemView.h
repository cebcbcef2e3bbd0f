#pragma once
// One row of the language list: the language's name and flag, and a mark on
// the current language, whose row ignores taps.
#include <string>

#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class LanguageItemView : public engine::Behaviour {
 public:
  static constexpr const char* FlagsPath = "Art/Flags";

  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> flagImage;
  engine::Ref<engine::ui::Image> selectedIcon;
  engine::Action<LanguageItemView*> onClicked;

  const std::string& LangCode() const { return _langCode; }
  void Initialize(const std::string& langName, const std::string& langCode);
  void SetSelected(bool selected);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLanguageChanged();
  void OnClick();

  std::string _langCode;
};

}  // namespace UI::Windows

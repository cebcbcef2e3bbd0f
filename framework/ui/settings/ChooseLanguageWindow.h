#pragma once
// The language list: one row per language; a tap switches the game's language
// and remembers it. The window stays open.
#include <string>
#include <vector>

#include "framework/ui/settings/LanguageItemView.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/engine/resources/Resources.h"

namespace UI::Windows {

struct LanguageName {
  std::string langCode;
  std::string langName;
};

class ChooseLanguageWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  engine::Ref<engine::Transform> content;
  // The row template.
  const engine::Prefab* languageItemView = nullptr;
  std::vector<LanguageName> languageNames;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void OnLanguageItemClicked(LanguageItemView* row);
};

}  // namespace UI::Windows

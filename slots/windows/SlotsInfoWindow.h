#pragma once
// "SlotsInfoWindow": the paged pay table of one theme (WildWest when opened
// without one). A theme without an icon set is a content error: the window
// stays empty and logs "Unable to find slotTypeConfig for type " + name.
// The bonus game's line (its icon and text, `bonusInfo`) shows only for a
// set with a bonus icon.
#include <vector>

#include "framework/ui/window/UIWindow.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/model/SlotsType.h"
#include "slots/windows/SlotTypeIcons.h"

namespace UI::Windows::Slots {

class SlotsInfoWindow : public GameCore::UI::WindowSystem::UIWindow {
 public:
  // Set in the template.
  std::vector<engine::Ref<engine::GameObject>> pages;
  engine::Ref<engine::GameObject> prevButton;
  engine::Ref<engine::GameObject> nextButton;
  std::vector<SlotTypeIcons> slotTypeIcons;
  std::vector<engine::Ref<engine::ui::Image>> icons;
  // The names under `icons`, in the same order: each takes the name of its
  // picture (the sprite's label) when the window opens.
  std::vector<engine::Ref<engine::ui::Text>> iconNames;
  engine::Ref<engine::ui::Image> wildIcon;
  engine::Ref<engine::ui::Image> bonusIcon;
  engine::Ref<engine::GameObject> bonusInfo;
  engine::Ref<engine::ui::Image> freeSpinIcon;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void NextPage();
  void PrevPage();

  int CurrentPage() const { return _currentPage; }
  Tavrin::MiniGames::Slots::Data::SlotsType Theme() const { return _theme; }

 private:
  void GoToPage(int page);

  int _currentPage = 0;
  Tavrin::MiniGames::Slots::Data::SlotsType _theme = Tavrin::MiniGames::Slots::Data::SlotsType::WildWest;
};

}  // namespace UI::Windows::Slots

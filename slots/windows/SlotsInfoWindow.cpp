/*
 * Shows one theme's pay table, a page at a time. Init finds the icon set for the requested theme,
 * copies its pictures and names into the parts made by the template, and opens the first page.
 * From then on the arrow buttons move through NextPage and PrevPage, and GoToPage alone changes
 * which page and arrows are visible.
 */
#include "slots/windows/SlotsInfoWindow.h"

#include "platform/engine/core/Log.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows::Slots {

using GameCore::UI::WindowSystem::ArgAt;
using Tavrin::MiniGames::Slots::Data::SlotsType;

void SlotsInfoWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                           const GameCore::UI::WindowSystem::WindowArgs& args) {
  UIWindow::Init(winManager, args);
  // Set again at each Init, so opening without a theme does not keep an earlier one.
  _theme = SlotsType::WildWest;
  if (const SlotsType* theme = ArgAt<SlotsType>(args, 0)) _theme = *theme;
  const SlotTypeIcons* set = nullptr;
  for (const SlotTypeIcons& candidate : slotTypeIcons)
    if (candidate.type == _theme) {
      set = &candidate;
      break;
    }
  // Returning here also skips GoToPage, so the pages and arrows stay as the template left them.
  if (!set) {
    engine::Log::Error("Unable to find slotTypeConfig for type " + Tavrin::MiniGames::Slots::Data::ToString(_theme));
    return;
  }
  // Images beyond the end of the set are cleared: with nine images and seven icons, the last two
  // get no picture.
  for (size_t i = 0; i < icons.size(); ++i)
    if (engine::ui::Image* image = icons[i].get()) image->SetSprite(i < set->icons.size() ? set->icons[i].get() : nullptr);
  // The sprite's label serves as a translation key. Without a sprite or a label, the template's
  // name stays.
  for (size_t i = 0; i < iconNames.size() && i < set->icons.size(); ++i)
    if (engine::ui::Text* name = iconNames[i].get(); name && set->icons[i] && !set->icons[i]->label().empty())
      name->SetText(engine::LocalizationManager::GetTranslation(set->icons[i]->label()));
  if (engine::ui::Image* image = wildIcon.get()) image->SetSprite(set->wildIcon.get());
  if (engine::ui::Image* image = bonusIcon.get()) image->SetSprite(set->bonusIcon.get());
  if (engine::GameObject* info = bonusInfo.get()) info->SetActive(set->bonusIcon.get() != nullptr);
  if (engine::ui::Image* image = freeSpinIcon.get()) image->SetSprite(set->freeSpinIcon.get());
  GoToPage(0);
}

void SlotsInfoWindow::GoToPage(int page) {
  for (size_t i = 0; i < pages.size(); ++i)
    if (engine::GameObject* go = pages[i].get()) go->SetActive(static_cast<int>(i) == page);
  _currentPage = page;
  // With two pages, page 0 shows only the next arrow and page 1 only the previous one.
  if (engine::GameObject* prev = prevButton.get()) prev->SetActive(page != 0);
  if (engine::GameObject* next = nextButton.get()) next->SetActive(page + 1 < static_cast<int>(pages.size()));
}

void SlotsInfoWindow::NextPage() {
  // Stops at the last page instead of wrapping round, even if called while the arrow is hidden.
  if (_currentPage + 1 < static_cast<int>(pages.size())) GoToPage(_currentPage + 1);
}

void SlotsInfoWindow::PrevPage() {
  if (_currentPage - 1 >= 0) GoToPage(_currentPage - 1);
}

}  // namespace UI::Windows::Slots

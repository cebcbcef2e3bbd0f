/*
 * Selects by walking the whole list and telling each tab, and its page, whether it is the chosen
 * one. The group stores no current index: the state lives in the tabs. Empty entries are skipped
 * but still count as positions, so indices match the list as authored.
 */
#include "framework/ui/window/WindowTabs.h"

#include "platform/engine/core/Exceptions.h"

namespace GameCore::UI::WindowSystem {

void WindowTabs::Start() {
  for (const engine::Ref<TabItem>& ref : tabItems) {
    TabItem* tab = ref.get();
    if (!tab) continue;
    // The colours must be in place before the Select below, because a label takes them only when
    // SetSelected runs.
    tab->SetTextColors(_color, _selectedColor);
    engine::Ref<TabItem> self = ref;
    tab->onTabClicked += engine::Action<>::Owned(this, [this, self] {
      if (TabItem* clicked = self.get()) Select(clicked);
    });
  }
  // Replaces whatever was selected before, so a SetTabActive made before the group starts does not
  // last.
  Select(defaultTab.get());
}

void WindowTabs::SetDefaultTab(int index) {
  if (index >= 0 && index < static_cast<int>(tabItems.size())) defaultTab = tabItems[static_cast<size_t>(index)];
}

TabItem* WindowTabs::GetTab(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(tabItems.size()))
    throw engine::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
  return tabItems[static_cast<size_t>(idx)].get();
}

void WindowTabs::SetTabActive(int idx) {
  for (size_t i = 0; i < tabItems.size(); ++i) {
    TabItem* tab = tabItems[i].get();
    if (!tab) continue;
    // With three tabs, index 1 selects the middle one and hides pages 0 and 2; index 5 or -1
    // matches no position.
    const bool isSelected = static_cast<int>(i) == idx;
    tab->SetSelected(isSelected);
    if (engine::GameObject* page = tab->content.get()) page->SetActive(isSelected);
  }
}

// Compares pointers. Null matches nothing, because empty entries are skipped first, and so clears
// the whole group.
void WindowTabs::Select(const TabItem* selected) {
  for (const engine::Ref<TabItem>& ref : tabItems) {
    TabItem* tab = ref.get();
    if (!tab) continue;
    const bool isSelected = tab == selected;
    tab->SetSelected(isSelected);
    if (engine::GameObject* page = tab->content.get()) page->SetActive(isSelected);
  }
}

}  // namespace GameCore::UI::WindowSystem

#pragma once
// Exclusive tab selection inside a window. When it starts, every tab takes
// the group's label colours and selects itself when clicked, and the default
// tab is selected (with none, every tab is unselected and every page hidden).
#include <vector>

#include "framework/ui/window/TabItem.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::UI::WindowSystem {

class WindowTabs : public engine::Behaviour {
 public:
  // Set on the template, in display order.
  std::vector<engine::Ref<TabItem>> tabItems;
  engine::Ref<TabItem> defaultTab;
  // Label colours, unselected and selected; set on the template.
  engine::Color _color = engine::Color::white();
  engine::Color _selectedColor = engine::Color::white();

  // The default tab becomes tab `index` when it is in the list; otherwise
  // nothing changes. Set it before the group starts.
  void SetDefaultTab(int index);
  // ArgumentOutOfRangeException outside the list.
  TabItem* GetTab(int idx) const;
  // Selects tab `idx` (none for an index outside the list).
  void SetTabActive(int idx);

 protected:
  void Start() override;

 private:
  void Select(const TabItem* selected);
};

}  // namespace GameCore::UI::WindowSystem

#pragma once
// The shop ("ShopWindow"): pages behind tabs (main, upgrades, premium,
// crystals). Opening it sets every page up, in list order, and an int
// argument picks the tab shown first.
#include <vector>

#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/WindowTabs.h"
#include "minigames/shop/ShopPage.h"

namespace UI::Windows::Shop {

class ShopWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  std::vector<engine::Ref<Pages::ShopPage>> pages;
  engine::Ref<GameCore::UI::WindowSystem::WindowTabs> windowTabs;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
};

}  // namespace UI::Windows::Shop

/*
 * Sets up the base window, then its pages, and last the default tab, so the pages are initialised
 * before a tab is chosen. Without an int argument the tabs keep their own default.
 */
#include "minigames/shop/ShopWindow.h"

#include "platform/engine/core/Log.h"

namespace UI::Windows::Shop {

void ShopWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                      const GameCore::UI::WindowSystem::WindowArgs& args) {
  AnimatedWindow::Init(winManager, args);
  for (const auto& page : pages)
    if (page) page->Initialize(this);
  if (args.empty()) return;
  if (const int* tab = GameCore::UI::WindowSystem::ArgAt<int>(args, 0)) {
    if (GameCore::UI::WindowSystem::WindowTabs* tabs = windowTabs.get()) tabs->SetDefaultTab(*tab);
  } else {
    engine::Log::Warning("[ShopWindow] The tab argument is not an int");
  }
}

}  // namespace UI::Windows::Shop

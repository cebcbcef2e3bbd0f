// What a player reads, in every language of the game: every window (each
// page of the shop), every toast and the main screen, built from the built-in
// configuration, shows no placeholder left unfilled ("{0}") and no term key
// in place of its translation.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/TabItem.h"
#include "framework/ui/window/WindowTabs.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/graphics/Text.h"
#include "tests/startup/GameRun.h"

namespace game_run {
namespace {

class ScreenTextsTest : public GameRunTest {
 protected:
  // Checks the texts shown under `root`, naming where they were seen.
  void CheckShown(const engine::GameObject* root, const std::string& where) {
    if (!root) return;
    static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    // A term key: a group, a slash and the upper-case name ("UIMetaHeads/INSPECT").
    static const std::regex termKey(R"((^|[^A-Za-z0-9])[A-Z][A-Za-z]*( [a-z]+)?/[A-Z][A-Z0-9_!]+)");
    for (const engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>()) {
      if (!text->isActiveAndEnabled()) continue;
      const std::string& shown = text->text();
      ++checked;
      if (std::regex_search(shown, placeholder)) ADD_FAILURE() << where << ": unfilled \"" << shown << "\"";
      if (std::regex_search(shown, termKey) || terms.count(shown))
        ADD_FAILURE() << where << ": term key \"" << shown << "\"";
    }
  }
  void CheckScene(const std::string& where) {
    for (const engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      CheckShown(root, where);
  }
  void CheckWindow(const WindowCase& window, const std::string& language) {
    GameCore::UI::WindowSystem::UIWindow* shown = OpenAndShow(window);
    ASSERT_NE(shown, nullptr) << window.key;
    const std::string where = language + " " + window.key;
    CheckShown(shown->gameObject(), where);
    // Each page of a window with tabs.
    for (auto* tabs : shown->gameObject()->GetComponentsInChildren<GameCore::UI::WindowSystem::WindowTabs>()) {
      for (size_t i = 0; i < tabs->tabItems.size(); ++i) {
        tabs->SetTabActive(static_cast<int>(i));
        Run(0.2);
        CheckShown(shown->gameObject(), where + " tab " + std::to_string(i));
      }
    }
    CloseIfOpen(window.key);
  }
  void CheckToasts(const std::string& language) {
    GameCore::ISignalSystem* bus = nullptr;
    ASSERT_TRUE(GameCore::ManagersHolder::TryGetManager(bus));
    Signals::RoomSpeedUpdatedSignal speed;
    speed.KeyLevel = 25;
    Signals::RoomIncomeUpdatedSignal income;
    income.KeyLevel = 50;
    const std::vector<std::pair<std::string, std::function<void()>>> toasts = {
        {"speed", [&] { bus->Fire(speed); }},
        {"income", [&] { bus->Fire(income); }},
        {"bonus", [&] { bus->Fire(Signals::BonusReceivedSignal{}); }},
        {"upgrade", [&] { bus->Fire(Signals::UpgradeSignal{}); }},
    };
    for (const auto& [name, fire] : toasts) {
      fire();
      Run(0.5);
      CheckScene(language + " toast " + name);
    }
  }

  std::set<std::string> terms;
  int checked = 0;
};

TEST_F(ScreenTextsTest, EveryWindowAndToastShowsItsTextsInEveryLanguage) {
  PlayFirstRun();
  Run(20);  // past the intro
  const std::vector<std::string> languages = engine::LocalizationManager::GetAllLanguages();
  ASSERT_EQ(languages, (std::vector<std::string>{"English", "Russian"}));
  for (const std::string& language : languages) {
    engine::LocalizationManager::SetCurrentLanguage(language);
    for (const std::string& term : engine::LocalizationManager::GetTermsList()) terms.insert(term);
  }
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    engine::LocalizationManager::SetCurrentLanguage(language);
    Run(0.5);
    checked = 0;
    CheckScene(language + " main screen");
    for (const WindowCase& window : EveryWindow()) CheckWindow(window, language);
    CheckToasts(language);
    EXPECT_GT(checked, 0);
  }
}

}  // namespace
}  // namespace game_run

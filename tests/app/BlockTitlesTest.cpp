// The titles of the screen's blocks as a player reads them: every window of
// the game, in every language, online, is headed by the title it shows or by
// a term for it, and every layer of the start-up and the hotel by what it is;
// never by an object's name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>

#include "app/run/VirtualFrameDriver.h"
#include "app/screen/ScreenWalker.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowsList.h"
#include "hotel/collection/CollectionWindow.h"
#include "minigames/friends/WaitForServerWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/localization/LocalizationManager.h"
#include "server/GameServer.h"
#include "startup/Scenes.h"
#include "tests/app/LoopbackServer.h"
#include "tests/startup/GameRun.h"

namespace app_test {
namespace {

using App::ScreenWalker;
using App::TextScreen;

class BlockTitlesTest : public game_run::GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    int port = 0;
    dev = StartLoopbackServer(DataDir() / "server", port);
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    if (dev) dev->Stop();
    dev.reset();
    GameRunTest::TearDown();
  }

  // Frames as the scripted front end runs them: after the server's answers.
  static void Play(double seconds) { App::VirtualFrameDriver().RunFor(seconds); }

  static void CloseEveryWindow() {
    for (int i = 0; i < 10; ++i) {
      const GameCore::UI::WindowSystem::UIWindow* top = Windows() ? Windows()->TopWindow() : nullptr;
      if (!top) return;
      Windows()->Close(top->windowKey);
      Play(0.1);
    }
  }

  // Checks every block title of the screen; returns the block of `layer`.
  // A title that is a term's translation may equal the name by chance in
  // one language (the layer "Hotel"), so a layer's title is compared with
  // its title in the first language instead: each language has its own.
  const TextScreen::Block* CheckTitles(const TextScreen& screen, const std::string& where,
                                       const engine::GameObject* layer = nullptr) {
    // A term key left in place of its translation ("Labels/HOTEL").
    static const std::regex termKey(R"(^[A-Z][A-Za-z]*/[A-Z][A-Z0-9_]+$)");
    const std::string& language = engine::LocalizationManager::CurrentLanguage();
    const TextScreen::Block* found = nullptr;
    for (const TextScreen::Block& block : screen.blocks) {
      const engine::GameObject* shown = block.layer.get();
      if (!shown) continue;
      if (shown == layer) found = &block;
      const std::string name = ScreenWalker::CleanName(shown->name());
      const std::string& title = block.title;
      EXPECT_FALSE(title.empty()) << where << ": " << name;
      EXPECT_EQ(title.find("(Clone)"), std::string::npos) << where << ": " << title;
      EXPECT_FALSE(std::regex_search(title, termKey)) << where << ": " << title;
      if (auto* window = shown->GetComponent<GameCore::UI::WindowSystem::UIWindow>()) {
        EXPECT_NE(title, shown->name()) << where;
        EXPECT_NE(title, name) << where;
        EXPECT_NE(title, window->windowKey) << where;
      }
      auto [first, added] = firstTitles.try_emplace(name, language, title);
      if (!added && first->second.first != language) {
        EXPECT_NE(title, first->second.second) << where << ": the title of " << name << " in " << first->second.first;
      }
    }
    return found;
  }

  // Opens a window and lets it appear; null when it is not open.
  static GameCore::UI::WindowSystem::UIWindow* Open(const WindowCase& window, const std::string& language) {
    Windows()->Open(window.key, window.args);
    Play(0.5);
    GameCore::UI::WindowSystem::UIWindow* shown = Windows()->GetWindow(window.key);
    EXPECT_NE(shown, nullptr) << language << " " << window.key;
    return shown;
  }
  // The screen shows a block of `window`, and every title on it reads right.
  void CheckWindow(const GameCore::UI::WindowSystem::UIWindow* window, const std::string& where) {
    if (!window) return;
    const TextScreen screen = ScreenWalker::Capture();
    EXPECT_NE(CheckTitles(screen, where, window->gameObject()), nullptr) << where << " shows no block\n"
                                                                         << screen.Render();
  }

  // By layer: the first language it was seen in, and its title there.
  std::map<std::string, std::pair<std::string, std::string>> firstTitles;
  std::unique_ptr<DevServer::GameServer> dev;
};

TEST_F(BlockTitlesTest, EveryWindowAndLayerIsHeadedByWhatAPlayerReadsInEveryLanguage) {
  engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
  Play(0.5);
  CheckTitles(ScreenWalker::Capture(), "privacy policy at start-up");
  ASSERT_TRUE(AcceptPrivacyIfAsked());
  Play(1);
  CheckTitles(ScreenWalker::Capture(), "loading screen");
  Play(3);
  ASSERT_EQ(Scene(), "Main");
  const TextScreen intro = ScreenWalker::Capture();
  EXPECT_NE(intro.Render().find("video playing"), std::string::npos) << intro.Render();
  CheckTitles(intro, "intro video");
  Play(20);

  for (const std::string& language : engine::LocalizationManager::GetAllLanguages()) {
    SCOPED_TRACE(language);
    engine::LocalizationManager::SetCurrentLanguage(language);
    Play(0.5);
    CheckTitles(ScreenWalker::Capture(), language + " hotel");
    for (const WindowCase& window : EveryWindow()) {
      CheckWindow(Open(window, language), language + " " + window.key);
      CloseEveryWindow();
    }
    // Two windows outside the list: the collection's help, over the
    // collection, and the wait for a server request.
    auto* collection = dynamic_cast<::UI::Windows::CollectionWindow*>(
        Open({GameCore::UI::WindowSystem::WindowsList::Collection, {}}, language));
    ASSERT_NE(collection, nullptr);
    collection->OnHelpClick();
    Play(0.5);
    CheckWindow(collection->helpPopup.get(), language + " collection help");
    collection->helpPopup->Disable();
    Play(0.5);
    CloseEveryWindow();
    CheckWindow(Open({FriendInvite::WaitForServerWindow::WindowKey, {}}, language), language + " server wait");
    CloseEveryWindow();
  }
}

}  // namespace
}  // namespace app_test

/*
 * Opens the settings windows through a WindowsManager on a canvas and drives them by invoking the
 * click events of their buttons. The fixture registers the window templates and the signal bus
 * before it builds the manager, and Open brings up a window by key and returns it as its own
 * class. Outcomes are read from the signals fired, the current language, the list of opened URLs
 * or the data store. The intro video is tested apart from the windows, as a prefab that needs the
 * save system and the store registered first.
 */
#include <gtest/gtest.h>

#include "framework/audio/AudioManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/settings/ChooseLanguageWindow.h"
#include "framework/ui/settings/PelluxVideoPlayer.h"
#include "framework/ui/settings/SettingsWindow.h"
#include "framework/ui/settings/SettingsWindowTemplates.h"
#include "framework/ui/settings/SupportWindow.h"
#include "framework/ui/settings/UpdateRequiredPopUp.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/FrameworkWindowTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/Canvas.h"
#include "tests/support/ServerDouble.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::ManagersHolder;
using GameCore::UI::WindowSystem::WindowsManager;

class SettingsWindowsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UI::Windows::RegisterSettingsWindowTemplates();
    bus = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(bus);
    manager = engine::Build([] {
                auto* canvas = engine::ui::RectTransform::Create("Canvas");
                canvas->gameObject()->AddComponent<engine::ui::Canvas>();
                auto* go = engine::ui::RectTransform::Create("Windows", canvas)->gameObject();
                go->AddComponent<WindowsManager>();
                return go;
              })->GetComponent<WindowsManager>();
  }
  // Runs 0.8 s of frames after the request, then looks the window up. The result is null when no
  // window is held under the key or when it is of another class, so check it before use.
  template <class T>
  T* Open(const std::string& key) {
    manager->Open(key, {});
    engine::Engine::RunFor(0.8);
    return manager->GetWindow(key) ? dynamic_cast<T*>(manager->GetWindow(key)) : nullptr;
  }
  std::shared_ptr<GameCore::SignalSystem> bus;
  WindowsManager* manager = nullptr;
};

TEST_F(SettingsWindowsTest, TogglingSoundFiresMuteThenUnmute) {
  std::vector<bool> fx, music;
  bus->Subscribe<GameCore::Audio::MuteFxMusicSignal>([&](const GameCore::Audio::MuteFxMusicSignal& s) { fx.push_back(s.value); });
  bus->Subscribe<GameCore::Audio::MuteBackgroundMusicSignal>(
      [&](const GameCore::Audio::MuteBackgroundMusicSignal& s) { music.push_back(s.value); });
  auto* window = Open<UI::Windows::SettingsWindow>("SettingsWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->soundOnIcon->gameObject()->activeSelf());
  EXPECT_FALSE(window->soundOffIcon->gameObject()->activeSelf());
  window->soundButton->onClick().Invoke();
  EXPECT_FALSE(window->soundOnIcon->gameObject()->activeSelf());
  EXPECT_TRUE(window->soundOffIcon->gameObject()->activeSelf());
  window->soundButton->onClick().Invoke();
  window->musicButton->onClick().Invoke();
  // Two clicks on sound give mute, then unmute; the one click on music gives a mute only. Each
  // button keeps its own state, so the sound clicks leave the music list alone.
  EXPECT_EQ(fx, (std::vector<bool>{true, false}));
  EXPECT_EQ(music, (std::vector<bool>{true}));
}

TEST_F(SettingsWindowsTest, EveryLanguageIsNamedInItselfInEveryLanguage) {
  for (const auto& [language, code] : {std::pair{"English", "en"}, std::pair{"Russian", "ru"}}) {
    engine::LocalizationManager::SetLanguageAndCode(language, code);
    auto* window = Open<UI::Windows::ChooseLanguageWindow>("ChooseLanguageWindow");
    ASSERT_NE(window, nullptr) << language;
    std::vector<std::string> names;
    for (auto* row : window->content->GetComponentsInChildren<UI::Windows::LanguageItemView>())
      names.push_back(row->text->text());
    // The same list is expected on both passes: a row's name does not follow the language of the
    // interface.
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Русский"})) << language;
    // Closed and stepped, so the next pass opens the window afresh under its own language.
    manager->Close("ChooseLanguageWindow");
    engine::Engine::Step();
  }
  // The language is static state outside the fixture, so the test puts English back itself.
  engine::LocalizationManager::SetLanguageAndCode("English", "en");
}

TEST_F(SettingsWindowsTest, LanguageRowsMarkTheCurrentLanguageAndSwitchIt) {
  engine::LocalizationManager::SetLanguageAndCode("English", "en");
  auto* window = Open<UI::Windows::ChooseLanguageWindow>("ChooseLanguageWindow");
  ASSERT_NE(window, nullptr);
  auto rows = window->content->GetComponentsInChildren<UI::Windows::LanguageItemView>();
  ASSERT_EQ(rows.size(), 2u);
  // Finds a row by its language code, not by its position, and gives null when no row has that
  // code.
  auto row = [&](const std::string& code) {
    for (auto* r : rows)
      if (r->LangCode() == code) return r;
    return static_cast<UI::Windows::LanguageItemView*>(nullptr);
  };
  EXPECT_TRUE(row("en")->selectedIcon->gameObject()->activeSelf());
  // The row of the current language takes no pointer hits, so a player cannot pick it again.
  EXPECT_FALSE(row("en")->button->GetComponent<engine::ui::Graphic>()->raycastTarget());
  EXPECT_FALSE(row("ru")->selectedIcon->gameObject()->activeSelf());
  // Invoke raises the click directly, with no pointer hit test in between.
  row("ru")->button->onClick().Invoke();
  EXPECT_EQ(engine::LocalizationManager::CurrentLanguageCode(), "ru");
  EXPECT_TRUE(row("ru")->selectedIcon->gameObject()->activeSelf()) << "the mark moves without reopening";
  EXPECT_FALSE(row("en")->selectedIcon->gameObject()->activeSelf());
  EXPECT_TRUE(manager->IsOpen("ChooseLanguageWindow"));
  engine::LocalizationManager::SetLanguageAndCode("English", "en");
}

TEST_F(SettingsWindowsTest, SupportMailEscapesEverythingThatCouldChangeTheAddress) {
  const std::string url = UI::Windows::SupportWindow::MailUrl("help@example.com", "", "a+b c&d=e?f#g");
  // A result of 0 means that the URL begins with this text. The slash in the subject is escaped as
  // well, as %2F.
  EXPECT_EQ(url.find("mailto:help@example.com?subject=SUPPORT%2FPELLUCIA&body="), 0u) << url;
  // Skips the 6 characters of "&body=", so the checks below see the body alone and not the
  // separators of the URL itself.
  const std::string body = url.substr(url.find("&body=") + 6);
  // Here + becomes %2B, the space %20, & %26, = %3D, ? %3F and # %23, while the letters stay as
  // they are.
  EXPECT_NE(body.find("a%2Bb%20c%26d%3De%3Ff%23g"), std::string::npos) << body;
  // A raw & would start another mail field and a raw # would end the query, so the player's text
  // must not bring either into the URL.
  for (char c : {' ', '+', '&', '=', '?', '#', '\n'}) EXPECT_EQ(body.find(c), std::string::npos) << c;
}

TEST_F(SettingsWindowsTest, SupportWindowShowsTheUserIdWhenOnline) {
  // No server is registered yet, so the id after the label is empty.
  auto* offline = Open<UI::Windows::SupportWindow>("SupportWindow");
  ASSERT_NE(offline, nullptr);
  EXPECT_EQ(offline->idText->text(), "id: ");
  offline->inputField->SetText("help");
  offline->sendButton->onClick().Invoke();
  offline->sendButton->onClick().Invoke();  // during the pop-out
  ASSERT_EQ(engine::Application::openedUrls().size(), 1u) << "one mail";
  // Unescaped this reads "UUID: " followed directly by a line break: the mail is still sent, with
  // an empty id.
  EXPECT_NE(engine::Application::openedUrls()[0].find("UUID%3A%20%0A"), std::string::npos)
      << engine::Application::openedUrls()[0];
  engine::Engine::RunFor(0.3);
  EXPECT_FALSE(manager->IsOpen("SupportWindow")) << "Send closes the window";
  auto server = std::make_shared<testing_support::ServerDouble>();
  // Registered through its interface, and before the window is opened again: the reopened window
  // shows the id of this server.
  ManagersHolder::AddManager(std::static_pointer_cast<GameServer::IServer>(server));
  auto* online = Open<UI::Windows::SupportWindow>("SupportWindow");
  EXPECT_EQ(online->idText->text(), "id: user-1");
}

TEST_F(SettingsWindowsTest, UpdateButtonOpensTheStorePage) {
  auto* popup = Open<UI::Windows::UpdateRequiredPopUp>("UpdateRequiredPopUp");
  ASSERT_NE(popup, nullptr);
  popup->button->onClick().Invoke();
  ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
  // The store link is built from the application's own identifier, not from a fixed one.
  EXPECT_EQ(engine::Application::openedUrls()[0],
            "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
}

TEST_F(SettingsWindowsTest, TheIntroVideoPlaysOncePerSave) {
  auto saves = std::make_shared<Managers::SaveSystem::SaveSystem>();
  ManagersHolder::AddManager(saves);
  auto store = Managers::DataStorage::Create(saves.get());
  // Both managers have to be in place before the prefab is instantiated, because it consults the
  // store at once: the checks below run before any frame.
  ManagersHolder::AddManager(store);
  auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/UI/IntroVideo");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* first = engine::Instantiate(prefab);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(store->TryGetData<bool>("VideoShowedKey", false)) << "stored before the video plays";
  engine::Engine::RunFor(15.1);
  EXPECT_TRUE(first->activeSelf()) << "fading";
  // 15.1 s and then 1.1 s make 16.2 s in all: the object is still active at the first mark, during
  // the fade, and inactive by the second.
  engine::Engine::RunFor(1.1);
  EXPECT_FALSE(first->activeSelf());
  // The store still holds the flag set by the first copy, so this one is inactive as soon as it is
  // created, without a frame.
  engine::GameObject* second = engine::Instantiate(prefab);
  EXPECT_FALSE(second->activeSelf()) << "the next start skips it";
}

}  // namespace

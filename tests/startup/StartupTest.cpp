/*
 * Runs the real start-up from its first scene to "Main" and checks what a player meets on the way:
 * the privacy question, loading progress, session count, server connection and the layers of the
 * hotel screen. A launch loads the scene, hooks into the entry object and steps frames; the
 * start-up then stays at the privacy window until the test presses Accept. Restarts keep the data
 * folder, which is how saved state reaches a second run. Server and console are swapped through
 * static hooks, which must be set before the launch that uses them and are cleared after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "economy/currency/Wallet.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/server/UserRole.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/WindowsManager.h"
#include "minigames/friends/ConnectionUI.h"
#include "platform/engine/Engine.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/PointerInput.h"
#include "startup/GameEntry.h"
#include "startup/Scenes.h"
#include "tests/support/ServerDouble.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::GameEntry;
using GameCore::ManagersHolder;

class StartupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    GameCore::Scenes::RegisterAll();
  }
  void TearDown() override {
    // Both hooks are static and survive an engine reset, so they are cleared here to keep one
    // test's lambdas out of the next test.
    GameEntry::serverFactory() = nullptr;
    GameEntry::debugConsoleStarter() = nullptr;
    EngineTest::TearDown();
  }
  // One start of the game, as far as the engine gets in `seconds`.
  void Launch(double seconds) {
    engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
    // Found right after the load and before any frame is stepped, so the handler below is in place
    // for the first progress value.
    entry = engine::GameObject::Find("GameEntry")->GetComponent<GameEntry>();
    entry->progressChanged += [this](float value) {
      // The two lists grow together: entry i of one tells whether the manifest existed when
      // progress i was reported.
      progress.push_back(value);
      configsWrittenAt.push_back(std::filesystem::exists(DataDir() / "manifest.json"));
    };
    Run(seconds);
  }
  void Run(double seconds) {
    // Rounded to whole frames at 60 a second: 0.1 gives 6 and 3 gives 180.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine::Engine::Step();
  }
  // A second start in the same data folder: a fresh engine, the files kept.
  void Restart(double seconds) {
    // Shutdown comes first, so the old run closes while its engine still exists; the reset then
    // clears the way for setting the path and scenes anew.
    engine::Engine::Shutdown();
    engine::Engine::Reset();
    engine::Application::SetPersistentDataPath(DataDir().string());
    GameCore::Scenes::RegisterAll();
    // Emptied before the launch hooks the new entry object, so the lists hold the values of one
    // start only.
    progress.clear();
    configsWrittenAt.clear();
    Launch(seconds);
  }
  bool WindowOpen(const std::string& key) {
    GameCore::UI::WindowSystem::IWindowManager* windows = nullptr;
    // False also when no window manager is registered yet, so a closed window and a missing
    // manager look the same here.
    return ManagersHolder::TryGetManager(windows) && windows->IsOpen(key);
  }
  Managers::DataStorage* Store() {
    Managers::DataStorage* store = nullptr;
    ManagersHolder::TryGetManager(store);
    return store;
  }
  void AcceptPrivacy() {
    auto* window = engine::GameObject::Find("AcceptButton");
    ASSERT_NE(window, nullptr);
    window->GetComponent<engine::ui::Button>()->onClick().Invoke();
  }
  engine::Ref<GameEntry> entry;
  std::vector<float> progress;
  std::vector<bool> configsWrittenAt;
};

TEST_F(StartupTest, TheFirstRunWaitsForThePrivacyPolicy) {
  // Five seconds is far more than the start-up needs elsewhere in these tests, so still being in
  // "Startup" means it is waiting, not slow.
  Launch(5);
  EXPECT_TRUE(WindowOpen("PrivacyPolicyWindow"));
  // The fallback is true, so false can only come from a stored value: the refusal is written
  // before the player answers.
  EXPECT_FALSE(Store()->TryGetData<bool>("privacyAccepted", true));
  EXPECT_EQ(Store()->TryGetData<int>("CurrentSession", 0), 1);
  Currency::Wallet* wallet = nullptr;
  EXPECT_FALSE(ManagersHolder::TryGetManager(wallet)) << "nothing else starts before the acceptance";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Startup");

  AcceptPrivacy();
  Run(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  EXPECT_TRUE(Store()->TryGetData<bool>("privacyAccepted", false));
  EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.3f, 0.6f, 0.8f, 1.0f}));
  // Lines up with the progress values: no manifest at 0.1 and 0.3, present from 0.6 on.
  EXPECT_EQ(configsWrittenAt, (std::vector<bool>{false, false, true, true, true}))
      << "0.6 comes only after the configuration files are written";
  ASSERT_TRUE(ManagersHolder::TryGetManager(wallet));
  // A new player's crystals; the second-run test starts its sum from this 180.
  EXPECT_EQ(wallet->GetCurrency(Currency::CurrencyType::C), 180);
}

TEST_F(StartupTest, TheLoadingTextCyclesItsDots) {
  Store();  // nothing yet
  // Only 6 frames, so that the loading text is watched from its beginning after the acceptance.
  Launch(0.1);
  AcceptPrivacy();
  std::vector<std::string> texts;
  for (int i = 0; i < 50; ++i) {
    engine::Engine::Step();
    // The entry and its label may be gone once the scene changes, so both are checked in every
    // frame.
    auto* label = entry ? entry->loadingText.get() : nullptr;
    // Only a visible text that differs from the last one is kept, so a text shown for several
    // frames counts once.
    if (label && label->gameObject()->activeInHierarchy() && (texts.empty() || texts.back() != label->text()))
      texts.push_back(label->text());
  }
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Loading.");
  EXPECT_EQ(texts[1], "Loading..");
}

TEST_F(StartupTest, TheSecondRunCountsTheSessionAndKeepsTheSavedCrystals) {
  Launch(0.5);
  AcceptPrivacy();
  Run(3);
  Currency::Wallet* wallet = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(wallet));
  // Leaves 180 - 130 = 50, a value that neither a fresh start nor an empty wallet would give.
  wallet->Decrease(130, Currency::CurrencyType::C);
  Restart(3);
  EXPECT_FALSE(WindowOpen("PrivacyPolicyWindow"));
  EXPECT_EQ(Store()->TryGetData<int>("CurrentSession", 0), 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  // Looked up again because the pointer from before the restart belongs to the closed run.
  ASSERT_TRUE(ManagersHolder::TryGetManager(wallet));
  EXPECT_EQ(wallet->GetCurrency(Currency::CurrencyType::C), 50) << "a readable save's crystals are kept";
  // A third start shows that the count goes on from the saved 2 rather than being set to 2 on any
  // later run.
  Restart(3);
  EXPECT_EQ(Store()->TryGetData<int>("CurrentSession", 0), 3);
}

TEST_F(StartupTest, OfflineTheGameGoesOnAndResumingTriesAgainOnceAtATime) {
  int attempts = 0;
  engine::TaskCompletionSource<std::shared_ptr<GameServer::IServer>> pending;
  GameEntry::serverFactory() = [&](const std::string&) -> engine::Task<std::shared_ptr<GameServer::IServer>> {
    ++attempts;
    // Only the first attempt answers at once; later ones wait on `pending`, which lets the test
    // resume the game while one is under way.
    if (attempts == 1) co_return nullptr;  // the first start: the server is down
    co_return co_await pending.GetTask();
  };
  Launch(0.5);
  AcceptPrivacy();
  Run(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  EXPECT_TRUE(log.ContainsFragment("Server connect exeption "));
  GameServer::IServer* server = nullptr;
  EXPECT_FALSE(ManagersHolder::TryGetManager(server));

  // A pause followed by its end makes up one resume. The first pair starts attempt 2, the second
  // finds it still running.
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  EXPECT_EQ(attempts, 2);
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  EXPECT_EQ(attempts, 2) << "a resume during an attempt starts no second one";

  auto fake = std::make_shared<testing_support::ServerDouble>();
  pending.TrySetResult(fake);
  // The answer alone isn't enough: a few frames let the waiting coroutines read the role and
  // register the server.
  Run(0.1);
  ASSERT_TRUE(ManagersHolder::TryGetManager(server));
  EXPECT_EQ(server, static_cast<GameServer::IServer*>(fake.get()));
}

TEST_F(StartupTest, AnOnlineStartStoresTheRoleAndStartsTheConsoleOnlyForPrivilegedPlayers) {
  auto fake = std::make_shared<testing_support::ServerDouble>();
  GameEntry::serverFactory() = [&](const std::string&) -> engine::Task<std::shared_ptr<GameServer::IServer>> {
    co_return fake;
  };
  int consoles = 0;
  GameEntry::debugConsoleStarter() = [&] { ++consoles; };
  Launch(0.5);
  AcceptPrivacy();
  Run(3);
  GameServer::IServer* server = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(server)) << "registered without a stored role";
  // Begins as a real object, so the null seen below must have come from the store: the key is
  // there, but holds no role.
  std::shared_ptr<GameServer::UserRole> role = std::make_shared<GameServer::UserRole>();
  ASSERT_TRUE(Store()->TryGetData("PlayerRole", role));
  EXPECT_EQ(role, nullptr);
  EXPECT_EQ(consoles, 0);

  // The test holds the same double across the restart, so the role stored here is what the second
  // start reads.
  fake->Store("UserData", "UserRole", R"({"role":1})");
  // No tap on Accept is needed, since the acceptance was saved by the first run.
  Restart(3);
  ASSERT_TRUE(Store()->TryGetData("PlayerRole", role));
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->role, GameServer::Role::Tester);
  // The counter isn't reset between the starts: 0 from the first and 1 from the second.
  EXPECT_EQ(consoles, 1);
}

}  // namespace

namespace {

// Follows one attempt through the whole start-up: a resume that comes too early, a start-up held
// by the unanswered server, a resume during the wait, and at last the answer that lets "Main"
// load.
TEST_F(StartupTest, AResumeBeforeTheConnectionStepDoesNotConnectAndTheStartupAwaitsItsAttempt) {
  std::vector<std::string> ids;
  engine::TaskCompletionSource<std::shared_ptr<GameServer::IServer>> pending;
  GameEntry::serverFactory() = [&](const std::string& id) -> engine::Task<std::shared_ptr<GameServer::IServer>> {
    ids.push_back(id);
    // Every attempt would wait on the same source, so the number of ids alone tells how many were
    // started.
    co_return co_await pending.GetTask();
  };
  Launch(0.5);
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);  // on the privacy window: too early
  EXPECT_TRUE(ids.empty());
  AcceptPrivacy();
  Run(3);
  // Asserted rather than expected, because the next line reads the first id.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], engine::Application::deviceUniqueIdentifier()) << "read just before connecting";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Startup") << "the start-up waits for its attempt";
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  EXPECT_EQ(ids.size(), 1u) << "no second attempt meanwhile";
  auto fake = std::make_shared<testing_support::ServerDouble>();
  pending.TrySetResult(fake);
  // The scene changes only in these frames, after the answer, which shows that nothing but the
  // connection held it back.
  Run(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  GameServer::IServer* server = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(server));
  EXPECT_TRUE(log.ContainsFragment("[NakamaAnalyticsSystem]")) << "the server's analytics back-end is added";
}

}  // namespace

namespace {

// Lists direct children only, in the order the parent keeps them, so a comparison with it also
// checks the order of the layers.
std::vector<std::string> ChildNames(const engine::Transform* parent) {
  std::vector<std::string> names;
  for (const engine::Transform* child : parent->children()) names.push_back(child->gameObject()->name());
  return names;
}

TEST_F(StartupTest, TheHotelScreenIsBuiltOnLayersInOneOrder) {
  Launch(0.5);
  AcceptPrivacy();
  Run(3);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // Compares the full list, so a new, missing or moved layer under the canvas fails here. The
  // intro video is part of it because 3 seconds in it is still playing.
  EXPECT_EQ(ChildNames(canvas->transform()),
            (std::vector<std::string>{"Hud", "Windows", "ConnectionUI", "Popups", "Toasts", "Debug", "IntroVideo(Clone)"}))
      << "the intro video plays over every layer";
  // The hotel's world-space canvas is drawn before, so beneath, the overlay.
  const auto roots = engine::ui::Canvas::RootCanvasesInDrawOrder();
  // Needed before front() and back(), and with at least two canvases these are different ones.
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots.front()->gameObject()->name(), "Hotel");
  EXPECT_EQ(roots.back()->gameObject(), canvas);
  EXPECT_NE(engine::GameObject::Find("Canvas/Hud/LeftPanel/Invite"), nullptr);
  // A path that isn't found would give null here and be used at once, so the layer order checked
  // above comes first.
  EXPECT_NE(engine::GameObject::Find("Canvas/Windows")->GetComponent<GameCore::UI::WindowSystem::WindowsManager>(),
            nullptr);
  EXPECT_NE(engine::GameObject::Find("Canvas/ConnectionUI")->GetComponent<FriendInvite::ConnectionUI>(), nullptr);
  EXPECT_NE(engine::GameObject::Find("Canvas/Toasts/Notifications"), nullptr);
}

// Offline, the invite window's list fails at once: the error popup lies over
// the waiting ring, and its OK closes the window and the ring.
TEST_F(StartupTest, OfflineTheInviteWindowEndsInAPopupWhoseOkReturnsToTheHotel) {
  Launch(0.5);
  AcceptPrivacy();
  // 21 seconds are 1260 frames; before the video has ended it would lie over the button tapped
  // next.
  Run(21);  // past the intro video
  engine::GameObject* invite = engine::GameObject::Find("Canvas/Hud/LeftPanel/Invite");
  ASSERT_NE(invite, nullptr);
  ASSERT_TRUE(engine::ui::PointerInput::Tap(invite));
  Run(1);
  // Looked for under "Popups", so finding it also shows that the popup went to the layer above the
  // ring's.
  engine::GameObject* ok = engine::GameObject::Find("Canvas/Popups/WarningPopUp(Clone)/Back/Panel/OkButton");
  ASSERT_NE(ok, nullptr);
  auto* connection = engine::GameObject::Find("Canvas/ConnectionUI")->GetComponent<FriendInvite::ConnectionUI>();
  EXPECT_TRUE(connection->IsProgressShown());
  // The same button was tapped a moment ago, so what makes it unreachable now is what has opened
  // since.
  EXPECT_FALSE(engine::ui::PointerInput::IsReachable(invite)) << "the ring covers the hotel";
  EXPECT_TRUE(engine::ui::PointerInput::Tap(ok)) << "the popup lies over the ring";
  Run(1);
  EXPECT_FALSE(WindowOpen("WarningPopUp"));
  EXPECT_FALSE(WindowOpen("InviteFriendWindow"));
  EXPECT_FALSE(connection->IsProgressShown());
  // Closing the popup must also take away the ring, or the hotel would stay covered with no window
  // left to close.
  EXPECT_TRUE(engine::ui::PointerInput::IsReachable(invite));
}

}  // namespace

namespace {

// A player's first tap on Accept counts whenever it comes, also in the first
// frames of the window's pop-in, when the window grows the button away from
// the still finger between the press and the release. Every start is a new
// player on the game server; the moment of the tap is drawn from a fixed seed.
TEST_F(StartupTest, TheFirstTapOnThePrivacyWindowCountsWhileItPopsIn) {
  auto fake = std::make_shared<testing_support::ServerDouble>();
  GameEntry::serverFactory() = [&](const std::string&) -> engine::Task<std::shared_ptr<GameServer::IServer>> {
    co_return fake;
  };
  // With a fixed seed the generator yields the same numbers in each run, so a failure can be
  // repeated with the same library. The delays go from 0 to 15 frames; at 60 a second the pop-in
  // takes 0.2 * 60 = 12, so 13 to 15 fall after it.
  std::mt19937 random(25);
  // Frames after the window appears: through its 0.2 s pop-in and beyond.
  std::uniform_int_distribution<int> framesBeforeTap(0, 15);
  std::vector<int> lost;
  for (int start = 0; start < 40; ++start) {
    // The first start uses the engine and empty folder from SetUp. Later ones are reset here
    // instead of through Restart, which would keep the save and launch for a fixed time.
    if (start > 0) {
      engine::Engine::Shutdown();
      engine::Engine::Reset();
      // Deleted after the shutdown, so that a save made on closing can't bring back the old
      // acceptance, and before the launch that would read it.
      std::filesystem::remove(DataDir() / "save.dat");
      engine::Application::SetPersistentDataPath(DataDir().string());
      GameCore::Scenes::RegisterAll();
    }
    engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
    engine::GameObject* accept = nullptr;
    // Stops at the first frame in which the button exists, so the drawn delay counts from there;
    // 60 frames without it end the test at the assertion below.
    for (int frame = 0; frame < 60 && !accept; ++frame) {
      engine::Engine::Step();
      accept = engine::GameObject::Find("AcceptButton");
    }
    ASSERT_NE(accept, nullptr) << "start " << start;
    const int frames = framesBeforeTap(random);
    for (int frame = 0; frame < frames; ++frame) engine::Engine::Step();
    // The result of the tap isn't used: what counts is whether the acceptance reaches the store.
    engine::ui::PointerInput::Tap(accept);
    Run(0.5);
    // A missing key counts as lost too. The delay is noted instead of failing at once, so all 40
    // starts are tried and the message can give the number of losses.
    if (!Store()->TryGetData<bool>("privacyAccepted", false)) lost.push_back(frames);
  }
  EXPECT_TRUE(lost.empty()) << "lost " << lost.size() << " first taps, the first " << (lost.empty() ? 0 : lost[0])
                            << " frames after the window appeared";
}

}  // namespace

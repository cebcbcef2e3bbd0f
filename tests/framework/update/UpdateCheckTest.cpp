/*
 * Checks when start-up is stopped because the app is older than the production version. That
 * version comes from a server record, or from a stored preference when there is no server. The
 * fixture sets the app's version and puts the server in or out of the managers' registry. Check
 * then runs the update check for a few frames and reports whether start-up went on.
 */
#include <gtest/gtest.h>

#include "framework/registry/ManagersHolder.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/update/ApplicationUpdatesManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/NumberParsing.h"
#include "tests/support/ServerDouble.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::ManagersHolder;
using Managers::ApplicationUpdatesManager;

// Records which windows were asked for.
class RecordingWindows : public GameCore::UI::WindowSystem::IWindowManager {
 public:
  std::vector<std::string> opened;
  // Keys are only added here, as Close and Back do nothing. IsOpen thus means asked for since the
  // list was last cleared.
  void Open(const std::string& key, GameCore::UI::WindowSystem::WindowArgs) override { opened.push_back(key); }
  void Close(const std::string&) override {}
  bool IsOpenAnyWindow() const override { return !opened.empty(); }
  bool IsOpen(const std::string& key) const override {
    return std::find(opened.begin(), opened.end(), key) != opened.end();
  }
  void Back(const std::string&) override {}
  std::shared_ptr<GameCore::UI::WindowSystem::IWindowSequence> CreateSequence() override { return nullptr; }
};

class UpdateCheckTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    windows = std::make_shared<RecordingWindows>();
    ManagersHolder::AddManager(windows);
  }
  void SetAppVersion(const std::string& version) {
    // Changes a copy of the current identity, so its other fields keep their values.
    auto identity = engine::Application::identity();
    identity.version = version;
    engine::Application::SetIdentity(identity);
  }
  void Online(float production) {
    server = std::make_shared<testing_support::ServerDouble>();
    // std::to_string writes six decimals, so 1.3f is stored as 1.300000.
    server->StoreSystem("ApplicationSetup", "AndroidSettings",
                        "{\"productionVersion\":" + std::to_string(production) + "}");
    ManagersHolder::AddManager(std::static_pointer_cast<GameServer::IServer>(server));
  }
  void Offline() {
    // Taken out of the registry before the fixture lets go of it. The test lets this be called
    // with no server set.
    if (server) ManagersHolder::RemoveManager(static_cast<GameServer::IServer*>(server.get()));
    server.reset();
  }
  // Whether start-up went on.
  bool Check() {
    // Cleared so that a second Check in one test sees only its own windows.
    windows->opened.clear();
    bool continued = false;
    ApplicationUpdatesManager::CheckForUpdate([&] { continued = true; });
    engine::Engine::RunFrames(3);
    // Exactly one outcome is allowed: going on with no window, or a window without going on.
    EXPECT_EQ(continued, windows->opened.empty());
    return continued;
  }
  std::shared_ptr<RecordingWindows> windows;
  std::shared_ptr<testing_support::ServerDouble> server;
};

TEST_F(UpdateCheckTest, ANewerProductionVersionStopsLoadingAndIsRemembered) {
  SetAppVersion("1.2");
  Online(1.3f);
  EXPECT_FALSE(Check());
  EXPECT_EQ(windows->opened, (std::vector<std::string>{"UpdateRequiredPopUp"}));
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ProductionVersion"), 1.3f);
  // The remembered version has to survive this call, since the offline check below still refuses
  // 1.2.
  engine::PlayerPrefs::Reset();
  Offline();
  EXPECT_FALSE(Check()) << "offline, the remembered version still refuses 1.2";
  SetAppVersion("1.3");
  EXPECT_TRUE(Check()) << "1.3 is not above 1.3";
}

TEST_F(UpdateCheckTest, AnOlderServerVersionLetsLoadingGoOnAndKeepsThePreference) {
  engine::PlayerPrefs::SetFloat("ProductionVersion", 1.3f);
  SetAppVersion("1.2");
  Online(1.1f);
  // The server's 1.1 outranks the stored 1.3, which would have refused 1.2. The preference is not
  // lowered, so it decides again once offline.
  EXPECT_TRUE(Check());
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ProductionVersion"), 1.3f);
  Offline();
  EXPECT_FALSE(Check());
}

TEST_F(UpdateCheckTest, NoServerNoPreferenceOrAFailedReadGoesOn) {
  SetAppVersion("1.2");
  EXPECT_TRUE(Check());
  Online(9.0f);
  // Had 9.0 been read, 1.2 would be refused, so going on shows that the failure was tolerated.
  server->failReads = true;
  EXPECT_TRUE(Check());
}

TEST_F(UpdateCheckTest, EqualVersionsNeverForceAnUpdate) {
  for (const char* v : {"1.1", "1,1", "0.3", "2.7"}) {
    SetAppVersion(v);
    // Both sides start from the same text, but this one also passes through a float and JSON.
    // Values such as 0.3 have no exact float, so a rounding difference could make the server's
    // version look newer.
    Online(engine::ParseDecimalFloat(v));
    EXPECT_TRUE(Check()) << v;
    Offline();
  }
}

TEST_F(UpdateCheckTest, ADottedVersionDoesNotStopTheStartUp) {
  SetAppVersion("1.0.5");
  // A version read as 1.0 would be refused against 3.0, so going on shows that 1.0.5 is not
  // compared that way.
  engine::PlayerPrefs::SetFloat("ProductionVersion", 3.0f);
  EXPECT_TRUE(Check());
}

TEST(TimeProviderTest, ReadsTheLocalClock) {
  engine::Clock::UseVirtual(engine::DateTime(2026, 5, 1, 8, 0, 0, 0, engine::DateTimeKind::Local));
  EXPECT_EQ(PelluxUtils::TimeProvider().GetTime(), engine::DateTime(2026, 5, 1, 8, 0, 0));
}

}  // namespace

// Quitting while the game waits for a game server that never answers: the
// end of the game ends the call, the start-up's coroutines run out before
// Shutdown returns, and nothing is left for the network or the main thread.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/cli/Options.h"
#include "app/game/ServerTarget.h"
#include "framework/settings/GameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/async/MainThread.h"
#include "platform/engine/async/Timers.h"
#include "platform/net/client/NetActivity.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/controls/Button.h"
#include "startup/GameEntry.h"
#include "startup/Scenes.h"
#include "tests/support/EngineTest.h"

namespace {

// A loopback port whose connections the system takes but nobody reads.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class QuitTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    ASSERT_NE(listener.port(), 0);
    App::Options options;
    options.serverHost = "127.0.0.1";
    options.serverPort = listener.port();
    GameCore::GameEntry::serverFactory() =
        App::ServerTarget::From(options, GameCore::GameSettings::Current()).Factory("gamesrvkey");
    GameCore::Scenes::RegisterAll();
  }
  void TearDown() override {
    GameCore::GameEntry::serverFactory() = nullptr;
    EngineTest::TearDown();
  }

  SilentListener listener;
};

TEST_F(QuitTest, QuittingWhileTheLoginWaitsEndsTheCallAndEveryWaitingCoroutine) {
  engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
  engine::Engine::RunFor(0.5);
  auto* accept = engine::GameObject::Find("AcceptButton");
  ASSERT_NE(accept, nullptr);
  accept->GetComponent<engine::ui::Button>()->onClick().Invoke();
  // The loading screen, then the login, which gets no answer.
  ASSERT_TRUE(engine::Engine::RunUntil([] { return engine::net::NetActivity::Pending() > 0; }, 5));
  engine::Engine::RunFor(0.5);
  EXPECT_EQ(engine::net::NetActivity::Pending(), 1);

  engine::Engine::Shutdown();

  EXPECT_EQ(engine::net::NetActivity::Pending(), 0) << "the login ended";
  EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
  EXPECT_EQ(engine::Timers::PendingCount(), 0u);
  EXPECT_TRUE(log.ContainsFragment("The game is quitting.")) << "the login failed as a lost connection";
  EXPECT_FALSE(log.ContainsFragment("Server connect exeption")) << "the start-up ended with its object";
}

}  // namespace

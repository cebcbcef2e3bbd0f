/*
 * Checks the on-screen latency meter and the balancer client. The meter runs against a server
 * double whose replies the test sends by hand, with time moved by the engine and the clock, so the
 * displayed milliseconds are exact. The balancer part checks how addresses are built and how
 * answers are read, using the in-process development server for HTTP. Its base address is shared
 * state, which the test changes and sets back at the end.
 */
#include <gtest/gtest.h>

#include "framework/registry/ManagersHolder.h"
#include "framework/settings/GameSettings.h"
#include "online/server/Balancer.h"
#include "online/server/UILatency.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Clock.h"
#include "tests/online/server/DevServerTest.h"
#include "tests/support/ServerDouble.h"

namespace online_test {
namespace {

using GameServer::UILatency;

class UILatencyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server = std::make_shared<testing_support::ServerDouble>();
    // The first cast picks the server interface of the double, the second the manager base in
    // which the registry takes it.
    GameCore::ManagersHolder::AddManager(std::static_pointer_cast<GameCore::IGameManager>(
        std::static_pointer_cast<GameServer::IServer>(server)));
    auto* object = engine::GameObject::Create("Latency");
    object->AddComponent<engine::ui::Image>();
    label = engine::GameObject::Create("Label")->AddComponent<engine::ui::Text>();
    meter = object->AddComponent<UILatency>();
    meter->label = label;
    // Green at bias 0 and red at bias 1, which makes a blended colour easy to check by its
    // channels.
    meter->latencyColor = {{{0.0f, engine::Color(0, 1, 0)}, {1.0f, engine::Color(1, 0, 0)}}};
  }
  // Counts only pings with an empty JSON object as body; other commands the double received are
  // left out.
  size_t Pings() const {
    size_t n = 0;
    for (const auto& [cmd, body] : server->sent) n += cmd == "ping" && body == "{}";
    return n;
  }
  std::shared_ptr<testing_support::ServerDouble> server;
  UILatency* meter = nullptr;
  engine::ui::Text* label = nullptr;
};

TEST_F(UILatencyTest, ItPingsTwiceASecondAfterTwoSecondsAndShowsTheTimeSinceTheLatestPing) {
  engine::Engine::RunFor(1.9);
  EXPECT_EQ(Pings(), 0u);
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return Pings() == 1; }, 0.2));
  EXPECT_EQ(server->Listeners("ping"), 1u);
  // Moves the clock without running a frame, so no further ping goes out and the reply arrives
  // exactly 250 ms after the latest one.
  engine::Clock::Advance(engine::TimeSpan::FromMilliseconds(250));
  server->Reply("ping", R"({"value":"pong"})");
  EXPECT_EQ(label->text(), "250");

  engine::Engine::RunFor(1.05);
  // Pings half a second apart add two within 1.05 seconds to the first one.
  EXPECT_EQ(Pings(), 3u);
  // The colour follows the bias: 200 ms between 100 and 300 is half way.
  EXPECT_FLOAT_EQ(meter->GetBias(200), 0.5f);
  engine::Color mid = meter->latencyColor.Evaluate(meter->GetBias(200));
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(meter->latencyColor.Evaluate(meter->GetBias(900)).r, 1.0f) << "clamped at the bad end";
  EXPECT_FLOAT_EQ(meter->latencyColor.Evaluate(meter->GetBias(10)).g, 1.0f) << "clamped at the good end";

  // Disabled, the pinging ends for good; destroyed, its handler goes.
  meter->SetEnabled(false);
  engine::Engine::RunFor(1.0);
  const size_t pings = Pings();
  // Enabling the component again must not restart the pinging, so the count taken while it was
  // disabled has to hold.
  meter->SetEnabled(true);
  engine::Engine::RunFor(1.0);
  EXPECT_EQ(Pings(), pings);
  engine::Object::Destroy(meter->gameObject());
  engine::Engine::RunFrames(1);
  EXPECT_EQ(server->Listeners("ping"), 0u);
  // A reply after the destruction must find no handler that would reach into the destroyed meter.
  server->Reply("ping", R"({"value":"pong"})");
}

TEST_F(UILatencyTest, WithoutAServerItStaysIdle) {
  GameCore::ManagersHolder::Clear();
  engine::Engine::RunFor(5);
  // The test still holds the double after the registry is cleared, so it can confirm that nothing
  // was sent to it.
  EXPECT_EQ(Pings(), 0u);
}

class BalancerTest : public DevServerTest {};

TEST_F(BalancerTest, TheAddressesAndTheAnswers) {
  // The accessor returns a reference to the shared address, so assigning to it redirects later
  // address building.
  GameServer::Balancer::BaseAddress() = "https://balancer.example.org";
  EXPECT_EQ(GameServer::Balancer::ServerURLAddress("hotel", true, true),
            "https://balancer.example.org/get-server/dev/hotel?https=1");
  EXPECT_EQ(GameServer::Balancer::ServerURLAddress("hotel", false, false),
            "https://balancer.example.org/get-server/prod/hotel");
  EXPECT_EQ(GameServer::Balancer::ServersURLAddress("ho tel/../x", "eu", false),
            "https://balancer.example.org/get-servers/eu/ho%20tel%2F..%2Fx")
      << "ids stay inside their path segment";

  StartServer();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(GameServer::Balancer::GetURLContent(base + "/"), "");
  // The typed overload parses the text it is given and fetches nothing; an empty text gives null
  // and a log line.
  EXPECT_EQ(GameServer::Balancer::GetURLContent<GameServer::Balancer::ServerURL>(""), nullptr);
  EXPECT_TRUE(log.Contains("[Balancer] url content NULL"));
  auto read = GameServer::Balancer::GetURLContent<GameServer::Balancer::ServersList>(
      R"({"error":"","servers":[{"region":"eu","url":"game.example.org","port":443}]})");
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->servers.size(), 1u);
  EXPECT_EQ(read->servers[0].port, 443);

  GameServer::Balancer::BaseAddress() = base;
  EXPECT_EQ(GameServer::Balancer::GetServerURL("hotel", true, false), nullptr) << "404: logged, empty, null";
  EXPECT_TRUE(log.ContainsFragment("[Balancer] GetURLContent Exception. Message : "));
  dev->Stop();
  EXPECT_EQ(GameServer::Balancer::GetURLContent(base + "/"), "") << "unreachable";
  GameServer::Balancer::BaseAddress() = GameCore::GameSettings::Current().balancerUrl;
}

}  // namespace
}  // namespace online_test

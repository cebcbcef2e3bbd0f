// The end of the game with calls in flight to a server that never answers:
// Engine::Shutdown fails every waiting call as a lost connection, each
// waiting coroutine runs to its end on the main thread before Shutdown
// returns (no frame is left suspended), and a coroutine of an object that
// is gone stops at its wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/engine/async/MainThread.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/net/client/NetActivity.h"
#include "tests/platform/net/NetTestSupport.h"

using namespace engine::net;
using namespace net_test;

namespace {

std::thread::id mainThread;

// How a waiting coroutine ended; `frame` expires with the coroutine's frame.
struct Outcome {
  std::string failure;
  bool answered = false;
  bool onMainThread = false;
  std::weak_ptr<int> frame;
};

// Waits for `call`, holding `held` (the socket or client it waits on, as the
// game's adapters hold theirs) and a token of its frame.
template <class T>
engine::Task<> Wait(std::shared_ptr<void> held, engine::Task<T> call, std::shared_ptr<Outcome> outcome) {
  auto frame = std::make_shared<int>(0);
  outcome->frame = frame;
  try {
    co_await call;
    outcome->answered = true;
  } catch (const SocketException& e) {
    outcome->failure = std::string(e.KindName()) + ": " + e.what();
  } catch (const ApiException& e) {
    outcome->failure = "HTTP " + std::to_string(e.StatusCode()) + (e.TimedOut() ? " timed out: " : ": ") + e.what();
  }
  outcome->onMainThread = std::this_thread::get_id() == mainThread;
  (void)held;
}

// A component waiting for a server function; what follows the wait must not
// run once the component is destroyed.
class Asker : public engine::Behaviour {
 public:
  engine::Task<> Ask(std::shared_ptr<Socket> socket, std::shared_ptr<Outcome> outcome) {
    auto frame = std::make_shared<int>(0);
    outcome->frame = frame;
    try {
      co_await socket->RpcAsync("silent");
    } catch (const SocketException&) {
    }
    outcome->answered = true;  // a step on a destroyed object
    ++asked;
  }
  int asked = 0;
};

class ShutdownTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    mainThread = std::this_thread::get_id();
    server.AddFunction("silent", [](const std::string&) { return FakeNakamaServer::RpcAnswer::Silent(); });
    session = std::make_unique<Session>(Login());
  }

  std::shared_ptr<Socket> Connected() {
    auto socket = client->NewSocket(15, 10);
    testing_support::Await(socket->ConnectAsync(*session, false, 5));
    return socket;
  }

  std::unique_ptr<Session> session;
};

TEST_F(ShutdownTest, TheEndFailsEveryCallInFlightAndEachWaitingCoroutineFinishes) {
  struct Case {
    const char* name;
    std::string failure;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
  };
  Case rpc{"a socket request", "Closed: The game is quitting."};
  Case connect{"a socket connection", "Closed: The game is quitting."};
  Case http{"an HTTP call", "HTTP 0: The game is quitting."};
  Case object{"a request of a component", ""};

  // Each socket is held only by the coroutine that waits on it.
  {
    auto socket = Connected();
    Wait(socket, socket->RpcAsync("silent"), rpc.outcome);
  }
  auto* asker = engine::GameObject::Create("Asker")->AddComponent<Asker>();
  auto socket = Connected();
  asker->Ask(socket, object.outcome);
  server.SetHangUpgrades(true);
  {
    auto hanging = client->NewSocket(15, 10);
    Wait(hanging, hanging->ConnectAsync(*session, false, 30), connect.outcome);
  }
  server.SetHangHttp(true);
  Wait(nullptr, client->RpcAsync(*session, "silent", "{}"), http.outcome);
  socket.reset();

  ASSERT_TRUE(server.WaitFor([&] {
    return server.HttpRequests().size() >= 2 && server.SocketMessages().size() >= 2 &&
           server.UpgradeTargets().size() >= 3;
  }));
  for (Case* c : {&rpc, &connect, &http, &object}) {
    EXPECT_FALSE(c->outcome->frame.expired()) << c->name << " waits";
  }

  engine::Engine::Shutdown();

  for (Case* c : {&rpc, &connect, &http}) {
    SCOPED_TRACE(c->name);
    EXPECT_TRUE(c->outcome->frame.expired()) << "the coroutine finished";
    EXPECT_FALSE(c->outcome->answered);
    EXPECT_EQ(c->outcome->failure, c->failure);
    EXPECT_TRUE(c->outcome->onMainThread);
  }
  EXPECT_TRUE(object.outcome->frame.expired()) << "the component's coroutine ended at its wait";
  EXPECT_FALSE(object.outcome->answered);
  EXPECT_EQ(NetActivity::Pending(), 0);
  EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
}

TEST_F(ShutdownTest, AfterTheEndNewCallsFailAtOnceUntilTheEngineIsReset) {
  server.SetHangHttp(true);
  engine::Engine::Shutdown();
  const ApiException http = AwaitFailure<ApiException>(client->RpcAsync(*session, "silent", "{}"));
  EXPECT_EQ(http.StatusCode(), 0);
  EXPECT_FALSE(http.TimedOut());
  EXPECT_STREQ(http.what(), "The game is quitting.");
  auto socket = client->NewSocket(15, 10);
  EXPECT_EQ(AwaitFailure<SocketException>(socket->ConnectAsync(*session, false, 5)).Kind(), SocketErrorKind::Closed);

  engine::Engine::Reset();
  server.SetHangHttp(false);
  EXPECT_NO_THROW(testing_support::Await(client->AuthenticateDeviceAsync(kDevice)));
  EXPECT_NO_THROW(testing_support::Await(socket->ConnectAsync(*session, false, 5)));
  EXPECT_TRUE(socket->IsConnected());
}

}  // namespace

/*
 * Exercises the signal bus from outside: handlers are subscribed under a signal type, and Fire
 * delivers a signal to the handlers of its declared type. Receivers write into the fixture's
 * shared order vector, so comparing that vector shows which handlers ran and in what sequence.
 * Later tests cover throwing handlers, duplicate subscriptions and handlers whose object has been
 * destroyed. The last test leaves the bus aside and creates signals by name, for which the
 * catalogue has to be registered first.
 */
#include <gtest/gtest.h>

#include "framework/signals/SignalSystem.h"
#include "framework/signals/SignalTypeRegistry.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::SignalSystem;
using Signals::RoomOpenedSignal;
using Signals::WalletUpdatedSignal;

// Appends to a vector it does not own, so several receivers sharing one vector reveal their
// relative order. OnRoom adds the room id to the name: "a" with RoomId 3 gives "a3". Plain ignores
// the signal and adds the bare name.
struct Receiver {
  std::vector<std::string>* order;
  std::string name;
  void OnRoom(const RoomOpenedSignal& s) { order->push_back(name + std::to_string(s.RoomId)); }
  void Plain() { order->push_back(name); }
};

class SignalSystemTest : public testing_support::EngineTest {
 protected:
  SignalSystem bus;
  std::vector<std::string> order;
};

TEST_F(SignalSystemTest, FiringAnUnsubscribedTypeDoesNothingAndMakesNoTable) {
  bus.Fire(RoomOpenedSignal{});
  // TableOf returns null for a type nobody subscribed to, and firing must not change that.
  EXPECT_EQ(bus.TableOf(typeid(RoomOpenedSignal)), nullptr);
}

TEST_F(SignalSystemTest, HandlersRunInOrderAndAFreedSlotIsReusedFirst) {
  Receiver a{&order, "a"}, b{&order, "b"}, c{&order, "c"};
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&a));
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&b));
  RoomOpenedSignal s;
  s.RoomId = 3;
  bus.Fire(s);
  EXPECT_EQ(order, (std::vector<std::string>{"a3", "b3"}));
  order.clear();
  bus.Unsubscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&a));  // a new delegate, same method and target
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&c));
  bus.Fire(s);
  // Handler a held the first slot, and c moves into it after the unsubscription. So c runs before
  // b although it subscribed later.
  EXPECT_EQ(order, (std::vector<std::string>{"c3", "b3"}));
}

TEST_F(SignalSystemTest, DeliveryWalksACopy) {
  Receiver late{&order, "late"};
  engine::Action<const RoomOpenedSignal&> self;
  // The delegate is declared first and assigned afterwards because the lambda names it to
  // unsubscribe itself. Both self and bus are captured by reference, so they have to outlive the
  // subscription.
  self = [&](const RoomOpenedSignal&) {
    order.push_back("self");
    bus.Unsubscribe<RoomOpenedSignal>(self);
    // This takes the slot that self has just freed, ahead of after. The running delivery walks its
    // copy and does not see it, so "late" first appears in the second Fire, and there it comes
    // before "after0".
    bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::Plain>(&late));
  };
  Receiver after{&order, "after"};
  bus.Subscribe<RoomOpenedSignal>(self);
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&after));
  bus.Fire(RoomOpenedSignal{});
  EXPECT_EQ(order, (std::vector<std::string>{"self", "after0"})) << "the handler added during delivery waits";
  order.clear();
  bus.Fire(RoomOpenedSignal{});
  EXPECT_EQ(order, (std::vector<std::string>{"late", "after0"}));
}

TEST_F(SignalSystemTest, AThrowingHandlerIsLoggedOnceStopsDeliveryAndReachesTheFirer) {
  Receiver after{&order, "after"};
  bus.Subscribe<RoomOpenedSignal>([](const RoomOpenedSignal&) { throw std::runtime_error("handler failed"); });
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&after));
  // The exception passes through Fire to the caller, and the second handler is not reached, which
  // leaves order empty.
  EXPECT_THROW(bus.Fire(RoomOpenedSignal{}), std::runtime_error);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "handler failed"), 1);
  EXPECT_TRUE(order.empty());
}

TEST_F(SignalSystemTest, DuplicateSubscriptionFailsAndKeepsTheFirst) {
  Receiver a{&order, "a"};
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&a));
  EXPECT_THROW(bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::OnRoom>(&a)), engine::ArgumentException);
  // The same method as a parameterless handler is a different subscription.
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Receiver::Plain>(&a));
  bus.Fire(RoomOpenedSignal{});
  // One "a0" shows that the rejected duplicate neither replaced the first subscription nor added a
  // second call.
  EXPECT_EQ(order, (std::vector<std::string>{"a0", "a"}));
  bus.Unsubscribe<WalletUpdatedSignal>(engine::Bind<&Receiver::Plain>(&a));  // never subscribed: nothing
}

TEST_F(SignalSystemTest, DeliveryIsByTheDeclaredTypeOnly) {
  Receiver a{&order, "a"};
  bus.Subscribe<Boosters::GetPowerUpSignal>(engine::Bind<&Receiver::Plain>(&a));
  Boosters::GetPowerUpSignal derived;
  // The explicit template argument sets the declared type, so the lookup uses RewardSignal
  // although the object is a GetPowerUpSignal. Without it, as in the last Fire, the type is
  // deduced from the variable and the handler runs.
  bus.Fire<Boosters::RewardSignal>(derived);
  bus.Fire<GameCore::SignalBase>(derived);
  EXPECT_TRUE(order.empty());
  bus.Fire(derived);
  EXPECT_EQ(order.size(), 1u);
}

struct Listener : engine::Behaviour {
  int calls = 0;
  void OnSignal() { ++calls; }
};

TEST_F(SignalSystemTest, HandlersOfDestroyedObjectsAreNotCalled) {
  auto* go = engine::GameObject::Create("listener");
  auto* listener = go->AddComponent<Listener>();
  bus.Subscribe<RoomOpenedSignal>(engine::Bind<&Listener::OnSignal>(listener));
  bus.Fire(RoomOpenedSignal{});
  EXPECT_EQ(listener->calls, 1);
  engine::Object::DestroyImmediate(go);
  // The subscription was not removed, so Fire still meets a handler whose target is gone and has
  // to pass over it. The listener pointer is no longer valid here, so its counter cannot be read.
  EXPECT_NO_THROW(bus.Fire(RoomOpenedSignal{}));
}

TEST_F(SignalSystemTest, CatalogueSignalsAreCreatedByName) {
  GameCore::SignalTypeRegistry::RegisterCatalogue();
  auto reset = GameCore::SignalTypeRegistry::Create("Signals.ResetSignal", {});
  ASSERT_NE(reset, nullptr);
  EXPECT_NE(dynamic_cast<Signals::ResetSignal*>(reset.get()), nullptr);
  // Constructor arguments travel as a list of std::any. The single bool given here ends up in the
  // signal's value field.
  auto mute = GameCore::SignalTypeRegistry::Create("GameCore.Audio.MuteFxMusicSignal", {std::any(true)});
  ASSERT_NE(mute, nullptr);
  EXPECT_TRUE(dynamic_cast<GameCore::Audio::MuteFxMusicSignal*>(mute.get())->value);
  // An unknown name yields null, while a known name with arguments it does not accept throws.
  EXPECT_EQ(GameCore::SignalTypeRegistry::Create("Signals.NoSuchSignal", {}), nullptr);
  EXPECT_THROW(GameCore::SignalTypeRegistry::Create("Signals.ResetSignal", {std::any(1)}), engine::ArgumentException);
}

}  // namespace

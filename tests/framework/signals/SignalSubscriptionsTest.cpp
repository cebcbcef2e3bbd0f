/*
 * Checks that a group of signal subscriptions ends together and belongs to one bus at a time. The
 * tests join a Counter's handlers to a SignalSystem through a SignalSubscriptions, then use the
 * counts or Empty() to see what is still subscribed. Inner scopes decide whether the group or the
 * bus is destroyed first, since both orders have to work.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/signals/SignalSubscriptions.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::SignalSubscriptions;
using GameCore::SignalSystem;
using Signals::RoomOpenedSignal;
using Signals::WalletUpdatedSignal;

struct Counter {
  int rooms = 0;
  int wallets = 0;
  void OnRoom(const RoomOpenedSignal&) { ++rooms; }
  // Takes no argument although it is bound to WalletUpdatedSignal, so a handler may leave the
  // signal out.
  void OnWallet() { ++wallets; }
};

class SignalSubscriptionsTest : public testing_support::EngineTest {};

TEST_F(SignalSubscriptionsTest, DestructionEndsEverySubscription) {
  SignalSystem bus;
  Counter counter;
  {
    SignalSubscriptions subscriptions;
    subscriptions.Subscribe<RoomOpenedSignal>(&bus, engine::Bind<&Counter::OnRoom>(&counter));
    subscriptions.Subscribe<WalletUpdatedSignal>(&bus, engine::Bind<&Counter::OnWallet>(&counter));
    bus.Fire(RoomOpenedSignal{});
    bus.Fire(WalletUpdatedSignal{});
    EXPECT_FALSE(subscriptions.Empty());
  }
  // The group is gone but the bus and the counter live on, so a handler left behind would raise a
  // count to 2.
  bus.Fire(RoomOpenedSignal{});
  bus.Fire(WalletUpdatedSignal{});
  EXPECT_EQ(counter.rooms, 1);
  EXPECT_EQ(counter.wallets, 1);
  // The table must still exist once its last handler has left, because the pointer is
  // dereferenced.
  EXPECT_TRUE(bus.TableOf(typeid(RoomOpenedSignal))->empty());
}

TEST_F(SignalSubscriptionsTest, ClearAllowsSubscribingAgain) {
  SignalSystem bus;
  Counter counter;
  SignalSubscriptions subscriptions;
  subscriptions.Subscribe<RoomOpenedSignal>(&bus, engine::Bind<&Counter::OnRoom>(&counter));
  subscriptions.Clear();
  EXPECT_TRUE(subscriptions.Empty());
  // If Clear had left the first handler on the bus, the single Fire below would count 2.
  subscriptions.Subscribe<RoomOpenedSignal>(&bus, engine::Bind<&Counter::OnRoom>(&counter));
  bus.Fire(RoomOpenedSignal{});
  EXPECT_EQ(counter.rooms, 1);
}

TEST_F(SignalSubscriptionsTest, ABusGoneFirstIsNotTouched) {
  Counter counter;
  SignalSubscriptions subscriptions;
  {
    auto bus = std::make_unique<SignalSystem>();
    subscriptions.Subscribe<RoomOpenedSignal>(bus.get(), engine::Bind<&Counter::OnRoom>(&counter));
  }
  // The bus died at the brace above, and the group has to notice that by itself.
  EXPECT_EQ(subscriptions.Bus(), nullptr);
  subscriptions.Clear();  // must not reach the destroyed bus
  EXPECT_TRUE(subscriptions.Empty());
}

TEST_F(SignalSubscriptionsTest, JoiningAnotherBusLeavesOnlyTheOneJoined) {
  SignalSystem first, second;
  Counter counter;
  Counter other;
  // Someone else's subscription on the second bus, with the same handler.
  second.Subscribe<RoomOpenedSignal>(engine::Bind<&Counter::OnRoom>(&other));
  SignalSubscriptions subscriptions;
  subscriptions.Subscribe<RoomOpenedSignal>(&first, engine::Bind<&Counter::OnRoom>(&counter));
  // Joining the second bus ends the subscription on the first, which is why firing there counts
  // nothing.
  subscriptions.Subscribe<RoomOpenedSignal>(&second, engine::Bind<&Counter::OnRoom>(&counter));
  first.Fire(RoomOpenedSignal{});
  EXPECT_EQ(counter.rooms, 0);
  subscriptions.Clear();
  // Both handlers bind the same method, so removal has to compare the bound object too, or `other`
  // would be dropped as well.
  second.Fire(RoomOpenedSignal{});
  EXPECT_EQ(counter.rooms, 0);
  EXPECT_EQ(other.rooms, 1);
}

TEST_F(SignalSubscriptionsTest, NoBusMeansNoSubscription) {
  Counter counter;
  SignalSubscriptions subscriptions;
  subscriptions.Subscribe<RoomOpenedSignal>(nullptr, engine::Bind<&Counter::OnRoom>(&counter));
  EXPECT_TRUE(subscriptions.Empty());
}

}  // namespace

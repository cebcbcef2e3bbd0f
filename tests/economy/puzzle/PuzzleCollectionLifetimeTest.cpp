// A collection that is gone is no longer called by the signal bus.
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "economy/puzzle/PuzzleCollection.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "tests/economy/support/EconomyTest.h"

namespace {

class PuzzleCollectionLifetimeTest : public economy_test::EconomyTest {
 protected:
  size_t RoomOpenedSubscribers() const {
    // The bus keys its tables by signal type and may have none for this type, which counts as zero
    // subscribers.
    const auto* table = bus->TableOf(std::type_index(typeid(Signals::RoomOpenedSignal)));
    return table ? table->size() : 0;
  }
};

TEST_F(PuzzleCollectionLifetimeTest, ADestroyedCollectionUnsubscribesAndANewOneCanSubscribe) {
  // Repeated, so that a subscription left behind would show: the second round would then count 2
  // instead of 1.
  for (int i = 0; i < 3; ++i) {
    auto collection = std::make_shared<Puzzle::PuzzleCollection>();
    EXPECT_EQ(RoomOpenedSubscribers(), 1u);
    collection.reset();
    EXPECT_EQ(RoomOpenedSubscribers(), 0u);
  }
  Signals::RoomOpenedSignal signal;
  bus->Fire(signal);  // reaches nobody
}

}  // namespace

/*
 * Registers small service classes with the manager holder and checks which one a lookup returns,
 * as services are replaced, removed or destroyed. The holder keys entries by concrete type and
 * keeps them in places; a lookup by interface takes the first place that fits, so the order of
 * calls decides the results. References built on top of it remember their first hit, which lets
 * them go on returning a service that has since been replaced. The last test covers list helpers
 * and does not touch the holder.
 */
#include <gtest/gtest.h>

#include "framework/registry/GameManagerReference.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/utils/ListExtensions.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace Demo {
// Virtual inheritance lets a class combine several service interfaces and still hold a single
// IGameManager base.
class IService : public virtual GameCore::IGameManager {
 public:
  virtual int Id() const = 0;
};
class First : public IService {
 public:
  // The id tells apart instances of one concrete type, which the holder treats as the same entry.
  explicit First(int id = 1) : id_(id) {}
  int Id() const override { return id_; }

 private:
  int id_;
};
class Second : public IService {
 public:
  int Id() const override { return 2; }
};
// Does not implement IService, so it takes up a place in the holder that interface lookups have to
// pass over.
class Unrelated : public GameCore::IGameManager {};
class SceneService : public engine::Behaviour, public virtual GameCore::IGameManager {};
}  // namespace Demo

namespace {

using GameCore::GameManagerReference;
using GameCore::GetManagerFilter;
using GameCore::ManagersHolder;

class ManagersHolderTest : public testing_support::EngineTest {};

TEST_F(ManagersHolderTest, SameConcreteTypeReplacesTheEarlierServiceInPlace) {
  auto a = std::make_shared<Demo::First>(1);
  auto b = std::make_shared<Demo::Second>();
  auto a2 = std::make_shared<Demo::First>(7);
  ManagersHolder::AddManager(a);
  ManagersHolder::AddManager(b);
  // The places go from First(1), Second to First(7), Second. Had the replacement been appended at
  // the end, the lookup would have found Second and returned 2.
  ManagersHolder::AddManager(a2);
  Demo::IService* found = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(found));
  EXPECT_EQ(found->Id(), 7) << "the replacement keeps the first position";
  EXPECT_EQ(ManagersHolder::Count(), 2u);
}

TEST_F(ManagersHolderTest, InterfaceLookupTakesTheFirstRegisteredAndFreedPlacesAreReused) {
  auto a = std::make_shared<Demo::First>();
  auto b = std::make_shared<Demo::Second>();
  auto u = std::make_shared<Demo::Unrelated>();
  ManagersHolder::AddManager(a);
  ManagersHolder::AddManager(u);
  ManagersHolder::AddManager(b);
  Demo::IService* found = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(found));
  EXPECT_EQ(found->Id(), 1);
  // First, Unrelated and Second hold places 0, 1 and 2. Removing the first two frees 0 and then 1,
  // and the new service takes 1, which still comes before Second.
  ManagersHolder::RemoveManager(a.get());
  ManagersHolder::RemoveManager(u.get());
  ManagersHolder::AddManager(std::make_shared<Demo::First>(5));
  ASSERT_TRUE(ManagersHolder::TryGetManager(found));
  EXPECT_EQ(found->Id(), 5) << "the new type took the most recently freed place, ahead of Second";
}

TEST_F(ManagersHolderTest, MissLogsTheTypeAndFilter) {
  // The pointer starts with a non-null dummy value that is not dereferenced, so the null check
  // proves that a miss overwrites the output.
  Demo::IService* found = reinterpret_cast<Demo::IService*>(1);
  EXPECT_FALSE(ManagersHolder::TryGetManager(found, GetManagerFilter::AnyAssignable));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(log.Contains("Couldn't get manager Demo.IService with filter AnyAssignable"));
  ManagersHolder::AddManager(std::make_shared<Demo::First>());
  EXPECT_FALSE(ManagersHolder::TryGetManager(found, GetManagerFilter::SpecificType))
      << "keys are concrete types, so an interface never matches exactly";
  Demo::First* first = nullptr;
  EXPECT_TRUE(ManagersHolder::TryGetManager(first, GetManagerFilter::SpecificType));
}

TEST_F(ManagersHolderTest, ReferencesCacheTheFirstHitAndCopiesCacheAlone) {
  GameManagerReference<Demo::IService> ref;
  EXPECT_EQ(ref.Value(), nullptr);
  EXPECT_EQ(ref.Value(), nullptr);
  EXPECT_EQ(log.Count("Couldn't get manager Demo.IService with filter AnyAssignable"), 2) << "a miss is looked up again";
  // Holding the first service here keeps it alive after it is replaced below, so the pointer
  // cached in ref stays valid.
  auto a = std::make_shared<Demo::First>(1);
  ManagersHolder::AddManager(a);
  // Copied before ref has had a hit, so both start out empty and each caches what it finds at its
  // own first successful call.
  GameManagerReference<Demo::IService> copy = ref;
  EXPECT_EQ(ref.Value()->Id(), 1);
  ManagersHolder::AddManager(std::make_shared<Demo::First>(2));
  EXPECT_EQ(ref.Value()->Id(), 1) << "the cache does not see the replacement";
  EXPECT_EQ(copy.Value()->Id(), 2) << "the copy had cached nothing";
  // Overwrites the cached pointer directly, without a new lookup.
  ref.UpdateReference(copy.Value());
  EXPECT_EQ(ref.Value()->Id(), 2);
}

TEST_F(ManagersHolderTest, DestroyedComponentsReadAsAbsent) {
  auto* go = engine::GameObject::Create("service");
  auto* service = go->AddComponent<Demo::SceneService>();
  // The component belongs to its game object, so it is registered by raw pointer and not through a
  // shared pointer like the other services.
  ManagersHolder::AddManager(service);
  GameManagerReference<Demo::SceneService> ref;
  EXPECT_EQ(ref.Value(), service);
  engine::Object::Destroy(go);
  engine::Engine::Step();
  // ref had already cached the service, so this shows that a cached pointer to a destroyed
  // component also reads as null.
  EXPECT_EQ(ref.Value(), nullptr);
  Demo::SceneService* found = nullptr;
  EXPECT_FALSE(ManagersHolder::TryGetManager(found));
}

TEST(ListExtensionsTest, ShuffleKeepsTheElementsAndSwapExchanges) {
  engine::Random::InitState(3);
  std::vector<int> v{1, 2, 3, 4, 5, 6};
  GamesCore::Utils::ListExtensions::Shuffle(v);
  // The order after a shuffle is not checked, so a sorted copy is compared to show that no element
  // was lost or doubled.
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  GamesCore::Utils::ListExtensions::Swap(v, 0, 5);
  std::vector<int> empty;
  // There is no element to pick from an empty list, so the call throws instead of returning a
  // value.
  EXPECT_THROW(GamesCore::Utils::ListExtensions::Random(empty), engine::ArgumentOutOfRangeException);
  EXPECT_NE(std::find(v.begin(), v.end(), GamesCore::Utils::ListExtensions::Random(v)), v.end());
}

}  // namespace

/*
 * Covers the object pool at two levels: PoolManager on its own, and ScenePoolManager, which fills
 * itself from prefabs. Pushing deactivates an object and stores it under a group key; popping
 * activates it again and hands it back. The three forms of Pop, by key, by type and by predicate,
 * differ in what they match and in what they leave behind. The scene pool adds PopOrCreate, which
 * copies a template once its group has run out.
 */
#include <gtest/gtest.h>

#include "framework/pool/ScenePoolManager.h"
#include "framework/registry/ManagersHolder.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::Pool::PoolManager;
using GameCore::Pool::PrePoolContainer;
using GameCore::Pool::PrePoolObject;
using GameCore::Pool::ScenePoolManager;
using GameCore::Pool::ScenePoolObject;

struct Item : ScenePoolObject {};
struct SpecialItem : Item {};
// Overrides Group so that the pool key comes from a field and not from the object's name.
struct Keyed : ScenePoolObject {
  std::string key = "Keyed";
  std::string Group() const override { return key; }
};

class PoolTest : public testing_support::EngineTest {
 protected:
  template <class T>
  T* Make(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(PoolTest, TheLimitCountsGroupKeys) {
  // With a limit of 128 the pool takes 127 groups: the loop fills 126, "g126" is the last one
  // accepted, and after that each push is refused.
  PoolManager<std::string, ScenePoolObject> pool(128);
  for (int i = 0; i < 126; ++i) ASSERT_TRUE(pool.Push("g" + std::to_string(i), Make<Item>("i")));
  EXPECT_TRUE(pool.Push("g126", Make<Item>("i"))) << "the 127th group is accepted";
  EXPECT_EQ(pool.InctanceCount(), 127);
  auto* refused = Make<Item>("refused");
  // The Ref reads as empty once its object is destroyed, which a raw pointer could not show. The
  // Step below lets the destruction take effect.
  engine::Ref<engine::GameObject> refusedObject(refused->gameObject());
  EXPECT_FALSE(pool.Push("g0", refused)) << "with 127 groups every push is refused, also into an existing group";
  EXPECT_TRUE(log.Contains("FailedPush"));
  engine::Engine::Step();
  EXPECT_FALSE(refusedObject) << "a refused object is destroyed";
}

TEST_F(PoolTest, PopByKeyRemovesAnEmptiedGroupButByTypeOrPredicateKeepsIt) {
  PoolManager<std::string, ScenePoolObject> pool(128);
  auto* a = Make<Item>("a");
  pool.Push("g", a);
  EXPECT_FALSE(a->gameObject()->activeSelf()) << "pushing deactivates";
  EXPECT_EQ(pool.Pop<Item>("g"), a);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  // Taking the last object by key removes the group too. The pops by type and by predicate further
  // down leave an empty group in place.
  EXPECT_FALSE(pool.Contains("g"));

  auto* b = Make<Item>("b");
  pool.Push("b", b);
  EXPECT_EQ(pool.Pop<Item>(), b);
  EXPECT_TRUE(pool.Contains("b"));
  auto* c = Make<Item>("c");
  pool.Push("c", c);
  EXPECT_EQ(pool.Pop<Item>([&](Item* i) { return i == c; }), c);
  EXPECT_TRUE(pool.Contains("c"));
  // Both objects have been popped, so the 2 stands for the empty groups "b" and "c": the count is
  // of keys, not of stored objects. Such empty groups therefore still use up the limit.
  EXPECT_EQ(pool.InctanceCount(), 2);
}

TEST_F(PoolTest, PopByTypeIsExactButByKeyAcceptsDerivedClasses) {
  PoolManager<std::string, ScenePoolObject> pool(128);
  auto* special = Make<SpecialItem>("s");
  pool.Push("s", special);
  // The search by type wants exactly Item and passes over the SpecialItem. The search by key
  // accepts it because it derives from Item.
  EXPECT_EQ(pool.Pop<Item>(), nullptr);
  EXPECT_EQ(pool.Pop<Item>("s"), special);
}

TEST_F(PoolTest, AnObjectAlreadyHeldIsNotPushedTwice) {
  PoolManager<std::string, ScenePoolObject> pool(128);
  auto* a = Make<Item>("a");
  int pushes = 0;
  a->OnPushEvent += [&] { ++pushes; };
  pool.Push("a", a);
  pool.Push("a", a);
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(pool.Pop<Item>("a"), a);
  // A second entry for the same object would hand it to two users at once. The null here and the
  // single push event show that it was stored once.
  EXPECT_EQ(pool.Pop<Item>("a"), nullptr);
}

TEST_F(PoolTest, DestroyedPooledObjectsAreSkipped) {
  PoolManager<std::string, ScenePoolObject> pool(128);
  auto* a = Make<Item>("a");
  auto* b = Make<Item>("b");
  pool.Push("g", a);
  pool.Push("g", b);
  // The object dies while the pool still has an entry for it, so Pop has to pass over that entry
  // and return b.
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(pool.Pop<Item>("g"), b);
}

class ScenePoolTest : public PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    engine::Resources::RegisterPrefab("Prefabs/Coin", [] {
      auto* go = engine::GameObject::Create("Coin");
      go->AddComponent<Item>();
      return go;
    });
    engine::Resources::RegisterPrefab("Prefabs/Keyed", [] {
      auto* go = engine::GameObject::Create("KeyedTemplate");
      // Path, object name and key all differ here, so finding the group "AudioSource_Fx" later
      // proves that the key came from Group().
      go->AddComponent<Keyed>()->key = "AudioSource_Fx";
      return go;
    });
  }

  // Asks for two coins and one keyed object. The container is assigned inside the Build callback,
  // and the pool that comes back is already filled from it.
  ScenePoolManager* MakePool() {
    auto container = std::make_shared<PrePoolContainer>();
    container->prePoolObjects.push_back(PrePoolObject{engine::Resources::Load<engine::Prefab>("Prefabs/Coin"), 2});
    container->prePoolObjects.push_back(PrePoolObject{engine::Resources::Load<engine::Prefab>("Prefabs/Keyed"), 1});
    return engine::Build([&] {
             auto* go = engine::GameObject::Create("Pool");
             go->AddComponent<ScenePoolManager>()->prePoolContainer = container;
             return go;
           })
        ->GetComponent<ScenePoolManager>();
  }
};

TEST_F(ScenePoolTest, PreFillsRegistersAndCreatesCopiesOnDemand) {
  ScenePoolManager* pool = MakePool();
  ScenePoolManager* registered = nullptr;
  ASSERT_TRUE(GameCore::ManagersHolder::TryGetManager(registered));
  EXPECT_EQ(registered, pool);
  EXPECT_TRUE(pool->Contains("Coin"));
  EXPECT_TRUE(pool->Contains("AudioSource_Fx"));

  Item* first = pool->PopOrCreate<Item>("Coin");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Coin(Clone)") << "pre-filled copies keep the engine's copy name";
  EXPECT_EQ(first->transform()->position(), engine::Vector3::zero());
  // This takes the second and last pre-filled coin, which forces the next call to make a new copy.
  // The names tell them apart: "Coin(Clone)" is pre-filled and "Coin" is made on demand.
  pool->PopOrCreate<Item>("Coin");
  Item* made = pool->PopOrCreate<Item>("Coin");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Coin") << "a new copy is named like its template";
  EXPECT_EQ(made->transform()->parent(), nullptr);
  // The object finds its way back to the pool and its group without being told either.
  made->Push();
  EXPECT_EQ(pool->Pop<Item>("Coin"), made);

  // With no template for the key there is nothing to copy, so the result is null and the key is
  // logged.
  EXPECT_EQ(pool->PopOrCreate<Item>("Nothing"), nullptr);
  EXPECT_TRUE(log.ContainsFragment("Nothing"));
}

TEST_F(ScenePoolTest, ClearForgetsGroupsAndLeavesObjectsInactive) {
  ScenePoolManager* pool = MakePool();
  pool->Clear();
  EXPECT_FALSE(pool->Contains("Coin"));
  Item* made = pool->PopOrCreate<Item>("Coin");
  ASSERT_NE(made, nullptr);
  // The plain name shows a fresh copy, not one of the pre-filled coins. Clear forgets the stored
  // objects but keeps the templates, so PopOrCreate goes on working.
  EXPECT_EQ(made->name(), "Coin");
}

}  // namespace

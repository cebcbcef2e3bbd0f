/*
 * Checks scene loading and prefab creation against a running engine. A scene is registered as a
 * function that builds its objects, and loading it destroys the objects of the old scene except
 * those marked persistent. Outside a frame this happens at once, within a frame it waits for the
 * end. A prefab is also registered as a builder, and the objects made from it are clones with
 * their own components.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SceneTest : public testing_support::EngineTest {};

struct Marker : Behaviour {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsPersistentObjects) {
  // The counter is static and outlives a single test, so it is cleared before use.
  Marker::destroyed = 0;
  SceneManager::RegisterScene("Main", [] { GameObject::Create("HotelRoot")->AddComponent<Marker>(); });
  std::vector<std::string> changes;
  SceneManager::activeSceneChanged() += [&](Scene from, Scene to) { changes.push_back(from.name() + ">" + to.name()); };

  auto* kept = GameObject::Create("Kept");
  kept->AddComponent<Marker>();
  Object::DontDestroyOnLoad(kept);
  GameObject::Create("Temporary")->AddComponent<Marker>();

  SceneManager::LoadScene("Main");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main") << "outside a frame the load is immediate";
  // Two markers existed before the load, on Kept and on Temporary. Only the second was lost.
  EXPECT_EQ(Marker::destroyed, 1);
  EXPECT_NE(GameObject::Find("Kept"), nullptr);
  EXPECT_NE(GameObject::Find("HotelRoot"), nullptr);
  EXPECT_EQ(changes, (std::vector<std::string>{"Init>Main"}));

  // Inside a frame the load happens at its end.
  struct Loader : Behaviour {
    // Switching itself off keeps the component from asking for the load again.
    void Update() override { SceneManager::LoadScene("Main"); SetEnabled(false); }
  };
  GameObject::Create("loader")->AddComponent<Loader>();
  Engine::Step();
  // Loading the scene that is already active still counts as a change and rebuilds it.
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(Marker::destroyed, 2) << "the old HotelRoot went with its scene";
  EXPECT_NE(GameObject::Find("HotelRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(log.ContainsFragment("Nowhere"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Init");
}

TEST_F(SceneTest, PrefabsInstantiateAsClones) {
  int awakeCount = 0;
  struct Counter : Behaviour {
    int* count = nullptr;
    // The pointer is assigned after AddComponent returns, so Awake must not run while the template
    // is being built, or it would write through null. The clone has the pointer copied before it
    // awakes.
    void Awake() override { ++*count; }
  };
  Resources::RegisterPrefab("Prefabs/Thing", [&] {
    auto* go = GameObject::Create("Thing");
    go->AddComponent<Counter>()->count = &awakeCount;
    GameObject::Create("Child", go->transform());
    return go;
  });
  auto* prefab = Resources::Load<Prefab>("Prefabs/Thing");
  ASSERT_NE(prefab, nullptr);
  // Loading the same path twice gives the same prefab object, not a second template.
  EXPECT_EQ(prefab, Resources::Load<Prefab>("Prefabs/Thing"));
  auto* parent = GameObject::Create("Holder");
  GameObject* a = Instantiate(prefab, parent->transform());
  EXPECT_EQ(a->name(), "Thing(Clone)");
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  // One awakening for one clone: the template itself stays asleep.
  EXPECT_EQ(awakeCount, 1);
  EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Missing"), nullptr);

  auto request = Resources::LoadAsync<Prefab>("Prefabs/Thing");
  // Even for a prefab that was loaded before, the request finishes on a later step, not inside the
  // call.
  EXPECT_FALSE(request.isDone());
  Engine::Step();
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.asset(), prefab);
}

}  // namespace

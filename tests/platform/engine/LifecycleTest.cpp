/*
 * Checks when the engine calls a behaviour's hooks and how objects, handles and transforms react
 * to activation, parenting and destruction. Test behaviours append a line to the shared journal
 * from their hooks, and the tests compare that journal with the expected order after each action.
 * Some hooks run inside the triggering call, such as Awake on AddComponent, while Start, the
 * updates and deferred destruction need Engine::Step. The journal is global, so the fixture
 * empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

class Probe : public Behaviour {
 public:
  // Can be changed only after AddComponent has returned, so on an active object Awake and OnEnable
  // are already journalled under the default tag.
  std::string tag = "probe";
  bool throwInUpdate = false;

 protected:
  void Awake() override { journal.push_back(tag + ".Awake"); }
  void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
  void Start() override { journal.push_back(tag + ".Start"); }
  void Update() override {
    // Recorded before the throw, so a failing Update still leaves its entry.
    journal.push_back(tag + ".Update");
    if (throwInUpdate) throw std::runtime_error("boom in update");
  }
  void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override { journal.push_back(tag + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { journal.push_back(tag + ".Quit"); }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  // The base set-up goes first, so the journal starts empty even if hooks ran during it.
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
};

TEST_F(LifecycleTest, HooksRunInTheEngineOrder) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  // The object is active, so both hooks run inside AddComponent; Start waits for the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  Engine::Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update",
                                               "probe.LateUpdate"}));
  journal.clear();
  Object::Destroy(go);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  Engine::Step();
  // An object marked for destruction still gets its updates in that frame. OnDisable and OnDestroy
  // follow after LateUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Update", "probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy"}));
}

// Behaviours that define some per-frame hooks and not others.
class StartsOnly : public Behaviour {
 protected:
  void Start() override { journal.push_back("quiet.Start"); }
};
class Updates : public Behaviour {
 public:
  // AddComponent passes its arguments on to this constructor, which lets a test name two instances
  // of one type.
  explicit Updates(std::string t = "updates") : tag(std::move(t)) {}
  void Update() override { journal.push_back(tag + ".Update"); }
  std::string tag;
};
class UpdatesOutOfSight : public Behaviour {
 private:
  // Private on purpose of the check: the hook has to be found and called whatever its access
  // level.
  void Update() override { journal.push_back("hidden.Update"); }
};
// Defines no Update of its own; the one it inherits must still put it on the update list.
class InheritsUpdate : public Updates {
 public:
  InheritsUpdate() : Updates("inherited") {}
};
class LateOnly : public Behaviour {
 public:
  void LateUpdate() override { journal.push_back("late.LateUpdate"); }
};

TEST_F(LifecycleTest, OnlyTheHooksABehaviourDefinesAreCalledEachFrame) {
  auto* go = GameObject::Create("a");
  auto* first = go->AddComponent<Updates>("first");
  auto* quiet = go->AddComponent<StartsOnly>();
  auto* hidden = go->AddComponent<UpdatesOutOfSight>();
  auto* inherited = go->AddComponent<InheritsUpdate>();
  auto* late = go->AddComponent<LateOnly>();
  auto* second = go->AddComponent<Updates>("second");
  const World& world = World::Get();
  // Four of the six components have an Update, listed in the order they were added. StartsOnly and
  // LateOnly are left out, so the frame loop makes no empty calls to them.
  EXPECT_EQ(world.Updaters(), (std::vector<Behaviour*>{first, hidden, inherited, second}));
  EXPECT_EQ(world.LateUpdaters(), (std::vector<Behaviour*>{late}));
  EXPECT_EQ(world.Behaviours().size(), 6u) << "every behaviour still hears pause and quit";
  Engine::Step();
  // Start runs ahead of the whole update pass: "quiet.Start" comes before "first.Update" although
  // that component was added second.
  EXPECT_EQ(journal, (std::vector<std::string>{"quiet.Start", "first.Update", "hidden.Update", "inherited.Update",
                                               "second.Update", "late.LateUpdate"}));
  // Removed in the middle of a frame: the others keep their turn and order.
  journal.clear();
  Object::Destroy(hidden);
  Object::Destroy(quiet);
  // This step completes the destruction and may still journal hidden's last Update, so the journal
  // is cleared before the step that is checked.
  Engine::Step();
  journal.clear();
  Engine::Step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"first.Update", "inherited.Update", "second.Update", "late.LateUpdate"}));
  EXPECT_EQ(world.Updaters(), (std::vector<Behaviour*>{first, inherited, second}));
  // Disabling takes effect in the next frame's calls without the component being destroyed.
  second->SetEnabled(false);
  journal.clear();
  Engine::Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "inherited.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>();
  // The child's own flag stays on, but an inactive parent makes it inactive in the hierarchy, and
  // that is what holds back Awake.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Engine::Step();
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  // Activating the parent wakes the child within the call, with no step in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(journal.back(), "probe.OnDisable");
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
  auto* go = GameObject::Create("a");
  // Build holds back the wake-up until the builder returns. Without it, AddComponent on this
  // active object would run OnEnable before SetEnabled(false) could prevent it.
  Build([&] {
    auto* p = go->AddComponent<Probe>();
    p->SetEnabled(false);
    return go;
  });
  // Awake depends on the object being active, not on the component being enabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake"}));
  Engine::Step();
  EXPECT_EQ(journal.size(), 1u);
  go->GetComponent<Probe>()->SetEnabled(true);
  Engine::Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update",
                                               "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, BuiltObjectsWakeAfterTheBuilderSetTheirFields) {
  std::string seenInAwake;
  struct Reader : Behaviour {
    std::string value;
    // Has no initial value, so it must be set before Awake writes through it; the delayed wake-up
    // in Build makes that possible.
    std::string* seen;
    void Awake() override { *seen = value; }
  };
  Build([&] {
    auto* go = GameObject::Create("built");
    auto* r = go->AddComponent<Reader>();
    r->seen = &seenInAwake;
    r->value = "configured";
    return go;
  });
  EXPECT_EQ(seenInAwake, "configured");
}

TEST_F(LifecycleTest, ExceptionsInHooksAreLoggedAndContained) {
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  p->throwInUpdate = true;
  auto* other = GameObject::Create("b")->AddComponent<Probe>();
  // Set after AddComponent, so the tag is in place for the update that is looked up below.
  other->tag = "other";
  Engine::Step();
  EXPECT_TRUE(log.Contains("boom in update"));
  // The throwing probe was added first, so finding this entry shows that the update pass went on
  // after the exception.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "other.Update"), journal.end());
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndExpiresHandles) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  auto* probe = child->AddComponent<Probe>();
  Ref<Probe> ref(probe);
  Ref<GameObject> childRef(child);
  Object::Destroy(parent);
  // Destruction is deferred, so the handle stays valid until the frame ends. After the step the
  // raw pointers dangle, and only the Ref handles may be tested.
  EXPECT_TRUE(ref);
  Engine::Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal.back(), "probe.OnDestroy");
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveBehaviours) {
  GameObject::Create("a")->AddComponent<Probe>();
  journal.clear();
  Application::SetPaused(true);
  // Repeating the current state raises no hook, so a single Pause is expected.
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Pause", "probe.Resume"}));
  journal.clear();
  Engine::Shutdown();
  // Quit is announced while the behaviours still exist; they are destroyed afterwards.
  EXPECT_EQ(journal.front(), "probe.Quit");
  EXPECT_EQ(journal.back(), "probe.OnDestroy");
}

TEST_F(LifecycleTest, FindByPathAndComponentLookups) {
  auto* canvas = GameObject::Create("Canvas");
  auto* panel = GameObject::Create("Panel", canvas->transform());
  auto* button = GameObject::Create("Button", panel->transform());
  button->AddComponent<Probe>();
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
  // A leading slash starts at the root, while the bare name below also finds a nested object.
  EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
  EXPECT_NE(canvas->GetComponentInChildren<Probe>(), nullptr);
  // The search begins at the object itself, so the button's own Transform is returned and not the
  // panel's.
  EXPECT_EQ(button->transform()->GetComponentInParent<Transform>(), button->transform());
  // The button is inactive only through its parent, yet Find no longer sees it. The component
  // search skips it too, unless true asks for inactive objects as well.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), nullptr);
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(LifecycleTest, TransformsComposeWithTheirParents) {
  auto* parent = GameObject::Create("p");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("c", parent->transform());
  child->transform()->SetLocalPosition({1, 1, 0});
  // The child's local position is scaled and then shifted by the parent: 10 + 2 * 1 = 12 and 0 + 2
  // * 1 = 2.
  EXPECT_EQ(child->transform()->position(), Vector3(12, 2, 0));
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(child->transform()->position(), Vector3(12, 2, 0)) << "world position stays";
  // With false the local numbers are kept, not the world position, so (12, 2, 0) is now measured
  // in the parent's space.
  child->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(child->transform()->localPosition(), Vector3(12, 2, 0));
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), a quarter turn about z
  // makes it (0, 2, 0), and adding the position gives (10, 2, 0).
  EXPECT_EQ(parent->transform()->TransformPoint({1, 0, 0}), Vector3(10, 2, 0));
}

TEST(QuaternionTest, EulerRoundTrips) {
  for (Vector3 e : {Vector3(0, 0, 90), Vector3(30, 45, 60), Vector3(10, 350, 200), Vector3(0, 180, 0)}) {
    const Vector3 back = Quaternion::Euler(e).eulerAngles();
    // Rotations are compared, not angles, because different triples can describe the same turn:
    // (0, 180, 0) equals (180, 0, 180).
    EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.ToString() << " -> " << back.ToString();
  }
  EXPECT_NEAR(Quaternion::Euler(0, 0, 90).eulerAngles().z, 90, 1e-3);
}

}  // namespace

#pragma once
// The engine's store of game objects and the lifecycle rules that apply to
// them: ownership, activation, enabling, destruction and scene membership.
// Internal to the engine; the game uses GameObject, Behaviour and SceneManager.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

class World {
 public:
  static World& Get();

  GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  void Reparent(GameObject* object, Transform* parent);
  int RootIndex(const GameObject* object) const;
  void SetRootIndex(GameObject* object, int index);
  // `update`, `lateUpdate`: the component's class defines that hook; the
  // frame calls only those that do.
  void OnComponentAttached(Component* component, bool update, bool lateUpdate);
  void SetActive(GameObject* object, bool active);
  void SetEnabled(Behaviour* behaviour, bool enabled);
  void RequestDestroy(Object* object, float delaySeconds);
  void DestroyGameObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // Objects created between BeginBuild and EndBuild wake together at EndBuild,
  // after the builder has set their fields, as instances of a template do.
  void BeginBuild();
  void EndBuild();
  bool IsBuilding() const { return buildDepth_ > 0; }

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void EndOfFrame();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Scenes.
  void RegisterScene(const std::string& name, SceneManager::Builder builder);
  bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
  void RequestSceneLoad(const std::string& name, bool inFrame);
  bool IsSceneLoadPending() const { return !pendingScene_.empty(); }
  Scene ActiveScene() const;
  Scene SceneByHandle(int handle) const;
  bool IsSceneLoaded(int handle) const;
  std::vector<GameObject*> Roots(int handle) const;
  std::vector<GameObject*> AllRoots() const;
  Event<Scene, Scene> activeSceneChanged;
  Event<Scene> sceneLoaded;

  size_t ObjectCount() const { return objects_.size(); }
  const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }
  // The behaviours each frame's Update and LateUpdate reach.
  const std::vector<Behaviour*>& Updaters() const { return updaters_; }
  const std::vector<Behaviour*>& LateUpdaters() const { return lateUpdaters_; }

  // Destroys every object and forgets every scene but a fresh empty one.
  void Clear();

 private:
  struct SceneData {
    Scene scene;
    std::vector<GameObject*> roots;
  };

  World();
  void ApplyActive(GameObject* object, bool active);
  void Activate(Behaviour* behaviour);
  void Deactivate(Behaviour* behaviour);
  void QueueStart(Behaviour* behaviour);
  void Unregister(Behaviour* behaviour);
  void Subtree(GameObject* object, std::vector<Ref<GameObject>>& out) const;
  SceneData* FindScene(int handle);
  const SceneData* FindScene(int handle) const;
  void RemoveRoot(GameObject* object);
  void AddRoot(GameObject* object, SceneData& scene);
  void SetSceneRecursive(GameObject* object, int handle);
  void LoadPendingScene();
  SceneData& NewScene(const std::string& name);

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  // Every behaviour, and those to call each frame, in the order they were
  // added; a removed one leaves a null until the end of the frame.
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  bool behavioursHaveHoles_ = false;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<Object>> destroyQueue_;
  struct Delayed {
    double due;
    Ref<Object> object;
  };
  std::vector<Delayed> delayedDestroys_;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> built_;

  std::vector<std::unique_ptr<SceneData>> scenes_;
  int activeScene_ = 0;
  int persistentScene_ = 0;
  int nextSceneHandle_ = 1;
  std::unordered_map<std::string, SceneManager::Builder> sceneBuilders_;
  std::string pendingScene_;
};

}  // namespace engine

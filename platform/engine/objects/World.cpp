/*
 * Owns the game objects and drives their lives: hierarchy, activation hooks, frame phases, queued
 * destruction and scene loads. Behaviours sit in flat lists by the hooks they define; destroying
 * one leaves a null hole, so running loops keep their indices, and EndOfFrame closes the holes.
 * Hooks can call back into this class at nearly any point, which is why flags are set before a
 * hook runs and why lists are copied as weak handles and checked again. Queued destroys and a
 * scene requested during a frame take effect in EndOfFrame.
 */
#include "platform/engine/objects/World.h"

#include <algorithm>
#include <exception>

#include "platform/engine/async/RoutineScheduler.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

namespace engine {
namespace {

// Every hook the engine calls is guarded: an exception is logged and contained.
template <class F>
void Guard(F&& f) {
  // Containing the exception lets the calling loop go on to the next behaviour.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Error("Unknown exception in an engine callback");
  }
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

World::World() { activeScene_ = NewScene("Init").scene.handle(); }

World::SceneData& World::NewScene(const std::string& name) {
  auto data = std::make_unique<SceneData>();
  data->scene = Scene(name, nextSceneHandle_++);
  // Scenes are held by pointer, so the returned reference stays valid when the list grows, for
  // instance when a builder creates the persistent scene.
  scenes_.push_back(std::move(data));
  return *scenes_.back();
}

World::SceneData* World::FindScene(int handle) {
  for (auto& s : scenes_)
    if (s->scene.handle() == handle) return s.get();
  return nullptr;
}

const World::SceneData* World::FindScene(int handle) const {
  for (auto& s : scenes_)
    if (s->scene.handle() == handle) return s.get();
  return nullptr;
}

// ---- creation and hierarchy ----

GameObject* World::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* go = owned.get();
  go->SetName(std::move(name));
  // Ownership moves to the map, keyed by the raw pointer; erasing that key is what frees the
  // object.
  objects_.emplace(go, std::move(owned));
  transform->gameObject_ = go;
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->sceneHandle_ = parent->gameObject()->sceneHandle_;
    // The flag is copied without running hooks, as the new object has no behaviours yet.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    go->transform_->OnTransformParentChanged(false);
  } else {
    AddRoot(go, *FindScene(activeScene_));
  }
  // Remembered so that EndBuild can wake it once the outermost build closes.
  if (buildDepth_ > 0) built_.emplace_back(go);
  return go;
}

void World::AddRoot(GameObject* object, SceneData& scene) {
  scene.roots.push_back(object);
  SetSceneRecursive(object, scene.scene.handle());
}

void World::RemoveRoot(GameObject* object) {
  if (auto* scene = FindScene(object->sceneHandle_)) std::erase(scene->roots, object);
}

void World::SetSceneRecursive(GameObject* object, int handle) {
  object->sceneHandle_ = handle;
  for (Transform* child : object->transform_->children_) SetSceneRecursive(child->gameObject(), handle);
}

void World::Reparent(GameObject* object, Transform* parent) {
  Transform* t = object->transform_;
  // The old place is left first, while sceneHandle_ still names the scene whose root list holds
  // the object.
  if (t->parent_) t->Detach();
  else RemoveRoot(object);
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
    SetSceneRecursive(object, parent->gameObject()->sceneHandle_);
  } else {
    // An object that becomes a root stays in its own scene; the active scene takes it only when
    // that scene is gone or the handle is 0.
    auto* scene = FindScene(object->sceneHandle_);
    if (!scene || object->sceneHandle_ == 0) scene = FindScene(activeScene_);
    AddRoot(object, *scene);
  }
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  // Runs after relinking, so hooks see the new parent; nothing happens if the effective state is
  // unchanged.
  ApplyActive(object, parentActive && object->activeSelf_);
}

int World::RootIndex(const GameObject* object) const {
  if (auto* scene = FindScene(object->sceneHandle_)) {
    auto it = std::find(scene->roots.begin(), scene->roots.end(), object);
    if (it != scene->roots.end()) return static_cast<int>(it - scene->roots.begin());
  }
  return 0;
}

void World::SetRootIndex(GameObject* object, int index) {
  auto* scene = FindScene(object->sceneHandle_);
  if (!scene) return;
  std::erase(scene->roots, object);
  index = std::clamp(index, 0, static_cast<int>(scene->roots.size()));
  scene->roots.insert(scene->roots.begin() + index, object);
}

void World::DontDestroyOnLoad(GameObject* object) {
  // The whole hierarchy moves with its root. A scene load destroys just the active scene's roots,
  // so objects in the persistent scene outlive it.
  GameObject* root = object->transform_->root()->gameObject();
  if (!persistentScene_) persistentScene_ = NewScene("DontDestroyOnLoad").scene.handle();
  if (root->sceneHandle_ == persistentScene_) return;
  // Must precede AddRoot, which overwrites the handle that RemoveRoot looks the scene up by.
  RemoveRoot(root);
  AddRoot(root, *FindScene(persistentScene_));
}

// ---- components and activation ----

void World::OnComponentAttached(Component* component, bool update, bool lateUpdate) {
  auto* b = dynamic_cast<Behaviour*>(component);
  if (!b) return;
  // The slot is the behaviour's index in the list, which lets Unregister find it without a search.
  b->updateSlot_ = behaviours_.size();
  behaviours_.push_back(b);
  if (update) {
    b->updaterSlot_ = updaters_.size();
    updaters_.push_back(b);
  }
  if (lateUpdate) {
    b->lateUpdaterSlot_ = lateUpdaters_.size();
    lateUpdaters_.push_back(b);
  }
  if (buildDepth_ > 0) {
    // Wakes with the rest of the build (an object made earlier may get components now).
    if (built_.empty() || built_.back().get() != component->gameObject()) built_.emplace_back(component->gameObject());
    return;
  }
  // On an inactive object the behaviour waits, and ApplyActive wakes it later.
  if (component->gameObject()->activeInHierarchy_) Activate(b);
}

void World::Activate(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (!b->awoken_) {
    // Set before the call so that a nested activation cannot run Awake twice. Awake runs even on a
    // disabled behaviour.
    b->awoken_ = true;
    Guard([&] { b->Awake(); });
  }
  // Awake can request destruction or switch the behaviour or its object off, so OnEnable is
  // decided from the state after it.
  if (!b->IsAlive() || b->IsBeingDestroyed()) return;
  if (b->enabled_ && !b->enableNotified_ && go->activeInHierarchy_) {
    b->enableNotified_ = true;
    Guard([&] { b->OnEnable(); });
    QueueStart(b);
  }
}

void World::Deactivate(Behaviour* b) {
  // Pairs the hooks: OnDisable runs only after an OnEnable, and clearing the flag first stops a
  // nested call from repeating it.
  if (b->enableNotified_) {
    b->enableNotified_ = false;
    Guard([&] { b->OnDisable(); });
  }
}

void World::QueueStart(Behaviour* b) {
  if (b->started_ || b->startQueued_) return;
  b->startQueued_ = true;
  pendingStarts_.emplace_back(b);
}

void World::SetActive(GameObject* object, bool active) {
  if (object->activeSelf_ == active) return;
  object->activeSelf_ = active;
  Transform* parent = object->transform_->parent_;
  // Activating an object under an inactive parent changes activeSelf_ alone; the effective state
  // stays false until the parent turns active.
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  ApplyActive(object, parentActive && active);
}

void World::ApplyActive(GameObject* object, bool active) {
  if (object->activeInHierarchy_ == active) return;
  object->activeInHierarchy_ = active;
  // While a build is open, activating only sets flags here and EndBuild wakes the objects it
  // recorded; deactivating still runs its hooks at once.
  if (buildDepth_ == 0 || !active) {
    // Snapshot: hooks may add or remove components.
    std::vector<Ref<Behaviour>> list;
    for (auto& c : object->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto& ref : list) {
      Behaviour* b = ref.get();
      if (!b || b->IsBeingDestroyed()) continue;
      if (active) {
        // A hook earlier in this loop may have switched the object off again.
        if (object->activeInHierarchy_) Activate(b);
      } else {
        Deactivate(b);
        // Routines stop when the object is deactivated; SetEnabled(false) uses Deactivate alone
        // and leaves them running.
        RoutineScheduler::Get().StopAll(b);
      }
    }
  }
  // Copied because hooks can re-parent children during the walk.
  const std::vector<Transform*> children = object->transform_->children_;
  for (Transform* child : children) {
    GameObject* c = child->gameObject();
    // Passes the current state rather than `active`, which a hook may have reversed. Children
    // switched off themselves are already inactive and need no visit.
    if (c->activeSelf_) ApplyActive(c, object->activeInHierarchy_);
  }
}

void World::SetEnabled(Behaviour* b, bool enabled) {
  if (b->enabled_ == enabled) return;
  b->enabled_ = enabled;
  // Here only the flag changes; Activate reads it when the object wakes.
  if (!b->awoken_ || !b->gameObject()->activeInHierarchy_) return;
  if (enabled) {
    if (!b->enableNotified_) {
      b->enableNotified_ = true;
      Guard([&] { b->OnEnable(); });
      QueueStart(b);
    }
  } else {
    Deactivate(b);
  }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Builds nest, and only the outermost end wakes anything.
  if (--buildDepth_ > 0) return;
  // Taken out first, so a build opened by a hook below fills a fresh list.
  auto built = std::move(built_);
  built_.clear();
  for (auto& ref : built) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy_ || go->IsBeingDestroyed()) continue;
    std::vector<Ref<Behaviour>> list;
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    // Objects wake in recorded order, and each behaviour gets Awake and OnEnable before the next
    // one is touched.
    for (auto& b : list)
      if (b && go->activeInHierarchy_ && !b->IsBeingDestroyed()) Activate(b.get());
  }
}

// ---- frame phases ----

void World::RunStarts() {
  // The size is read on each turn, so behaviours queued by a Start still get theirs in this pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i].get();
    if (!b) continue;
    // Cleared before the checks below: a behaviour disabled since it was queued is dropped now and
    // can be queued again when enabled.
    b->startQueued_ = false;
    if (b->started_ || !b->enableNotified_ || b->IsBeingDestroyed()) continue;
    b->started_ = true;
    Guard([&] { b->Start(); });
  }
  pendingStarts_.clear();
}

void World::RunUpdates() {
  RunStarts();
  // Behaviours added by an Update are appended and reached, but started_ is still false, so their
  // first Update comes after the next RunStarts.
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Behaviour* b = updaters_[i];
    if (b && b->started_ && b->enableNotified_) Guard([&] { b->Update(); });
  }
}

void World::RunLateUpdates() {
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Behaviour* b = lateUpdaters_[i];
    if (b && b->started_ && b->enableNotified_) Guard([&] { b->LateUpdate(); });
  }
}

void World::BroadcastPause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // Disabled behaviours are notified too, as long as they are awake and their object is active.
    if (b && b->awoken_ && b->gameObject()->activeInHierarchy_) Guard([&] { b->OnApplicationPause(paused); });
  }
}

void World::BroadcastQuit() {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->awoken_ && b->gameObject()->activeInHierarchy_) Guard([&] { b->OnApplicationQuit(); });
  }
}

void World::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    const double now = Time::timeAsDouble();
    // Live entries not yet due move to the front and stay. With now at 10, an entry due at 12 is
    // kept, while one due at 9 or with a dead object is taken out.
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [&](const Delayed& d) { return d.due > now && d.object; });
    std::vector<Delayed> ready(due, delayedDestroys_.end());
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : ready)
      if (Object* o = d.object.get()) RequestDestroy(o, 0);
  }
  // OnDestroy hooks can queue further destroys, so the queue is drained until empty and those
  // objects go in the same frame.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
      if (Object* o = ref.get()) o->DestroyNow();
  }
  if (behavioursHaveHoles_) {
    std::erase(behaviours_, nullptr);
    // Closing holes shifts entries, so slots are renumbered or Unregister would miss them: [A,
    // null, C] becomes [A, C] and C's slot goes from 2 to 1.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateSlot_ = i;
    std::erase(updaters_, nullptr);
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updaterSlot_ = i;
    std::erase(lateUpdaters_, nullptr);
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateUpdaterSlot_ = i;
    behavioursHaveHoles_ = false;
  }
  // Comes last, after this frame's queued destroys have run in the old scene.
  if (!pendingScene_.empty()) LoadPendingScene();
}

// ---- destruction ----

void World::RequestDestroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (delaySeconds > 0) {
    // A delayed request leaves destroyRequested_ unset, so the object does not count as being
    // destroyed until it is due.
    delayedDestroys_.push_back({Time::timeAsDouble() + delaySeconds, Ref<Object>(object)});
    return;
  }
  // Keeps an object from being queued twice.
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.emplace_back(object);
}

void World::Subtree(GameObject* object, std::vector<Ref<GameObject>>& out) const {
  // Parents are listed before their children; DestroyGameObjectNow walks the list backwards to
  // free children first.
  out.emplace_back(object);
  for (Transform* child : object->transform_->children_) Subtree(child->gameObject(), out);
}

void World::Unregister(Behaviour* b) {
  RoutineScheduler::Get().ForgetOwner(b);
  const auto forget = [&](std::vector<Behaviour*>& list, size_t& slot) {
    // A behaviour absent from a list has the largest size_t as its slot and fails the bounds
    // check. The entry is nulled, not erased, because a frame loop may be walking the list.
    if (slot < list.size() && list[slot] == b) {
      list[slot] = nullptr;
      behavioursHaveHoles_ = true;
    }
    slot = static_cast<size_t>(-1);
  };
  forget(behaviours_, b->updateSlot_);
  forget(updaters_, b->updaterSlot_);
  forget(lateUpdaters_, b->lateUpdaterSlot_);
}

void World::DestroyGameObjectNow(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  object->destroyRequested_ = true;
  // Weak handles, since the hooks below can destroy parts of the subtree themselves.
  std::vector<Ref<GameObject>> subtree;
  Subtree(object, subtree);
  auto behavioursOf = [](GameObject* go) {
    std::vector<Ref<Behaviour>> list;
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    return list;
  };
  // The whole subtree gets OnDisable before any of it gets OnDestroy.
  for (auto& ref : subtree)
    if (GameObject* go = ref.get()) {
      go->destroyRequested_ = true;
      for (auto& b : behavioursOf(go))
        if (b) Deactivate(b.get());
    }
  for (auto& ref : subtree)
    if (GameObject* go = ref.get())
      for (auto& b : behavioursOf(go))
        if (Behaviour* beh = b.get(); beh && beh->awoken_) {
          // Cleared first so OnDestroy runs at most once; a behaviour that never woke gets none.
          beh->awoken_ = false;
          Guard([&] { beh->OnDestroy(); });
        }
  // Detach the root of the subtree, then free children before parents.
  if (object->IsAlive()) {
    if (object->transform_->parent_) object->transform_->Detach();
    else RemoveRoot(object);
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = it->get();
    if (!go) continue;
    for (auto& c : go->components_) {
      // Must happen before the memory is freed, or the frame lists would keep a dangling pointer.
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(b);
      c->Expire();
    }
    go->Expire();
    objects_.erase(go);
  }
}

void World::DestroyComponentNow(Component* component) {
  if (!component || !component->IsAlive()) return;
  GameObject* go = component->gameObject();
  // A transform goes only with its whole game object, so this request is ignored.
  if (component == go->transform_) return;
  component->destroyRequested_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    Deactivate(b);
    if (b->awoken_) {
      b->awoken_ = false;
      Guard([&] { b->OnDestroy(); });
    }
    if (!b->IsAlive()) return;
    Unregister(b);
  }
  component->Expire();
  // Frees the component, so it has to be the last step.
  go->DetachComponent(component);
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, SceneManager::Builder builder) {
  sceneBuilders_[name] = std::move(builder);
}

void World::RequestSceneLoad(const std::string& name, bool inFrame) {
  if (!sceneBuilders_.count(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // One name is held, so a later request replaces an earlier one that is still waiting.
  pendingScene_ = name;
  if (!inFrame) LoadPendingScene();
}

void World::LoadPendingScene() {
  const std::string name = std::move(pendingScene_);
  // Emptied before any hook runs, so a load requested in-frame by a hook or the builder waits for
  // the next EndOfFrame.
  pendingScene_.clear();
  const Scene previous = ActiveScene();
  if (auto* old = FindScene(activeScene_)) {
    // Copied because each destroy removes its root from the scene's own list.
    const std::vector<GameObject*> roots = old->roots;
    for (GameObject* root : roots) DestroyGameObjectNow(root);
    std::erase_if(scenes_, [&](const auto& s) { return s->scene.handle() == activeScene_; });
  }
  SceneData& next = NewScene(name);
  // Set before the builder runs, since Create puts objects without a parent in the active scene.
  activeScene_ = next.scene.handle();
  // Holds back Awake until the scene is complete, so an Awake can find objects built after its
  // own.
  BeginBuild();
  Guard([&] { sceneBuilders_[name](); });
  EndBuild();
  // Listeners run after the new scene's Awake and OnEnable calls but before its Starts, which wait
  // for RunStarts.
  Guard([&] { sceneLoaded.Invoke(next.scene); });
  Guard([&] { activeSceneChanged.Invoke(previous, ActiveScene()); });
}

Scene World::ActiveScene() const {
  const auto* s = FindScene(activeScene_);
  return s ? s->scene : Scene();
}

Scene World::SceneByHandle(int handle) const {
  const auto* s = FindScene(handle);
  return s ? s->scene : Scene();
}

bool World::IsSceneLoaded(int handle) const { return FindScene(handle) != nullptr; }

std::vector<GameObject*> World::Roots(int handle) const {
  const auto* s = FindScene(handle);
  return s ? s->roots : std::vector<GameObject*>();
}

std::vector<GameObject*> World::AllRoots() const {
  std::vector<GameObject*> out;
  for (auto& s : scenes_) out.insert(out.end(), s->roots.begin(), s->roots.end());
  return out;
}

void World::Clear() {
  for (GameObject* root : AllRoots()) DestroyGameObjectNow(root);
  // Destroying the roots runs their hooks first; the clears then drop whatever those hooks left
  // behind.
  objects_.clear();
  behaviours_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  behavioursHaveHoles_ = false;
  pendingStarts_.clear();
  destroyQueue_.clear();
  delayedDestroys_.clear();
  built_.clear();
  buildDepth_ = 0;
  scenes_.clear();
  persistentScene_ = 0;
  pendingScene_.clear();
  activeSceneChanged.Clear();
  sceneLoaded.Clear();
  // Create needs an active scene. The handle counter is not reset, so handles from before do not
  // match this one.
  activeScene_ = NewScene("Init").scene.handle();
}

}  // namespace engine

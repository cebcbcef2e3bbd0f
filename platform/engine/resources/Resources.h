#pragma once
// Built-in resources by path, as the game loads them: templates (builder
// functions registered in code), text assets (files under resources/), and the
// named assets of the data tables (sprites, atlases, sound clips, animations).
// An asset class T provides `static std::shared_ptr<T> LoadResource(const std::string& path)`.
// Loaded assets are cached, so every load of one path returns one object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/engine/objects/Object.h"

namespace engine {

class GameObject;
class Transform;

// A template: the function that builds a new instance of it.
class Prefab : public Object {
 public:
  using Builder = std::function<GameObject*()>;
  Prefab(std::string path, Builder builder);
  const std::string& path() const { return path_; }
  const Builder& builder() const { return builder_; }
  static std::shared_ptr<Prefab> LoadResource(const std::string& path);

 private:
  std::string path_;
  Builder builder_;
};

// The text of a file under resources/ (found with or without an extension).
class TextAsset : public Object {
 public:
  TextAsset(std::string name, std::string text);
  const std::string& text() const { return text_; }
  static std::shared_ptr<TextAsset> LoadResource(const std::string& path);

 private:
  std::string text_;
};

// An asynchronous load: done on the frame after it was started.
template <class T>
class ResourceRequest {
 public:
  bool isDone() const { return state_ && state_->done; }
  T* asset() const { return state_ && state_->done ? state_->asset : nullptr; }

 private:
  friend class Resources;
  struct State {
    bool done = false;
    T* asset = nullptr;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class Resources {
 public:
  // The folder of the built-in files.
  static const std::string& root();
  static void SetRoot(std::string folder);
  // The whole path of a built-in file below the root.
  static std::string FilePath(const std::string& relative);

  static void RegisterPrefab(const std::string& path, Prefab::Builder builder);
  static bool HasPrefab(const std::string& path);
  static Prefab::Builder FindBuilder(const std::string& path);

  template <class T>
  static T* Load(const std::string& path) {
    const Key key{path, std::type_index(typeid(T))};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end() && it->second && it->second->IsAlive())
      return static_cast<T*>(it->second.get());
    std::shared_ptr<T> asset = T::LoadResource(path);
    if (!asset) return nullptr;
    cache[key] = asset;
    return asset.get();
  }

  template <class T>
  static ResourceRequest<T> LoadAsync(const std::string& path) {
    ResourceRequest<T> request;
    auto state = request.state_;
    ScheduleNextFrame([state, path] {
      state->asset = Load<T>(path);
      state->done = true;
    });
    return request;
  }

  // Adds a ready-made asset under a path (tests, generated assets).
  template <class T>
  static void Put(const std::string& path, std::shared_ptr<T> asset) {
    Cache()[Key{path, std::type_index(typeid(T))}] = std::move(asset);
  }

  static void UnloadAll();

 private:
  using Key = std::pair<std::string, std::type_index>;
  static std::map<Key, std::shared_ptr<Object>>& Cache();
  static void ScheduleNextFrame(std::function<void()> work);
};

// A new instance of a template, awake once it is built; its name is the
// root's name followed by "(Clone)".
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr, bool worldPositionStays = false);

// Builds objects in code the way a template is instantiated: the objects
// created inside `build` wake together when it returns.
GameObject* Build(const std::function<GameObject*()>& build);

}  // namespace engine

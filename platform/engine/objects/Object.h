#pragma once
// Base of everything the engine creates and destroys: game objects, their
// components and loaded assets. An object knows whether it is still alive;
// weak handles (Ref<T>) read as empty once it is gone.
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }

  // Expires when the object is destroyed.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  bool IsAlive() const { return life_ != nullptr; }
  // True from Destroy() until the object is actually destroyed at the end of the frame.
  bool IsBeingDestroyed() const { return destroyRequested_; }

  // Destroys the object at the end of the frame (or after `delaySeconds` of
  // scaled time). Destroying a game object destroys its components and children.
  static void Destroy(Object* object, float delaySeconds = 0);
  static void DestroyImmediate(Object* object);
  // Keeps a game object (the root of the given object's hierarchy) across scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  // Marks the object dead: weak handles expire from here on.
  void Expire() { life_.reset(); }
  virtual void RequestDestroy();
  virtual void DestroyNow();

 private:
  friend class World;
  std::string name_;
  int instanceId_;
  std::shared_ptr<const int> life_;
  bool destroyRequested_ = false;
};

// A weak handle to an engine object: empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* object) : ptr_(object) {  // NOLINT
    if (object) life_ = object->LifeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { ptr_ = nullptr; life_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine

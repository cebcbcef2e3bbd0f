#pragma once
// A component with the engine's lifecycle: Awake when its object first becomes
// active, OnEnable and OnDisable as it is switched on and off, Start before its
// first Update, Update and LateUpdate every frame while active and enabled,
// OnDestroy at the end of the frame it is destroyed in, and the application's
// pause and quit notifications. A behaviour also runs routines (coroutines)
// and delayed calls; they stop when it is destroyed or its object deactivated.
#include <functional>
#include <string>

#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Start has run (it runs before the first Update).
  bool hasStarted() const { return started_; }

  // Runs `routine` at once up to its first wait, then from frame to frame.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine coroutine);
  void StopAllCoroutines();

  // Delayed calls by name, on scaled time. A repeating call runs first after
  // `delaySeconds`, then every `repeatSeconds`.
  void Invoke(const std::string& name, std::function<void()> call, float delaySeconds);
  void InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds,
                       float repeatSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
  bool startQueued_ = false;
  // Places in the world's lists: of every behaviour, of those whose class
  // defines Update, and of those that define LateUpdate.
  size_t updateSlot_ = static_cast<size_t>(-1);
  size_t updaterSlot_ = static_cast<size_t>(-1);
  size_t lateUpdaterSlot_ = static_cast<size_t>(-1);
};

}  // namespace engine

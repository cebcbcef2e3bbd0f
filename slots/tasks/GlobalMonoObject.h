#pragma once
// The one component of the slot scene that hosts the frame routines of the
// task framework and of the slot tasks. Routines started on it end when it
// is destroyed.
#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"

namespace Gameplay::Slots {

class GlobalMonoObject : public engine::Behaviour {
 public:
  // The host, or null when the scene has none (or it is gone).
  static GlobalMonoObject* Instance();

  // Starts a routine on the host (its first step runs at once); an empty
  // handle, logged, when there is no host.
  static engine::Coroutine Run(engine::Routine routine);
  // Stops a routine started by Run when the handle is set and the host still exists.
  static void Stop(const engine::Coroutine& handle);

 protected:
  void Awake() override;

 private:
  static engine::Ref<GlobalMonoObject>& InstanceSlot();
};

}  // namespace Gameplay::Slots

/*
 * Registers the scene's component when it wakes and forwards starting and stopping of routines to
 * it, so that plain objects can run them.
 */
#include "slots/tasks/GlobalMonoObject.h"

#include "platform/engine/core/Log.h"

namespace Gameplay::Slots {

engine::Ref<GlobalMonoObject>& GlobalMonoObject::InstanceSlot() {
  static engine::Ref<GlobalMonoObject> instance;
  return instance;
}

GlobalMonoObject* GlobalMonoObject::Instance() { return InstanceSlot().get(); }

// The last host to wake takes the slot; a Run before that finds none and returns an empty handle.
void GlobalMonoObject::Awake() { InstanceSlot() = this; }

engine::Coroutine GlobalMonoObject::Run(engine::Routine routine) {
  GlobalMonoObject* host = Instance();
  if (!host) {
    engine::Log::Error("[GlobalMonoObject] No routine host in the scene");
    return {};
  }
  return host->StartCoroutine(std::move(routine));
}

void GlobalMonoObject::Stop(const engine::Coroutine& handle) {
  if (!handle) return;
  if (GlobalMonoObject* host = Instance()) host->StopCoroutine(handle);
}

}  // namespace Gameplay::Slots

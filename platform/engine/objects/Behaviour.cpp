/*
 * Forwards a component's requests to the two global services: enabling goes to World, coroutines
 * and delayed calls go to RoutineScheduler. The component passes itself as the owner, which is how
 * later stop, cancel and query calls find its entries.
 */
#include "platform/engine/objects/Behaviour.h"

#include "platform/engine/async/RoutineScheduler.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) { World::Get().SetEnabled(this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

// On an inactive or missing game object the routine is dropped and an empty handle returned. The
// enabled flag is not checked, so a disabled component on an active object can still start one.
Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return Coroutine();
  return Coroutine(RoutineScheduler::Get().Start(this, std::move(routine)));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
  // The handle does not keep its entry alive; if the entry is gone, stopping does nothing.
  if (auto entry = coroutine.entry_.lock()) RoutineScheduler::Get().Stop(entry);
}

void Behaviour::StopAllCoroutines() { RoutineScheduler::Get().StopAll(this); }

void Behaviour::Invoke(const std::string& name, std::function<void()> call, float delaySeconds) {
  // The -1 takes the place of the repeat interval that InvokeRepeating passes, marking a single
  // call.
  RoutineScheduler::Get().AddInvoke(this, name, std::move(call), delaySeconds, -1);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds,
                                float repeatSeconds) {
  RoutineScheduler::Get().AddInvoke(this, name, std::move(call), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke(const std::string& name) { RoutineScheduler::Get().CancelInvoke(this, &name); }
void Behaviour::CancelInvoke() { RoutineScheduler::Get().CancelInvoke(this, nullptr); }

bool Behaviour::IsInvoking(const std::string& name) const {
  return RoutineScheduler::Get().IsInvoking(this, name);
}

}  // namespace engine

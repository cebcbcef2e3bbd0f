/*
 * Each click makes a new signal that lives only until the handler returns, so subscribers must
 * copy what they need and not keep its address.
 */
#include "framework/signals/OnMouseDownFireSignal.h"

#include "framework/signals/SignalTypeRegistry.h"
#include "platform/engine/core/Log.h"

namespace GameCore {

void OnMouseDownFireSignal::OnMouseUpAsButton() {
  std::unique_ptr<SignalBase> signal = SignalTypeRegistry::Create(typeName, signalParams);
  if (!signal) {
    engine::Log::Error("Type name " + typeName + " is not child type of Signal.");
    return;
  }
  if (ISignalSystem* bus = _signalSystem.Value()) bus->Fire<SignalBase>(*signal);
}

}  // namespace GameCore

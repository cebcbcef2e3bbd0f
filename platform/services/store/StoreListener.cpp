/*
 * Registers the component with Store when enabled and removes it when disabled.
 */
#include "platform/services/store/StoreListener.h"

#include "platform/services/store/Store.h"

namespace engine {

void StoreListener::OnEnable() { Store::AddListener(this); }
void StoreListener::OnDisable() { Store::RemoveListener(this); }

}  // namespace engine

/*
 * Fills the serializer's registry with one explicit call per type, so a further framework class
 * stored in the save needs its own line here.
 */
#include "framework/save/FrameworkTypes.h"

#include <string>
#include <vector>

#include "framework/configs/RoomsConfig.h"
#include "framework/save/SaveContainer.h"
#include "framework/server/UserRole.h"
#include "framework/storage/DataStorage.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Registry.h"

namespace GameCore {

void RegisterFrameworkTypes() {
  serial::Register<Managers::SaveSystem::SaveContainer>();
  serial::Register<Managers::DataStorage>();
  serial::Register<Managers::Configs::RoomConfig>();
  serial::Register<GameServer::UserRole>();
  // Containers kept in the store's values.
  serial::Register<serial::Boxed<std::vector<int>>>();
  // Each template instantiation is a separate type: a boxed container with other key or element
  // types needs its own registration.
  serial::Register<serial::Boxed<serial::Dictionary<std::string, int>>>();
}

}  // namespace GameCore

/*
 * Keeps a role as a small JSON object in the storage store: Set writes it with the server clock's
 * time, and Get reads and parses it again on each call.
 */
#include "server/game/UserRoles.h"

#include "server/core/ServerClock.h"
#include "server/json/JsonFields.h"
#include "server/storage/StorageStore.h"

namespace DevServer {

int UserRoles::Get(const std::string& userId) {
  auto object = storage_.Get("UserData", "UserRole", userId);
  if (!object) return Player;
  auto value = JsonFields::Parse(object->value);
  // Text that does not parse, or a role that is missing or not a 32-bit integer, also reads as
  // Player.
  return value ? JsonFields::StrictInt32(*value, "role").value_or(Player) : Player;
}

void UserRoles::Set(const std::string& userId, int role) {
  Json value = Json::object();
  value["role"] = role;
  storage_.Put("UserData", "UserRole", userId, value.dump(), 1, 0, clock_.NowSeconds());
}

}  // namespace DevServer

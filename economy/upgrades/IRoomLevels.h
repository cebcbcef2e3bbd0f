#pragma once
// What the upgrades need of the rooms: whether a room is open, and raising
// its level. The rooms holder provides it.
#include "framework/registry/IGameManager.h"

namespace Managers::Upgrades {

class IRoomLevels : public virtual GameCore::IGameManager {
 public:
  // False for a room that is closed or unknown.
  virtual bool IsRoomOpen(int roomId) const = 0;
  virtual void IncreaseRoomLevel(int roomId, int levels) = 0;
};

}  // namespace Managers::Upgrades

#pragma once

namespace GameCore {

// Marker of every service kept in the manager registry.
class IGameManager {
 public:
  virtual ~IGameManager() = default;
};

}  // namespace GameCore

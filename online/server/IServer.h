#pragma once
// The connection to the game server, found in the registry; absent while the
// game runs offline.
#include "framework/registry/IGameManager.h"
#include "online/server/IDataStorage.h"
#include "online/server/ILeaderBoard.h"
#include "online/server/IMatchmakingManager.h"
#include "online/server/IServerCommunication.h"
#include "online/server/IUserAccount.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Event.h"

namespace GameServer {

class IServer : public virtual GameCore::IGameManager, public ILeaderBoard, public IDataStorage, public IUserAccount {
 public:
  // Raised on the client library's receive thread.
  engine::Event<> OnSocketConnectedEvent;
  engine::Event<> OnSocketDisconnectedEvent;
  engine::Event<> OnSocketReceivedErrorEvent;

  virtual bool IsConnected() const = 0;
  // This server, or null when the connection failed.
  virtual engine::Task<IServer*> Connect() = 0;
  virtual engine::Task<> Disconnect() = 0;
  virtual IServerCommunication* ServerCommunication() = 0;
  virtual IMatchmakingManager* MatchmakingManager() = 0;
};

}  // namespace GameServer

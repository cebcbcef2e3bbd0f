#pragma once
// The connection to the game server, found in the registry; absent while the
// game runs offline.
#include "framework/registry/IGameManager.h"
#include "framework/server/IDataStorage.h"
#include "framework/server/ILeaderBoard.h"
#include "framework/server/IMatchmakingManager.h"
#include "framework/server/IServerCommunication.h"
#include "framework/server/IUserAccount.h"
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

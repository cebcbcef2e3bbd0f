/*
 * Reads the settings from the server and turns failures other than cancellation into null.
 */
#include "framework/update/VersionProvider.h"

#include "framework/registry/ManagersHolder.h"
#include "framework/server/IServer.h"

namespace PelluxUtils {

engine::Task<std::shared_ptr<AndroidSettings>> VersionProvider::GetSettings() {
  GameServer::IServer* server = nullptr;
  if (!GameCore::ManagersHolder::TryGetManager(server)) co_return nullptr;
  try {
    co_return co_await server->ReadDataAsync<AndroidSettings>("ApplicationSetup", "AndroidSettings", "");
  } catch (const engine::TaskCanceledException&) {
    // Passed on, because null would make the update check carry on with the remembered version.
    throw;
  } catch (...) {
    co_return nullptr;
  }
}

}  // namespace PelluxUtils

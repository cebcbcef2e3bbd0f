#pragma once
// Typed reads of the game server's storage objects; a read that fails yields
// null. Values are read with the engine's JSON utility.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/registry/IGameManager.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Log.h"
#include "platform/serial/json/JsonUtility.h"

namespace GameServer {

struct StorageObject {
  std::string collection;
  std::string key;
  std::string userId;
  std::string value;
  std::string version;
};

class IDataStorage : public virtual GameCore::IGameManager {
 public:
  virtual engine::Task<> WriteIntoCollection(std::string collection, std::string key, std::string data) = 0;
  virtual engine::Task<> WriteUserDataAsync(std::vector<std::pair<std::string, std::string>> keysAndJson) = 0;

  // The session user's object of "UserData" under T's class name.
  template <class T>
  engine::Task<std::shared_ptr<T>> ReadUserDataAsync(engine::Action<> onError = nullptr) {
    return Typed<T>(ReadUserDataJson(std::string(ClassNameOf<T>()), onError), onError, false);
  }
  template <class T>
  engine::Task<std::shared_ptr<T>> ReadDataAsync(std::string collection, std::string key,
                                                  engine::Action<> onError = nullptr) {
    return Typed<T>(ReadDataJson(std::move(collection), std::move(key), onError), onError, false);
  }
  // Failures of this read are not caught: they reach the caller.
  template <class T>
  engine::Task<std::shared_ptr<T>> ReadDataAsync(std::string collection, std::string key, std::string userId,
                                                  engine::Action<> onError = nullptr) {
    return Typed<T>(ReadDataJson(std::move(collection), std::move(key), std::move(userId), onError), nullptr, true);
  }

  virtual engine::Task<> RemoveFromCollection(std::string collection, std::string key) = 0;
  virtual engine::Task<std::vector<StorageObject>> ReadAllFromCollection(std::string collection,
                                                                          engine::Action<int> progress) = 0;
  virtual engine::Task<int> CountKeysInCollection(std::string collectionName) = 0;

  // The short class name a record is stored under ("UserRole").
  template <class T>
  static std::string_view ClassNameOf() {
    std::string_view full = T::NetClassName;
    const size_t cut = full.find_last_of(".+");
    return cut == std::string_view::npos ? full : full.substr(cut + 1);
  }

 protected:
  // The stored JSON text, or none.
  virtual engine::Task<std::optional<std::string>> ReadUserDataJson(std::string key, engine::Action<> onError) = 0;
  virtual engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key,
                                                                engine::Action<> onError) = 0;
  virtual engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key,
                                                                std::string userId, engine::Action<> onError) = 0;

 private:
  // A stored value of the wrong shape is a failed read: logged, `onError`,
  // null (or, for the read whose failures reach the caller, thrown).
  template <class T>
  static engine::Task<std::shared_ptr<T>> Typed(engine::Task<std::optional<std::string>> read,
                                                engine::Action<> onError, bool rethrow) {
    std::optional<std::string> json = co_await read;
    if (!json) co_return nullptr;
    try {
      co_return std::make_shared<T>(serial::JsonUtility::FromJson<T>(*json));
    } catch (const std::exception& e) {
      if (rethrow) throw;
      engine::Log::Error(std::string("Unable to get storage data: ") + e.what());
      onError.InvokeIfAlive();
    }
    co_return nullptr;
  }
};

}  // namespace GameServer

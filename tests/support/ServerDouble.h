#pragma once
// An in-process game server for tests: storage objects in a map, read on the
// next frame as the real client does; commands recorded and answered by the
// test through Reply/Fail, which hand the reply to every handler registered
// for the command, as the command messenger does.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/server/IServer.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/serial/json/ReflectiveJson.h"

namespace testing_support {

class ServerDouble : public GameServer::IServer, public GameServer::IServerCommunication {
 public:
  std::string userId = "user-1";
  std::string userName = "PLAYER";
  // (collection, key, owner's user id; empty for system objects) -> the stored JSON value.
  std::map<std::tuple<std::string, std::string, std::string>, std::string> storage;
  bool failReads = false;     // every read fails (and reports it)
  bool silentMisses = false;  // a missing object yields nothing without reporting
  bool connected = true;
  std::vector<std::pair<std::string, std::string>> sent;  // (command, body)
  int reads = 0;

  // Stores a value of the player (or of the system, with user "").
  void Store(const std::string& collection, const std::string& key, const std::string& json) {
    storage[{collection, key, userId}] = json;
  }
  void StoreSystem(const std::string& collection, const std::string& key, const std::string& json) {
    storage[{collection, key, ""}] = json;
  }

  // Hands a successful reply to every success handler of `cmd`.
  void Reply(const std::string& cmd, const std::string& jsonData) { Dispatch(success_, cmd, jsonData); }
  // Hands a failure to every failure handler of `cmd`.
  void Fail(const std::string& cmd, int code, const std::string& message) {
    GameServer::ErrorValue error{code, message};
    Dispatch(failure_, cmd, serial::ReflectiveJson::ToJson(error));
  }
  size_t Listeners(const std::string& cmd) const { return Count(success_, cmd); }
  size_t FailureListeners(const std::string& cmd) const { return Count(failure_, cmd); }

  // IServer
  bool IsConnected() const override { return connected; }
  engine::Task<IServer*> Connect() override { co_return connected ? static_cast<IServer*>(this) : nullptr; }
  engine::Task<> Disconnect() override { co_return; }
  GameServer::IServerCommunication* ServerCommunication() override { return this; }
  GameServer::IMatchmakingManager* MatchmakingManager() override { return nullptr; }
  engine::Task<> SaveLeaderBoard(std::string, int) override { co_return; }
  engine::Task<std::vector<GameServer::LeaderboardRecord>> GetLeaderBoard(std::string) override { co_return {}; }
  engine::Task<> WriteIntoCollection(std::string collection, std::string key, std::string data) override {
    Store(collection, key, data);
    co_return;
  }
  engine::Task<> WriteUserDataAsync(std::vector<std::pair<std::string, std::string>> objects) override {
    for (auto& [key, json] : objects) Store("UserData", key, json);
    co_return;
  }
  engine::Task<> RemoveFromCollection(std::string collection, std::string key) override {
    storage.erase({collection, key, userId});
    co_return;
  }
  engine::Task<std::vector<GameServer::StorageObject>> ReadAllFromCollection(std::string,
                                                                              engine::Action<int>) override {
    co_return {};
  }
  engine::Task<int> CountKeysInCollection(std::string) override { co_return 0; }
  std::optional<std::string> UserId() const override { return userId; }
  std::optional<std::string> UserName() const override { return userName; }
  engine::Task<> UpdateAccountAsync(std::string, std::string, std::string, std::string, std::string,
                                    std::string) override {
    co_return;
  }
  engine::Task<std::string> GetDisplayName() override { co_return userName; }

  // IServerCommunication
  void UpdateFrom(std::shared_ptr<GameServer::ISocket>) override {}

 protected:
  engine::Task<std::optional<std::string>> ReadUserDataJson(std::string key, engine::Action<> onError) override {
    return Read("UserData", std::move(key), std::move(onError));
  }
  engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key,
                                                        engine::Action<> onError) override {
    return Read(std::move(collection), std::move(key), std::move(onError));
  }
  // The read by owner: its failures reach the caller.
  engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key, std::string owner,
                                                        engine::Action<>) override {
    ++reads;
    co_await engine::Yield{};
    if (failReads) throw engine::IOException("storage unavailable");
    auto found = storage.find({collection, key, owner});
    if (found == storage.end()) co_return std::nullopt;
    co_return found->second;
  }

  void AddListenerInternal(const std::string& cmd, std::optional<CallbackWrapper> callBack,
                           std::optional<CallbackWrapper> errorCallback) override {
    if (callBack) success_[cmd].push_back(std::move(*callBack));
    if (errorCallback) failure_[cmd].push_back(std::move(*errorCallback));
  }
  void RemoveListenerInternal(const std::string& cmd, const std::optional<CallbackWrapper>& callBack,
                              const std::optional<CallbackWrapper>& errorCallback) override {
    auto drop = [](std::vector<CallbackWrapper>& list, const CallbackWrapper& wrapper) {
      for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == wrapper) {
          list.erase(it);
          return;
        }
    };
    if (callBack) drop(success_[cmd], *callBack);
    if (errorCallback) drop(failure_[cmd], *errorCallback);
  }
  void SendRequestInternal(const std::string& cmd, std::string body) override { sent.emplace_back(cmd, body); }

 private:
  using Lists = std::map<std::string, std::vector<CallbackWrapper>>;

  // The player's read: on the next frame; any failure, a missing object too, reports and yields nothing.
  engine::Task<std::optional<std::string>> Read(std::string collection, std::string key, engine::Action<> onError) {
    ++reads;
    co_await engine::Yield{};
    auto found = storage.find({collection, key, userId});
    if (failReads || found == storage.end()) {
      if (!silentMisses || failReads) onError.InvokeIfAlive();
      co_return std::nullopt;
    }
    co_return found->second;
  }

  static size_t Count(const Lists& lists, const std::string& cmd) {
    auto found = lists.find(cmd);
    return found == lists.end() ? 0 : found->second.size();
  }
  static void Dispatch(Lists& lists, const std::string& cmd, const std::string& jsonData) {
    auto found = lists.find(cmd);
    if (found == lists.end()) return;
    const auto handlers = found->second;
    for (const auto& handler : handlers) handler.Callback(jsonData);
  }

  Lists success_, failure_;
};

}  // namespace testing_support

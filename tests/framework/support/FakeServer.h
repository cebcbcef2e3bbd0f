/*
 * Stands in for a game server inside the test process, with no network. Storage calls work on a
 * public map that a test can fill or inspect, while commands are recorded in `sent` and passed to
 * the test's `reply` function. An answer goes through Deliver, which picks the success or failure
 * listeners of that command and calls them before the send returns. Listeners therefore have to be
 * added before the request is sent.
 */
#pragma once
// An in-process game server for tests: storage objects held in a map, and
// commands answered by handlers the test sets.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/server/IServer.h"

namespace testing_support {

class FakeServer : public GameServer::IServer, public GameServer::IServerCommunication {
 public:
  // (collection, key, user id) -> JSON value; user id "" for system objects.
  std::map<std::tuple<std::string, std::string, std::string>, std::string> storage;
  // Third part of the key in each write, removal and read that names no user. After a change,
  // entries stored under the old id are no longer found by those calls.
  std::string userId = "user-1";
  std::string userName = "ABCDEF";
  bool connected = true;
  // Makes Find act as if the entry were missing, but makes the read that names a user throw.
  bool failReads = false;
  std::vector<std::pair<std::string, std::string>> sent;  // (command, body)

  bool IsConnected() const override { return connected; }
  // Connecting does not change `connected`. The test sets that flag, and a null server is the
  // refused outcome.
  engine::Task<IServer*> Connect() override { co_return connected ? static_cast<IServer*>(this) : nullptr; }
  engine::Task<> Disconnect() override { co_return; }
  GameServer::IServerCommunication* ServerCommunication() override { return this; }
  GameServer::IMatchmakingManager* MatchmakingManager() override { return nullptr; }
  void UpdateFrom(std::shared_ptr<GameServer::ISocket>) override {}

  engine::Task<> SaveLeaderBoard(std::string, int) override { co_return; }
  engine::Task<std::vector<GameServer::LeaderboardRecord>> GetLeaderBoard(std::string) override { co_return {}; }

  engine::Task<> WriteIntoCollection(std::string collection, std::string key, std::string data) override {
    // Replaces the value if the key is already there.
    storage[{collection, key, userId}] = data;
    co_return;
  }
  engine::Task<> WriteUserDataAsync(std::vector<std::pair<std::string, std::string>> objects) override {
    // Uses the collection that ReadUserDataJson looks in, so what is written here can be read
    // back.
    for (auto& [key, json] : objects) storage[{"UserData", key, userId}] = json;
    co_return;
  }
  engine::Task<> RemoveFromCollection(std::string collection, std::string key) override {
    // Erasing a key that is not there does nothing.
    storage.erase({collection, key, userId});
    co_return;
  }
  // Yields an empty list whatever `storage` holds, and does not run the action.
  engine::Task<std::vector<GameServer::StorageObject>> ReadAllFromCollection(std::string, engine::Action<int>) override {
    co_return {};
  }
  engine::Task<int> CountKeysInCollection(std::string) override { co_return 0; }

  std::optional<std::string> UserId() const override { return userId; }
  std::optional<std::string> UserName() const override { return userName; }
  engine::Task<> UpdateAccountAsync(std::string, std::string, std::string, std::string, std::string, std::string) override {
    co_return;
  }
  engine::Task<std::string> GetDisplayName() override { co_return userName; }

  // Commands: the test answers them through `reply` (command, body) -> envelope JSON, or not at all.
  std::function<std::optional<std::string>(const std::string&, const std::string&)> reply;

 protected:
  engine::Task<std::optional<std::string>> ReadUserDataJson(std::string key, engine::Action<> onError) override {
    co_return Find("UserData", key, userId, onError);
  }
  engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key,
                                                        engine::Action<> onError) override {
    co_return Find(collection, key, userId, onError);
  }
  // Unlike the other reads, this one ignores the error action: a missing entry is just nullopt,
  // and a failed read is an exception.
  engine::Task<std::optional<std::string>> ReadDataJson(std::string collection, std::string key, std::string user,
                                                        engine::Action<>) override {
    if (failReads) throw engine::IOException("storage unavailable");
    auto it = storage.find({collection, key, user});
    if (it == storage.end()) co_return std::nullopt;
    co_return it->second;
  }

  void AddListenerInternal(const std::string& cmd, std::optional<CallbackWrapper> callBack,
                           std::optional<CallbackWrapper> errorCallback) override {
    // Either callback may be absent. Those present are kept in the order they were added, in
    // separate lists for success and failure.
    if (callBack) success_[cmd].push_back(std::move(*callBack));
    if (errorCallback) failure_[cmd].push_back(std::move(*errorCallback));
  }
  void RemoveListenerInternal(const std::string& cmd, const std::optional<CallbackWrapper>& callBack,
                              const std::optional<CallbackWrapper>& errorCallback) override {
    // Removes only the first equal entry, so a callback added twice must be removed twice. It
    // returns at once because the erase invalidates `it`.
    auto drop = [](std::vector<CallbackWrapper>& list, const CallbackWrapper& w) {
      for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == w) {
          list.erase(it);
          return;
        }
    };
    if (callBack) drop(success_[cmd], *callBack);
    if (errorCallback) drop(failure_[cmd], *errorCallback);
  }
  void SendRequestInternal(const std::string& cmd, std::string body) override {
    // Recorded before `reply` is consulted, so unanswered requests show up in `sent` too.
    sent.emplace_back(cmd, body);
    if (!reply) return;
    if (auto envelope = reply(cmd, body)) Deliver(cmd, *envelope);
  }

 public:
  // Hands an envelope {"jsonData": ..., "error": ...} to the command's listeners.
  void Deliver(const std::string& cmd, const std::string& envelope) {
    auto transport = serial::ReflectiveJson::FromJson<GameServer::ServerTransportProtocol>(envelope);
    // A non-empty error selects the failure listeners, but they too are handed jsonData rather
    // than the error text.
    auto& list = transport.error.empty() ? success_[cmd] : failure_[cmd];
    // With no jsonData nobody is called, whether or not an error is set.
    if (transport.jsonData.empty()) return;
    // Iterates over a copy because a handler may add or remove listeners while it runs. One
    // removed during the loop is still called this time.
    const auto handlers = list;
    for (const auto& h : handlers) h.Callback(transport.jsonData);
  }
  size_t ListenerCount(const std::string& cmd) const {
    // Counts success listeners only. It uses find because operator[] would insert an entry and
    // cannot be used in a const method.
    auto it = success_.find(cmd);
    return it == success_.end() ? 0 : it->second.size();
  }

 private:
  std::optional<std::string> Find(const std::string& collection, const std::string& key, const std::string& user,
                                  const engine::Action<>& onError) {
    auto it = storage.find({collection, key, user});
    // A failed read and a missing entry look the same to the caller: the error action runs, if
    // there is one, and nullopt comes back.
    if (failReads || it == storage.end()) {
      if (onError) onError();
      return std::nullopt;
    }
    return it->second;
  }
  std::map<std::string, std::vector<CallbackWrapper>> success_, failure_;
};

}  // namespace testing_support
